// Load: the library file, or its template, read into the tree, and the store's settings in the preferences.
#include "library/CRFLibraryManager.h"

#include "base/CHVLNumber.h"
#include "base/CHVLResource.h"
#include "base/CHVLSafeFile.h"
#include "base/CHVLXml.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManagerNodes.h"

#include <limits>
#include <algorithm>
#include <utility>

using namespace CRFLibraryManagerNodes;

int CRFLibraryManager::Load()
{
    const juce::ScopedLock singleton (sm_mCritical);
    const int code = LoadLibrary();
    RestoreSettingsFromPreferences();
    CheckLibrary();
    return code;
}

CRFLibraryManager::Candidate::Candidate (Candidate&& other) noexcept
{
    *this = std::move (other);
}

CRFLibraryManager::Candidate& CRFLibraryManager::Candidate::operator= (Candidate&& other) noexcept
{
    if (this != &other)
    {
        if (root != nullptr)
            root->Release();

        root = std::exchange (other.root, nullptr);
        damaged = other.damaged;
        hasVersion = other.hasVersion;
        version = std::move (other.version);
        saveCount = other.saveCount;
    }

    return *this;
}

CRFLibraryManager::Candidate::~Candidate()
{
    if (root != nullptr)
        root->Release();
}

// Builds the tree while the file is parsed, as CreateDataTreeFromXml builds it from the whole
// document: the document element's first Version child is read, its first Libraries child becomes
// the tree, lists and aliases are made from their attributes and only original items are read as
// elements. The store's root and load index are the builder's while it runs.
class CRFLibraryManager::TreeReader final : public CHVLXml::EventReader
{
public:
    TreeReader (CRFLibraryManager& store, Candidate& candidate) : m_store (store), m_candidate (candidate) {}

    bool sawLibraries() const noexcept { return m_sawLibraries; }

    bool startElement (const juce::Identifier& name, const Attributes& attributes) override
    {
        if (m_frames.empty())
        {
            m_frames.push_back ({ Frame::document, nullptr, {} });
            return false;
        }

        const auto& parent = m_frames.back();

        if (parent.kind == Frame::document)
        {
            if (name == kVersion && ! m_sawVersion)
            {
                m_sawVersion = true;
                return true;
            }

            if (name == kLibraries && ! m_sawLibraries)
            {
                m_sawLibraries = true;
                return startList (name, attributes, nullptr, {});
            }
        }
        else if (parent.kind == Frame::tree)
        {
            if (name == kItem && parent.master.isEmpty())
            {
                bool autoChange = false;
                auto* alias = m_store.MakeLoadedAlias (valueOf (attributes, kID), valueOf (attributes, kOriginalID), parent.node, autoChange);
                const bool attached = alias != nullptr && m_store.AttachLoadedNode (alias, parent.node, autoChange);
                m_frames.push_back ({ attached ? Frame::tree : Frame::skip, attached ? alias : nullptr, {} });
                return false;
            }

            if (name == kItem)
                return true;

            if (name == kLibraries || name == kFolder || name == kLibrary)
                return startList (name, attributes, parent.node, parent.master);
        }

        m_frames.push_back ({ Frame::skip, nullptr, {} });
        return false;
    }

    void wholeElement (std::unique_ptr<juce::XmlElement> element) override
    {
        const auto& parent = m_frames.back();

        if (parent.kind == Frame::document)
        {
            m_candidate.hasVersion = true;
            m_candidate.version = element->getStringAttribute ("Version");
            // Room is left for the count to grow by one at every later save.
            m_candidate.saveCount = CHVLNumber::ReadInt64 (element->getStringAttribute ("SaveCount"), 0,
                                                           std::numeric_limits<juce::int64>::max() / 2);
        }
        else
            m_store.CreateDataTreeFromXml (std::move (element), parent.node, parent.master);
    }

    void endElement() override { m_frames.pop_back(); }

private:
    struct Frame
    {
        enum Kind { document, tree, skip } kind;
        CRFLibData* node;
        juce::String master;
    };

    static const char* valueOf (const Attributes& attributes, const juce::Identifier& name)
    {
        for (const auto& [attribute, value] : attributes)
            if (*attribute == name)
                return value;

        return "";
    }

    bool startList (const juce::Identifier& name, const Attributes& attributes, CRFLibData* parent, const juce::String& master)
    {
        auto element = std::make_unique<juce::XmlElement> (name);

        for (const auto& [attribute, value] : attributes)
            element->setAttribute (*attribute, juce::String::fromUTF8 (value));

        auto* node = m_store.CreateDataTreeFromXml (std::move (element), parent, master);
        auto* list = asList (node);
        m_frames.push_back ({ node != nullptr ? Frame::tree : Frame::skip, node, list != nullptr ? list->GetMasterLibrary() : juce::String() });
        return false;
    }

    inline static const juce::Identifier kVersion { "Version" }, kLibraries { "Libraries" }, kFolder { "Folder" },
        kLibrary { "Library" }, kItem { "Item" }, kID { "ID" }, kOriginalID { "OriginalID" };

    CRFLibraryManager& m_store;
    Candidate& m_candidate;
    std::vector<Frame> m_frames;
    bool m_sawVersion = false;
    bool m_sawLibraries = false;
};

CRFLibraryManager::Candidate CRFLibraryManager::ReadCandidate (const juce::File& file)
{
    Candidate candidate;
    auto* kept = std::exchange (m_pRoot, nullptr);
    m_mLoadIndex.clear();

    // A file cut short, nested beyond any real library or not XML at all counts as damage.
    TreeReader reader (*this, candidate);
    candidate.damaged = ! CHVLXml::ReadFile (file, reader);

    if (! candidate.damaged)
        m_uDocumentBytes = std::max (m_uDocumentBytes, (size_t) file.getSize());

    if (! candidate.damaged && ! reader.sawLibraries())
        CreateDataTreeFromXml (std::make_unique<juce::XmlElement> ("Libraries"), nullptr, {});

    candidate.root = std::exchange (m_pRoot, kept);
    m_mLoadIndex.clear();

    // What was built before the damage showed goes.
    if (candidate.damaged)
    {
        auto* partial = std::exchange (candidate.root, nullptr);
        if (partial != nullptr)
            partial->Release();
        candidate.hasVersion = false;
        candidate.version.clear();
        candidate.saveCount = 0;
    }

    return candidate;
}

void CRFLibraryManager::KeepDamagedFile (const juce::File& file)
{
    // Never lose the user's library: the unreadable file moves aside under a dated, unique name.
    const auto stamp = juce::Time::getCurrentTime().formatted ("%Y%m%d-%H%M%S");
    const auto aside = file.getParentDirectory().getNonexistentChildFile (
        file.getFileNameWithoutExtension() + ".damaged-" + stamp, file.getFileExtension(), false);
    if (! file.moveFileTo (aside))
        file.copyFileTo (aside);
}

std::unique_ptr<juce::XmlElement> CRFLibraryManager::LoadInitialLibraryXml()
{
    auto* resource = CHVLResource::GetInstance();

    if (resource != nullptr)
        return resource->LoadXml ("Libraries2_Template", "xml");

    return CHVLXml::ParseFile (CHVLResource::GetBundleFolder().getChildFile ("Libraries2_Template.xml"));
}

int CRFLibraryManager::LoadLibrary()
{
    const juce::ScopedLock tree (GetTreeLock());

    int code = kLoadedTemplate;
    Candidate chosen;

    const juce::File cache (getIIILibraryCacheFilePath());
    const juce::File current (getIIILibraryFilePath());

    // Temporary files of a save that was interrupted hold nothing the two files do not.
    CHVLSafeFile::RemoveLeftovers (cache);
    CHVLSafeFile::RemoveLeftovers (current);
    m_iSaveCount = 0;

    // The cache holds changes of a run that did not end cleanly; one written before the library
    // file is a leftover and loses to it. Both carry the count of saves that wrote them, which
    // decides where file times (to the second only) cannot; files without one compare by time.
    if (cache.existsAsFile())
    {
        auto fromCache = ReadCandidate (cache);

        if (fromCache.damaged)
            KeepDamagedFile (cache);
        else if (current.existsAsFile())
        {
            auto library = ReadCandidate (current);
            const auto cacheCount = fromCache.saveCount;
            const auto libraryCount = library.damaged ? 0 : library.saveCount;
            const bool cacheIsNewer = cacheCount > 0 && libraryCount > 0
                                          ? cacheCount > libraryCount
                                          : cache.getLastModificationTime() >= current.getLastModificationTime();

            m_iSaveCount = juce::jmax (cacheCount, libraryCount);

            if (! cacheIsNewer)
            {
                // A damaged library file leaves nothing chosen: the candidates below keep it aside.
                if (! library.damaged)
                    chosen = std::move (library);
                code = kLoadedLibraryFile;
            }
            else
            {
                chosen = std::move (fromCache);
                code = kLoadedCacheFile;

                if (library.damaged)
                    KeepDamagedFile (current);
            }
        }
        else
        {
            chosen = std::move (fromCache);
            code = kLoadedCacheFile;
        }
    }

    if (chosen.root == nullptr)
    {
        const std::pair<juce::File, int> candidates[] = {
            { current, kLoadedLibraryFile },
            { juce::File (GetLibraryCacheFilePath()), kLoadedCacheFile },
            { juce::File (GetLibraryFilePath (false)), kLoadedLibraryFile },
            { juce::File (GetLibraryFilePath (true)), kLoadedLibraryFile },
        };

        for (const auto& [file, fileCode] : candidates)
        {
            if (! file.existsAsFile())
                continue;

            auto read = ReadCandidate (file);

            if (read.damaged)
                KeepDamagedFile (file);
            else
            {
                m_iSaveCount = juce::jmax (m_iSaveCount, read.saveCount);
                chosen = std::move (read);
                code = fileCode;
            }

            break;
        }
    }

    if (chosen.root == nullptr)
    {
        auto doc = LoadInitialLibraryXml();
        code = kLoadedTemplate;

        if (doc == nullptr)
            return code;

        if (auto* version = doc->getChildByName ("Version"))
        {
            chosen.hasVersion = true;
            chosen.version = version->getStringAttribute ("Version");
        }

        // The tree takes the parsed elements over instead of copying them.
        std::unique_ptr<juce::XmlElement> libraries (doc->getChildByName ("Libraries"));

        if (libraries != nullptr)
            doc->removeChildElement (libraries.get(), false);
        else
            libraries = std::make_unique<juce::XmlElement> ("Libraries");

        auto* kept = std::exchange (m_pRoot, nullptr);
        m_mLoadIndex.clear();
        CreateDataTreeFromXml (std::move (libraries), nullptr);
        m_mLoadIndex.clear();
        chosen.root = std::exchange (m_pRoot, kept);
    }

    if (chosen.hasVersion)
        m_sSavedVersion = chosen.version;
    else
        m_sSavedVersion.clear();

    // The old tree is released once the new one is built: made from the blocks a large tree has
    // just freed, the new one takes about twice as long.
    auto* old = std::exchange (m_pRoot, std::exchange (chosen.root, nullptr));

    if (old != nullptr)
        old->Release();

    return code;
}

namespace
{
// Items are most nodes; a tag the parser read shares the pooled name's text.
bool isItemTag (const juce::XmlElement& element)
{
    static const juce::Identifier item ("Item");
    return element.getTagName().getCharPointer() == item.getCharPointer() || element.hasTagName (item);
}

bool canMakeNode (const juce::XmlElement& element)
{
    return isItemTag (element) || element.hasTagName ("Libraries") || element.hasTagName ("Folder")
           || element.hasTagName ("Library");
}

// Takes the children out of element, in order. Each removal is of the first child, so no walk.
std::vector<std::unique_ptr<juce::XmlElement>> takeChildren (juce::XmlElement& element)
{
    std::vector<std::unique_ptr<juce::XmlElement>> children;
    children.reserve ((size_t) element.getNumChildElements());

    while (auto* child = element.getFirstChildElement())
    {
        element.removeChildElement (child, false);
        children.emplace_back (child);
    }

    return children;
}
} // namespace

void CRFLibraryManager::CreateDataTreeFromXml (std::unique_ptr<juce::XmlElement> element, CRFLibData* parent)
{
    auto* parentList = asList (parent);
    CreateDataTreeFromXml (std::move (element), parent, parentList != nullptr ? parentList->GetMasterLibrary() : juce::String());
}

CRFLibData* CRFLibraryManager::CreateDataTreeFromXml (std::unique_ptr<juce::XmlElement> element, CRFLibData* parent,
                                                      const juce::String& master)
{
    CRFLibData* node = nullptr;
    bool aliasAutoChange = false;
    std::vector<std::unique_ptr<juce::XmlElement>> children;

    const bool isItem = isItemTag (*element);

    if (isItem && master.isEmpty())
    {
        const auto id = element->getStringAttribute ("ID");
        const auto originalID = element->getStringAttribute ("OriginalID");
        node = MakeLoadedAlias (id.toRawUTF8(), originalID.toRawUTF8(), parent, aliasAutoChange);

        if (node == nullptr)
            return nullptr;

        children = takeChildren (*element);
    }
    else
    {
        if (! canMakeNode (*element))
            return nullptr;

        if (m_pItemChecker != nullptr && isItem)
            m_pItemChecker->ConvertItemIfNeeded (element.get());

        static const juce::Identifier originalID ("OriginalID");
        element->setAttribute (originalID, element->getStringAttribute ("ID"));

        // A list node keeps its attributes only; an item keeps its whole element, and nodes
        // below it are made from copies so that the element stays as read.
        if (! isItem)
            children = takeChildren (*element);

        node = CRFLibData::CreateDataWithXml (std::move (element));

        if (node != nullptr && isItem)
            for (auto* child : node->GetXml()->getChildIterator())
                if (canMakeNode (*child))
                    children.push_back (std::make_unique<juce::XmlElement> (*child));
    }

    if (node == nullptr || ! AttachLoadedNode (node, parent, aliasAutoChange))
        return nullptr;

    // Children of one list share its master type, read once.
    auto* list = asList (node);
    const auto nodeMaster = list != nullptr ? list->GetMasterLibrary() : juce::String();

    for (auto& child : children)
        CreateDataTreeFromXml (std::move (child), node, nodeMaster);

    return node;
}

CRFLibData* CRFLibraryManager::MakeLoadedAlias (const char* idText, const char* originalText, CRFLibData* parent,
                                                bool& autoChange)
{
    const char* key = *originalText != 0 ? originalText : idText;
    const auto* found = m_mLoadIndex.find (CRFLibUtilities::IDFromUTF8 (key), *key == 0);
    auto* original = found != nullptr ? asItem (found->node) : nullptr;

    if (original == nullptr)
        return nullptr;

    // An alias below its own original would keep that original alive for ever.
    for (auto* above = parent; above != nullptr; above = above->GetParent())
        if (above == original)
            return nullptr;

    autoChange = found->autoChange;
    return CRFLibData::CreateAlias (original, CRFLibUtilities::IDFromUTF8 (idText));
}

bool CRFLibraryManager::AttachLoadedNode (CRFLibData* node, CRFLibData* parent, bool aliasAutoChange)
{
    auto* item = node->AsItem();
    const bool original = node->IsOriginal();
    const bool autoChange = item != nullptr && (original ? item->IsAutoChange() : aliasAutoChange);

    if (original)
    {
        const auto& id = node->GetID();
        m_mLoadIndex.add (id, id.isNull() && node->GetXml()->getStringAttribute ("ID").isEmpty(), node, autoChange);
    }

    if (parent != nullptr)
    {
        // An item's order counts the items up to it that switch no programs; children only come
        // at the end while loading, so the last item before it holds the count so far.
        if (item != nullptr)
        {
            int count = 0;

            for (int i = parent->GetNumChildren(); --i >= 0;)
                if (auto* before = parent->GetChild (i)->AsItem())
                {
                    count = before->GetOrder();
                    break;
                }

            item->SetOrder (autoChange ? count : count + 1);
        }

        parent->AddChild (node);
    }
    else if (auto* root = asList (node))
        m_pRoot = root;
    else
    {
        node->Release();
        return false;
    }

    return true;
}

CRFLibData* CRFLibraryManager::FindData (const juce::String& id, CRFLibData* from)
{
    const juce::ScopedLock tree (GetTreeLock());
    auto* node = from != nullptr ? from : m_pRoot;

    if (node == nullptr || ! node->IsOriginal())
        return nullptr;

    if (node->GetXml()->getStringAttribute ("ID") == id)
        return node;

    for (int i = 0; i < node->GetNumChildren(); ++i)
        if (auto* found = FindData (id, node->GetChild (i)))
            return found;

    return nullptr;
}

void CRFLibraryManager::RestoreSettingsFromPreferences()
{
    const juce::ScopedLock tree (GetTreeLock());
    const juce::String fallback = kListAllEffects.toString();
    const auto selected = m_pSettings != nullptr
                              ? m_pSettings->GetStringAttribute ("LibraryManager", "Library", "SelectedLibrary", fallback)
                              : fallback;

    if (auto* node = GetLibraryByID (juce::Uuid (selected), nullptr, true))
        SetSelectedLibrary (node, false);
    else if (auto* effects = GetLibraryByID (kListAllEffects, nullptr, true))
        SetSelectedLibrary (effects, false);
}

void CRFLibraryManager::SaveSettingsIntoPreferences()
{
    if (m_pSettings == nullptr)
        return;

    const auto selected = GetSelectedLibraryID();
    m_pSettings->SetAttribute ("LibraryManager", "Library", "SelectedLibrary",
                               (selected.isNull() ? kListAllEffects : selected).toString());
}
