// Load with its check and repair, the factory presets, and save.
#include "library/CRFLibraryManager.h"

#include "base/CHVLNumber.h"
#include "base/CHVLPath.h"
#include "base/CHVLResource.h"
#include "base/CHVLSafeFile.h"
#include "base/CHVLXml.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManagerNodes.h"
#include "library/CRFLibraryManagerTables.h"

#include <limits>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>

using namespace CRFLibraryManagerNodes;

namespace
{
// Writes the library document byte for byte as juce::XmlElement::writeTo with the default format
// would write the element tree of the library (two-space indents, CR LF line ends, attributes
// wrapped once a line's attributes pass 60 bytes, characters outside a plain set as numeric
// references), straight from the nodes: no copy of the tree is made.
class DocumentWriter
{
public:
    static constexpr int kLineWrap = 60;
    static constexpr const char* kNewLine = "\r\n";

    std::string text;

    // Reserves room for a document of about the given size, so the text is not copied as it grows.
    explicit DocumentWriter (size_t expectedBytes) { text.reserve (std::max (expectedBytes + expectedBytes / 8, size_t (1) << 20)); }

    void header() { text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"; }

    // An element and what is below it; the caller has written the indentation.
    void element (const juce::XmlElement& e, int indent)
    {
        if (e.isTextElement())
            return escape (e.getText(), false);

        Tag tag (*this, e.getTagName(), indent);

        for (int i = 0; i < e.getNumAttributes(); ++i)
            tag.attribute (e.getAttributeName (i), e.getAttributeValue (i));

        for (auto* child : e.getChildIterator())
            tag.child (*child);
    }

    // A node as the library writes it: an original with its element's attributes and children,
    // an alias with its own identifier only; both with OriginalID, the node's children first.
    void node (CRFLibData& node, int indent, bool isRoot)
    {
        const auto* xml = node.GetXml();

        if (xml == nullptr)
            return;

        Tag tag (*this, xml->getTagName(), indent);
        const auto originalID = node.GetOriginalID().toString();

        if (node.IsOriginal())
        {
            const bool dropPresetsFlag = isRoot && xml->hasTagName ("Libraries");
            bool wroteOriginalID = false;

            for (int i = 0; i < xml->getNumAttributes(); ++i)
            {
                const auto& name = xml->getAttributeName (i);

                if (name == "OriginalID")
                {
                    tag.attribute (name, originalID);
                    wroteOriginalID = true;
                }
                else if (! (dropPresetsFlag && name == "RequirePresets"))
                    tag.attribute (name, xml->getAttributeValue (i));
            }

            if (! wroteOriginalID)
                tag.attribute ("OriginalID", originalID);
        }
        else
        {
            tag.attribute ("ID", node.GetID().toString());
            tag.attribute ("OriginalID", originalID);
        }

        for (int i = 0; i < node.GetNumChildren(); ++i)
            tag.childNode (*node.GetChild (i));

        if (node.IsOriginal())
            for (auto* child : xml->getChildIterator())
                tag.child (*child);
    }

    // An element being written: its start tag, then its children, then its end on destruction.
    class Tag
    {
    public:
        Tag (DocumentWriter& w, const juce::String& name, int indent)
            : m_w (w), m_name (name), m_indent (indent), m_attributeIndent ((size_t) (indent + name.length() + 1))
        {
            m_w.text += '<';
            m_w.text += m_name.toRawUTF8();
        }

        ~Tag()
        {
            if (! m_hasChildren)
            {
                m_w.text += "/>";
                return;
            }

            if (! m_lastWasText)
            {
                m_w.text += kNewLine;
                m_w.text.append ((size_t) m_indent, ' ');
            }

            m_w.text += "</";
            m_w.text += m_name.toRawUTF8();
            m_w.text += '>';
        }

        void attribute (const juce::String& name, const juce::String& value)
        {
            if (m_lineLength > kLineWrap)
            {
                m_w.text += kNewLine;
                m_w.text.append (m_attributeIndent, ' ');
                m_lineLength = 0;
            }

            const auto start = m_w.text.size();
            m_w.text += ' ';
            m_w.text += name.toRawUTF8();
            m_w.text += "=\"";
            m_w.escape (value, true);
            m_w.text += '"';
            m_lineLength += m_w.text.size() - start;
        }

        void child (const juce::XmlElement& e)
        {
            if (e.isTextElement())
            {
                beginChildren();
                m_w.escape (e.getText(), false);
                m_lastWasText = true;
                return;
            }

            m_w.element (e, beginChildElement());
            m_lastWasText = false;
        }

        void childNode (CRFLibData& node, bool isRoot = false)
        {
            m_w.node (node, beginChildElement(), isRoot);
            m_lastWasText = false;
        }

    private:
        void beginChildren()
        {
            if (! m_hasChildren)
                m_w.text += '>';
            m_hasChildren = true;
        }

        // Starts a child element's line; its indentation.
        int beginChildElement()
        {
            beginChildren();

            if (m_lastWasText)
                return 0;

            m_w.text += kNewLine;
            m_w.text.append ((size_t) (m_indent + 2), ' ');
            return m_indent + 2;
        }

        DocumentWriter& m_w;
        const juce::String m_name;
        const int m_indent;
        const size_t m_attributeIndent;
        size_t m_lineLength = 0;
        bool m_hasChildren = false;
        bool m_lastWasText = false;
    };

private:
    static bool isPlain (juce::uint32 c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
               || (c < 128 && std::strchr (" .,;:-()_+=?!$#@[]/|*%~{}'\\", (int) c) != nullptr && c != 0);
    }

    void escape (const juce::String& value, bool inAttribute)
    {
        static const auto plain = []
        {
            std::array<bool, 128> table {};
            for (juce::uint32 c = 1; c < 128; ++c)
                table[c] = isPlain (c);
            return table;
        }();

        for (auto p = value.getCharPointer();;)
        {
            const auto c = (juce::uint32) p.getAndAdvance();

            if (c == 0)
                return;

            if (c < 128 && plain[c])
            {
                text += (char) c;
                continue;
            }

            switch (c)
            {
                case '&': text += "&amp;"; break;
                case '"': text += "&quot;"; break;
                case '>': text += "&gt;"; break;
                case '<': text += "&lt;"; break;
                case '\n':
                case '\r':
                    if (! inAttribute)
                    {
                        text += (char) c;
                        break;
                    }
                    [[fallthrough]];
                default:
                    text += "&#";
                    text += std::to_string ((int) c);
                    text += ';';
                    break;
            }
        }
    }
};
} // namespace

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

bool CRFLibraryManager::OlderThanPresets() const
{
    // Compared as numbers, so 0.10.0 is not older than 0.3.0; a library without a version is.
    return m_sSavedVersion.trim().isEmpty() || ! CRFLibUtilities::compareVersions (m_sSavedVersion, "0.3.0");
}

void CRFLibraryManager::CheckLibrary()
{
    const juce::ScopedLock tree (GetTreeLock());

    if (m_pRoot == nullptr)
        return;

    for (const auto& row : kRFSpecialFolders)
    {
        if (auto* folder = FindListNode (juce::Uuid (row.id), "Folder"))
            folder->GetXml()->setAttribute ("LocalizedKey", row.localizedKey);
        else
            CreateSpecialFolder (juce::Uuid (row.id));
    }

    if (auto* psrs = FindListNode (kListAllPSRs, "Library"))
        if (psrs->GetMasterLibrary() == CRFLibUtilities::kTypeVusk)
            psrs->GetXml()->setAttribute ("MasterLibrary", CRFLibUtilities::kTypePSR);

    RemoveOldPresetGuitarPrograms();
    RemoveOldPresetPSRPrograms();
    CompletePresetPSRPrograms();

    if (auto* rhythm = GetOrCreateSpecialSourceList (kListRhythmPatterns); rhythm != nullptr && rhythm->GetNumChildren() == 0)
        AddPresetRhythmPatterns();

    if (m_pRoot->GetXml()->getBoolAttribute ("RequirePresets", false))
    {
        AddPresetGuitarPrograms();
        AddPresetPSRPrograms();
    }

    for (const auto& row : kRFSpecialSourceLists)
    {
        if (auto* list = FindListNode (juce::Uuid (row.id), "Library"))
            list->GetXml()->setAttribute ("LocalizedKey", row.localizedKey);
        else if (row.createdWhenMissing)
            CreateSpecialSourceList (juce::Uuid (row.id));
    }

    auto* myLibrary = FindListNode (kFolderMyLibrary, "Folder");

    if (auto* moved = FindListNode (juce::Uuid (kRFFolderMovedIntoMyLibrary), "Folder"))
        if (myLibrary != nullptr && moved->GetParent() != myLibrary)
            MoveLibrary (moved, myLibrary);

    if (auto* online = GetOrCreateSpecialSourceList (kListOnline))
    {
        auto* former = asList (online->GetParent());

        if (former != nullptr && former->GetID() != juce::Uuid (kRFOnlineListKeptUnder))
        {
            former->RemoveChild (online);
            m_pRoot->InsertChild (online, 1);

            if (former->GetNumChildren() == 0 && former != m_pRoot)
            {
                if (auto* grandParent = former->GetParent())
                    grandParent->RemoveChild (former);

                former->Release();
            }
        }
    }

    if (auto* removed = FindListNode (juce::Uuid (kRFFolderRemovedOnLoad), "Folder"))
    {
        if (auto* parent = removed->GetParent())
            parent->RemoveChild (removed);

        removed->Release();
    }

    const std::pair<juce::Uuid, int> placed[] = { { kFolderGuitarPrograms, 0 }, { kListPSRPresets, 1 }, { kListRhythmPatterns, 2 } };

    for (const auto& [id, position] : placed)
    {
        auto* node = id == kFolderGuitarPrograms ? GetOrCreateSpecialFolder (id) : GetOrCreateSpecialSourceList (id);

        if (node != nullptr && node->GetParent() != nullptr)
            node->GetParent()->ReorderChild (node, position);
    }

    if (m_pItemChecker != nullptr)
        m_pItemChecker->ConvertWrongEffectPresets (GetMasterSourceList (CRFLibUtilities::kTypeEffect, nullptr),
                                                   m_sSavedVersion, kLibraryVersion);

    if (m_pSelectedLibrary == nullptr || GetLibraryByID (m_pSelectedLibrary->GetID(), nullptr, true) == nullptr)
        if (auto* effects = GetLibraryByID (kListAllEffects, nullptr, true))
            SetSelectedLibrary (effects, false);
}

bool CRFLibraryManager::IsFactoryPreset (const CRFItemData* original, const juce::String& resourceName)
{
    if (original == nullptr || ! original->IsOriginal())
        return false;

    if (original->GetXml()->getStringAttribute ("Author") == kFactoryAuthor)
        return true;

    auto* resource = CHVLResource::GetInstance();
    auto doc = resource != nullptr ? resource->LoadXml (resourceName, "xml") : nullptr;

    if (doc == nullptr)
        return false;

    const auto id = original->GetID().toString();
    bool found = false;

    std::function<void (const juce::XmlElement&)> search = [&] (const juce::XmlElement& e)
    {
        if (e.hasTagName ("Item") && e.getStringAttribute ("ID") == id)
            found = true;

        for (auto* child : e.getChildIterator())
            if (! found)
                search (*child);
    };

    search (*doc);
    return found;
}

void CRFLibraryManager::RemovePresetEntries (CRFListData* list, const juce::String& resourceName)
{
    for (int i = list->GetNumChildren(); --i >= 0;)
    {
        // Removing an original takes every alias of it, so the list may shrink by more than one.
        auto* alias = asItem (list->GetChild (i));

        if (alias == nullptr || alias->IsOriginal())
            continue;

        // Only factory presets go: a user's own program here loses just this entry.
        auto* original = asItem (alias->GetOriginal (true));

        if (IsFactoryPreset (original, resourceName))
            RemoveItem (original, false);
        else
            RemoveItem (alias, false);
    }
}

void CRFLibraryManager::RemoveOldPresetGuitarPrograms()
{
    const juce::ScopedLock tree (GetTreeLock());

    if (! OlderThanPresets())
        return;

    auto* folder = FindListNode (kFolderGuitarPrograms, "Folder");

    if (folder == nullptr)
        return;

    for (int l = folder->GetNumChildren(); --l >= 0;)
    {
        auto* list = asList (folder->GetChild (l));

        if (list == nullptr)
            continue;

        RemovePresetEntries (list, "PresetGuitarPrograms");
        RemoveLibrary (list, false);
    }

    RemoveLibrary (folder, true);
}

void CRFLibraryManager::RemoveOldPresetPSRPrograms()
{
    const juce::ScopedLock tree (GetTreeLock());

    if (! OlderThanPresets())
        return;

    auto* list = FindListNode (kListPSRPresets, "Library");

    if (list == nullptr)
        return;

    RemovePresetEntries (list, "PresetPSRPrograms");
    RemoveLibrary (list, false);
}

void CRFLibraryManager::AddPresetRhythmPatterns()
{
    const juce::ScopedLock tree (GetTreeLock());
    auto* resource = CHVLResource::GetInstance();
    auto doc = resource != nullptr ? resource->LoadXml ("PresetRhythmPatterns", "xml") : nullptr;

    if (doc == nullptr)
        return;

    auto* allMusic = GetOrCreateSpecialSourceList (kListAllMusic);
    auto* rhythm = GetOrCreateSpecialSourceList (kListRhythmPatterns);

    if (allMusic == nullptr || rhythm == nullptr)
        return;

    for (auto* pattern : doc->getChildIterator())
    {
        pattern->setAttribute ("StartOffset", 0);
        pattern->setAttribute ("EndOffset", CHVLNumber::ReadIntAttribute (*pattern, "EndOffset", 0));

        const juce::Uuid id (pattern->getStringAttribute ("ID"));
        auto* song = GetItem (id, CRFLibUtilities::kTypeMusic, allMusic, false);

        if (song == nullptr)
            song = AddItem (pattern, allMusic, true, true);

        if (song == nullptr)
            continue;

        bool present = false;

        for (int i = 0; i < rhythm->GetNumChildren() && ! present; ++i)
            present = rhythm->GetChild (i)->GetID() == song->GetID();

        if (! present)
            AddItem (song, rhythm, true, true);
    }

    rhythm->GetXml()->setAttribute ("TableHeaderLayout", doc->getStringAttribute ("TableHeaderLayout"));
}

void CRFLibraryManager::AddPresetGuitarPrograms()
{
    const juce::ScopedLock tree (GetTreeLock());
    auto* resource = CHVLResource::GetInstance();
    auto doc = resource != nullptr ? resource->LoadXml ("PresetGuitarPrograms", "xml") : nullptr;

    if (doc == nullptr)
        return;

    auto* originals = doc->getChildByName ("Original");
    auto* sourceLists = doc->getChildByName ("SourceLists");

    if (originals == nullptr || sourceLists == nullptr)
        return;

    auto* allEffects = GetOrCreateSpecialSourceList (kListAllEffects);

    if (allEffects == nullptr || GetOrCreateSpecialFolder (kFolderGuitarPrograms) == nullptr)
        return;

    for (auto* program : originals->getChildIterator())
    {
        if (auto* existing = GetItem (juce::Uuid (program->getStringAttribute ("ID")), {}, allEffects, false))
            RemoveItem (existing, false);

        AddItem (program, allEffects, true, true);
    }

    for (auto* source : sourceLists->getChildIterator())
    {
        const juce::Uuid listID (source->getStringAttribute ("ID"));
        AddNewSourceList (source->getStringAttribute ("Name"), "Local", kFolderGuitarPrograms, listID);

        auto* list = FindListNode (listID, "Library");

        if (list == nullptr)
            continue;

        for (const char* attribute : { "ID", "OriginalID", "Icon", "TableHeaderLayout" })
            list->GetXml()->setAttribute (attribute, source->getStringAttribute (attribute));

        int count = 0;

        for (auto* reference : source->getChildIterator())
        {
            const juce::Uuid originalID (reference->getStringAttribute ("OriginalID"));
            auto* original = GetItem (originalID, {}, nullptr, true);

            if (original == nullptr)
                continue;

            auto* alias = CRFLibData::CreateAlias (original, juce::Uuid (reference->getStringAttribute ("ID")));
            alias->SetOrder (asItem (alias)->IsAutoChange() ? -1 : count++);
            list->AddChild (alias);
        }
    }
}

void CRFLibraryManager::AddPresetPSRPrograms()
{
    const juce::ScopedLock tree (GetTreeLock());
    auto* resource = CHVLResource::GetInstance();
    auto doc = resource != nullptr ? resource->LoadXml ("PresetPSRPrograms", "xml") : nullptr;
    auto* templates = doc != nullptr ? doc->getChildByName ("Templates") : nullptr;

    if (templates == nullptr)
        return;

    auto* allPSRs = GetOrCreateSpecialSourceList (kListAllPSRs);
    auto* presets = GetOrCreateSpecialSourceList (kListPSRPresets);

    if (allPSRs == nullptr || presets == nullptr)
        return;

    for (auto* program : templates->getChildIterator())
    {
        if (auto* existing = GetItem (juce::Uuid (program->getStringAttribute ("ID")), CRFLibUtilities::kTypePSR, nullptr, false))
            AddItem (existing, presets, false, true);
        else
            AddItem (program, presets, true, true);
    }

    presets->GetXml()->setAttribute ("TableHeaderLayout", templates->getStringAttribute ("TableHeaderLayout"));
}

void CRFLibraryManager::CompletePresetPSRPrograms()
{
    // Earlier factory programs were installed with some parameters missing, which read as 0 (off).
    // Such a copy takes its parameters from the shipped program again.
    const juce::ScopedLock tree (GetTreeLock());
    auto* resource = CHVLResource::GetInstance();
    auto doc = resource != nullptr ? resource->LoadXml ("PresetPSRPrograms", "xml") : nullptr;
    auto* templates = doc != nullptr ? doc->getChildByName ("Templates") : nullptr;

    if (templates == nullptr)
        return;

    for (auto* program : templates->getChildIterator())
    {
        auto* existing = GetItem (juce::Uuid (program->getStringAttribute ("ID")), CRFLibUtilities::kTypePSR, nullptr, false);
        auto* xml = existing != nullptr ? existing->GetXml() : nullptr;

        if (xml == nullptr || xml->getStringAttribute ("Author") != kFactoryAuthor)
            continue;

        // An edited copy was written whole; one that lacks a parameter is the shipped one unedited.
        bool complete = true;

        for (int k = 1; k <= 9; ++k)
            complete = complete && xml->hasAttribute ("Param" + juce::String (k));

        if (! complete)
            for (int k = 1; k <= 9; ++k)
                xml->setAttribute ("Param" + juce::String (k), program->getStringAttribute ("Param" + juce::String (k)));
    }
}

std::unique_ptr<juce::XmlElement> CRFLibraryManager::CreateDocument()
{
    const juce::ScopedLock tree (GetTreeLock());
    auto doc = std::make_unique<juce::XmlElement> ("Root");
    auto* version = doc->createNewChildElement ("Version");
    version->setAttribute ("Version", kLibraryVersion);
    version->setAttribute ("SaveCount", juce::String (++m_iSaveCount));

    if (m_pRoot != nullptr)
        CreateXmlFromDataTree (m_pRoot, doc.get());

    if (auto* libraries = doc->getChildByName ("Libraries"))
        libraries->removeAttribute ("RequirePresets");

    return doc;
}

void CRFLibraryManager::CreateXmlFromDataTree (CRFLibData* node, juce::XmlElement* parent)
{
    parent->addChildElement (CreateElementForNode (node));
}

juce::XmlElement* CRFLibraryManager::CreateElementForNode (CRFLibData* node)
{
    juce::XmlElement* element = nullptr;

    if (node->IsOriginal())
    {
        element = new juce::XmlElement (*node->GetXml());
    }
    else
    {
        element = new juce::XmlElement (node->GetXml()->getTagName());
        element->setAttribute ("ID", node->GetID().toString());
    }

    element->setAttribute ("OriginalID", node->GetOriginalID().toString());

    // Appending walks the child list; prepending from the last child keeps the save linear.
    for (int i = node->GetNumChildren(); --i >= 0;)
        element->prependChildElement (CreateElementForNode (node->GetChild (i)));

    return element;
}

bool CRFLibraryManager::Save (const juce::String& path)
{
    const juce::ScopedLock singleton (sm_mCritical);

    Notify ([] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryAboutToSave (m); });

    DocumentWriter writer (m_uDocumentBytes);
    {
        const juce::ScopedLock tree (GetTreeLock());
        writer.header();
        {
            DocumentWriter::Tag root (writer, "Root", 0);
            juce::XmlElement version ("Version");
            version.setAttribute ("Version", kLibraryVersion);
            version.setAttribute ("SaveCount", juce::String (++m_iSaveCount));
            root.child (version);

            if (m_pRoot != nullptr)
                root.childNode (*m_pRoot, true);
        }
        writer.text += DocumentWriter::kNewLine;
    }

    // The library holds the user's paths and programs: owner-only, like the preferences.
    const juce::File target (path);
    target.getParentDirectory().createDirectory();
    m_uDocumentBytes = writer.text.size();
    return CHVLSafeFile::WriteOwnerOnly (target, writer.text.data(), writer.text.size());
}

bool CRFLibraryManager::SaveLibraryAndDeleteCache()
{
    if (! Save (getIIILibraryFilePath()))
        return false;

    juce::File (getIIILibraryCacheFilePath()).deleteFile();
    return true;
}
