/*
 * Forms the library's tree out of reference-counted nodes. An original owns its XML element; an
 * alias has none and works through its original's, keeping that original alive with one reference.
 * The factory functions pick a node class from an element's tag and Type and return a node the
 * caller holds. Adding it to a parent hands that reference over and detaching hands it back, so
 * neither step touches the count. Parent pointers and the alias registry hold no references, which
 * is why the destructor must unlink both.
 */
#include "library/CRFLibData.h"

#include "library/CRFFXData.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFListData.h"
#include "library/CRFPSRData.h"
#include "library/CRFSongData.h"

#include <algorithm>

CRFLibData::CRFLibData (const juce::XmlElement* element)
    : CRFLibData (std::make_unique<juce::XmlElement> (*element))
{
}

CRFLibData::CRFLibData (std::unique_ptr<juce::XmlElement> element)
    : m_pXml (std::move (element))
{
    // Copies: the canonical spellings below replace these attributes' values.
    const auto id = m_pXml->getStringAttribute ("ID");
    const auto originalID = m_pXml->getStringAttribute ("OriginalID");

    bool idCanonical = true, originalCanonical = true;
    m_uuidID = CRFLibUtilities::IDFromText (id, idCanonical);

    // A loaded original's OriginalID is its ID's own text, read once.
    if (originalID.getCharPointer() == id.getCharPointer())
    {
        m_uuidOriginalID = m_uuidID;
        originalCanonical = idCanonical;
    }
    else
        m_uuidOriginalID = CRFLibUtilities::IDFromText (originalID, originalCanonical);

    // Aliases are written and found by the canonical text (32 lower-case hex digits): an
    // identifier in any other spelling is stored in that form from the start.
    if (! idCanonical)
        m_pXml->setAttribute ("ID", m_uuidID.toString());

    if (! originalCanonical)
        m_pXml->setAttribute ("OriginalID", m_uuidOriginalID.toString());
}

CRFLibData::CRFLibData (const juce::Uuid& id, CRFLibData* node)
    : m_uuidID (id)
{
    // An alias of an alias is tied to the original behind it, so chains stay one step deep:
    // aliasing A, itself an alias of O, registers the new node with O.
    auto* original = node->IsOriginal() ? node : node->m_pOriginal;
    original->Retain();
    original->m_apAliases.push_back (this);
    m_pOriginal = original;
    m_uuidOriginalID = original->GetID();
}

CRFLibData::~CRFLibData()
{
    if (m_pParent != nullptr)
        m_pParent->RemoveChild (this);

    while (! m_apChildren.empty())
    {
        // Each child is unlinked before its release: its destructor would otherwise call
        // RemoveChild on this node in the middle of its teardown. A child retained elsewhere lives
        // on without a parent.
        auto* child = m_apChildren.back();
        m_apChildren.pop_back();
        child->m_pParent = nullptr;
        child->Release();
    }

    if (m_pOriginal != nullptr)
    {
        // The registry belongs to the original, so it is edited before the release, which may
        // delete that original.
        auto& registry = m_pOriginal->m_apAliases;
        registry.erase (std::remove (registry.begin(), registry.end(), this), registry.end());
        m_pOriginal->Release();
    }
}

void CRFLibData::Retain() noexcept
{
    m_iRefCount.fetch_add (1, std::memory_order_relaxed);
}

void CRFLibData::Release()
{
    // The call that finds a count of 1 was the last holder and deletes the node; acquire-release
    // order lets it see what other threads wrote before they let go.
    if (m_iRefCount.fetch_sub (1, std::memory_order_acq_rel) == 1)
        delete this;
}

juce::Uuid CRFLibData::GetOriginalID() const
{
    // Falls back from the stored identifier to the original's current one, then to the node's own.
    if (! m_uuidOriginalID.isNull())
        return m_uuidOriginalID;

    if (m_pOriginal != nullptr)
        return m_pOriginal->GetID();

    return m_uuidID;
}

void CRFLibData::setID (const juce::Uuid& id)
{
    m_uuidID = id;

    if (auto* xml = GetXml())
        xml->setAttribute ("ID", id.toString());
}

void CRFLibData::setOriginalID (const juce::Uuid& id)
{
    m_uuidOriginalID = id;

    if (auto* xml = GetXml())
        xml->setAttribute ("OriginalID", id.toString());
}

CRFLibData* CRFLibData::GetOriginal (bool selfWhenOriginal) noexcept
{
    if (m_pOriginal != nullptr)
        return m_pOriginal;

    return selfWhenOriginal ? this : nullptr;
}

juce::XmlElement* CRFLibData::GetXml() const noexcept
{
    if (m_pXml != nullptr)
        return m_pXml.get();

    // An alias lands here, so a change made through it, such as SetName, shows in the original and
    // its other aliases.
    return m_pOriginal != nullptr ? m_pOriginal->m_pXml.get() : nullptr;
}

bool CRFLibData::ReplaceXml (const juce::XmlElement* xml)
{
    if (! IsOriginal() || xml == nullptr)
        return false;

    // Copying comes first, so passing the node's own element works. The old element dies at the
    // move below, and pointers taken earlier from GetXml become invalid.
    auto copy = std::make_unique<juce::XmlElement> (*xml);
    // The node's identity wins over whatever identifiers the new element carries, so lookups by ID
    // still match.
    copy->setAttribute ("ID", m_uuidID.toString());
    copy->setAttribute ("OriginalID", m_uuidOriginalID.toString());
    m_pXml = std::move (copy);
    return true;
}

juce::String CRFLibData::GetName (bool localized) const
{
    auto* xml = GetXml();

    if (xml == nullptr)
        return {};

    if (localized)
        if (auto name = CRFLibUtilities::GetLocalizedName (xml, "LocalizedKey", "Name"); name.isNotEmpty())
            return name;

    return xml->getStringAttribute ("Name");
}

void CRFLibData::SetName (const juce::String& name)
{
    if (auto* xml = GetXml())
        xml->setAttribute ("Name", name);
}

CRFLibData* CRFLibData::GetChild (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, GetNumChildren()) ? m_apChildren[(size_t) index] : nullptr;
}

CRFLibData* CRFLibData::GetChild (const juce::Uuid& id) const noexcept
{
    for (auto* child : m_apChildren)
        if (child->GetID() == id)
            return child;

    return nullptr;
}

int CRFLibData::IndexOfChild (const CRFLibData* child) const noexcept
{
    const auto it = std::find (m_apChildren.begin(), m_apChildren.end(), child);
    return it == m_apChildren.end() ? -1 : (int) (it - m_apChildren.begin());
}

void CRFLibData::AddChild (CRFLibData* child)
{
    // Takes over the caller's reference without retaining. The child must not still sit under
    // another parent, or both would release it.
    m_apChildren.push_back (child);
    child->m_pParent = this;
}

void CRFLibData::InsertChild (CRFLibData* child, int index)
{
    // Out-of-range positions are clamped: with 3 children, -1 inserts at the front and 9 appends.
    index = juce::jlimit (0, GetNumChildren(), index);
    m_apChildren.insert (m_apChildren.begin() + index, child);
    child->m_pParent = this;
}

void CRFLibData::DetachChildAt (size_t index)
{
    m_apChildren[index]->m_pParent = nullptr;
    m_apChildren.erase (m_apChildren.begin() + (std::ptrdiff_t) index);
}

bool CRFLibData::RemoveChild (CRFLibData* child)
{
    const int index = IndexOfChild (child);

    if (index < 0)
        return false;

    // The reference the parent held passes to the caller, who must release the child or add it
    // elsewhere.
    DetachChildAt ((size_t) index);
    return true;
}

bool CRFLibData::RemoveChild (int index)
{
    if (! juce::isPositiveAndBelow (index, GetNumChildren()))
        return false;

    DetachChildAt ((size_t) index);
    return true;
}

void CRFLibData::RemoveAllChildren (bool release)
{
    while (! m_apChildren.empty())
    {
        auto* child = m_apChildren.back();
        // Taking from the back avoids shifting the rest; unlinking first keeps the child's
        // destructor from calling back into this list.
        DetachChildAt (m_apChildren.size() - 1);

        if (release)
            child->Release();
    }
}

int CRFLibData::ReorderChild (CRFLibData* child, int index)
{
    if (child == nullptr || child->m_pParent != this)
        return -1;

    // The index is the final position, counted after removal: moving A in A B C D to 2 leaves B C
    // D, then gives B C A D. A request of 9 becomes 3, the end.
    index = juce::jlimit (0, GetNumChildren() - 1, index);
    RemoveChild (child);
    InsertChild (child, index);
    return index;
}

CRFLibData* CRFLibData::GetNextSibling (bool wrap) const noexcept
{
    if (m_pParent == nullptr)
        return nullptr;

    const int index = m_pParent->IndexOfChild (this);
    const int count = m_pParent->GetNumChildren();

    if (index + 1 < count)
        return m_pParent->GetChild (index + 1);

    // With wrap, an only child is its own next sibling.
    return wrap ? m_pParent->GetChild (0) : nullptr;
}

CRFLibData* CRFLibData::GetPreviousSibling (bool wrap) const noexcept
{
    if (m_pParent == nullptr)
        return nullptr;

    const int index = m_pParent->IndexOfChild (this);

    if (index > 0)
        return m_pParent->GetChild (index - 1);

    return wrap ? m_pParent->GetChild (m_pParent->GetNumChildren() - 1) : nullptr;
}

CRFLibData* CRFLibData::GetAlias (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, GetNumAliases()) ? m_apAliases[(size_t) index] : nullptr;
}

juce::String CRFLibData::GetTagName() const
{
    auto* xml = GetXml();
    return xml != nullptr ? xml->getTagName() : juce::String();
}

bool CRFLibData::IsList() const noexcept
{
    return const_cast<CRFLibData*> (this)->AsList() != nullptr;
}

bool CRFLibData::IsItem() const noexcept
{
    return const_cast<CRFLibData*> (this)->AsItem() != nullptr;
}

namespace
{
enum class NodeKind { none, list, song, effect, psr };

// Which node class an element makes; a legacy "Vusk" item is renamed "PSR" on the element.
NodeKind kindOf (juce::XmlElement& element)
{
    // Items are most nodes; a tag the parser read shares the pooled name's text.
    static const juce::Identifier item ("Item");
    const bool isItem = element.getTagName().getCharPointer() == item.getCharPointer() || element.hasTagName (item);

    if (! isItem)
        return element.hasTagName ("Libraries") || element.hasTagName ("Folder") || element.hasTagName ("Library")
                   ? NodeKind::list
                   : NodeKind::none;

    const auto type = element.getStringAttribute ("Type");

    if (type == CRFLibUtilities::kTypeMusic)
        return NodeKind::song;

    if (type == CRFLibUtilities::kTypeEffect || type == CRFLibUtilities::kTypeEffectEx
        || type == CRFLibUtilities::kTypeEffect300)
        return NodeKind::effect;

    if (type == CRFLibUtilities::kTypeVusk)
        element.setAttribute ("Type", CRFLibUtilities::kTypePSR);

    // The local type is a copy made before the rename and still holds the legacy value, so this
    // test has to list it too.
    if (type == CRFLibUtilities::kTypeVusk || type == CRFLibUtilities::kTypePSR || type == CRFLibUtilities::kTypePSR200
        || type == CRFLibUtilities::kTypePSR300)
        return NodeKind::psr;

    return NodeKind::none;
}

CRFLibData* makeNode (NodeKind kind, std::unique_ptr<juce::XmlElement> element)
{
    switch (kind)
    {
        case NodeKind::list:   return new CRFListData (std::move (element));
        case NodeKind::song:   return new CRFSongData (std::move (element));
        case NodeKind::effect: return new CRFFXData (std::move (element));
        case NodeKind::psr:    return new CRFPSRData (std::move (element));
        case NodeKind::none:   break;
    }

    return nullptr;
}
} // namespace

CRFLibData* CRFLibData::CreateDataWithXml (juce::XmlElement* element)
{
    if (element == nullptr)
        return nullptr;

    // The kind is found before copying, so an unknown element costs no copy, and the legacy
    // rename, which also alters the caller's element, reaches the copy.
    const auto kind = kindOf (*element);
    return kind != NodeKind::none ? makeNode (kind, std::make_unique<juce::XmlElement> (*element)) : nullptr;
}

CRFLibData* CRFLibData::CreateDataWithXml (std::unique_ptr<juce::XmlElement> element)
{
    if (element == nullptr)
        return nullptr;

    // Must precede the move, which empties the pointer. For an unknown kind the element is
    // destroyed and null returned.
    const auto kind = kindOf (*element);
    return makeNode (kind, std::move (element));
}

CRFLibData* CRFLibData::CreateAlias (CRFLibData* node, const juce::Uuid& id)
{
    if (node == nullptr || ! node->IsItem())
        return nullptr;

    // An alias of a song or program is a plain CRFItemData, so a dynamic_cast to the specific
    // class fails on it; GetOriginal leads to the typed node.
    return new CRFItemData (id.isNull() ? CRFLibUtilities::GenerateNewID() : id, node);
}

CRFLibData* CRFLibData::CreateCopy (CRFLibData* node, const juce::Uuid& id)
{
    if (node == nullptr || node->GetXml() == nullptr)
        return nullptr;

    // Going through GetXml makes the copy of an alias a full node with the original's data. Just
    // the ID is changed, so the source element's OriginalID is kept.
    juce::XmlElement copy (*node->GetXml());
    copy.setAttribute ("ID", (id.isNull() ? CRFLibUtilities::GenerateNewID() : id).toString());
    return CreateDataWithXml (&copy);
}
