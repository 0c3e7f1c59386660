#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

// One node of the reference-counted library tree: the root, a folder, a source list or an item.
// An original owns a deep copy of its element; an alias has no element of its own and reads and
// writes its original's, which it keeps alive with one reference.
//
// Ownership: a new node carries one reference for its creator; AddChild/InsertChild hand that
// reference to the parent; RemoveChild detaches without releasing.
// Threads: nodes have no locks; the library store guards every access with its tree lock. Only
// Retain and Release may run on any thread (the count is atomic).
class CRFItemData;
class CRFListData;

class CRFLibData
{
public:
    explicit CRFLibData (const juce::XmlElement* element);
    // Keeps the element itself (not null) instead of a copy.
    explicit CRFLibData (std::unique_ptr<juce::XmlElement> element);
    // An alias with the given identifier of node (or of node's original when node is an alias).
    CRFLibData (const juce::Uuid& id, CRFLibData* node);
    virtual ~CRFLibData();

    void Retain() noexcept;
    void Release();
    int GetReferenceCount() const noexcept { return m_iRefCount.load(); }

    const juce::Uuid& GetID() const noexcept { return m_uuidID; }
    juce::Uuid GetOriginalID() const;
    void setID (const juce::Uuid& id);
    void setOriginalID (const juce::Uuid& id);

    bool IsOriginal() const noexcept { return m_pOriginal == nullptr; }
    // For an original: itself when asked, else null.
    CRFLibData* GetOriginal (bool selfWhenOriginal = true) noexcept;

    juce::XmlElement* GetXml() const noexcept;
    // Replaces an original's element by a copy of xml, keeping ID and OriginalID; false for an alias.
    bool ReplaceXml (const juce::XmlElement* xml);

    juce::String GetName (bool localized) const;
    void SetName (const juce::String& name);

    int GetOrder() const noexcept { return m_iOrder; }
    void SetOrder (int order) noexcept { m_iOrder = order; }
    void SetFlags (unsigned flags) noexcept { m_uFlags = flags; }

    CRFLibData* GetParent() const noexcept { return m_pParent; }
    int GetNumChildren() const noexcept { return (int) m_apChildren.size(); }
    CRFLibData* GetChild (int index) const noexcept;
    CRFLibData* GetChild (const juce::Uuid& id) const noexcept;
    int IndexOfChild (const CRFLibData* child) const noexcept;

    void AddChild (CRFLibData* child);
    void InsertChild (CRFLibData* child, int index);
    bool RemoveChild (CRFLibData* child);
    bool RemoveChild (int index);
    void RemoveAllChildren (bool release);
    int ReorderChild (CRFLibData* child, int index);

    CRFLibData* GetNextSibling (bool wrap) const noexcept;
    CRFLibData* GetPreviousSibling (bool wrap) const noexcept;

    int GetNumAliases() const noexcept { return (int) m_apAliases.size(); }
    CRFLibData* GetAlias (int index) const noexcept;

    // The tag of the node's element ("Libraries", "Folder", "Library", "Item").
    juce::String GetTagName() const;
    bool IsList() const noexcept;  // any list node: root, folder or source list
    bool IsItem() const noexcept;
    // The node as the list or item it is, else null; no cast search.
    virtual CRFListData* AsList() noexcept { return nullptr; }
    virtual CRFItemData* AsItem() noexcept { return nullptr; }

    // A node of the class the element's tag and Type ask for (one reference), or null.
    static CRFLibData* CreateDataWithXml (juce::XmlElement* element);
    // The same, keeping the element itself; an element that makes no node is deleted.
    static CRFLibData* CreateDataWithXml (std::unique_ptr<juce::XmlElement> element);
    // An alias (always of the item base class) of an item node; a fresh identifier for a null id.
    static CRFLibData* CreateAlias (CRFLibData* node, const juce::Uuid& id);
    // A detached original made from a copy of node's element with ID = id (fresh when null).
    static CRFLibData* CreateCopy (CRFLibData* node, const juce::Uuid& id);

protected:
    // Only the node's own children vector changes here; parent links are set by the callers.
    void DetachChildAt (size_t index);

    int m_iOrder = -1;
    unsigned m_uFlags = 0;
    juce::Uuid m_uuidID;
    juce::Uuid m_uuidOriginalID { juce::Uuid::null() };
    std::unique_ptr<juce::XmlElement> m_pXml;
    CRFLibData* m_pOriginal = nullptr;
    CRFLibData* m_pParent = nullptr;
    std::vector<CRFLibData*> m_apChildren;
    std::vector<CRFLibData*> m_apAliases;
    std::atomic<int> m_iRefCount { 1 };

private:
    JUCE_DECLARE_NON_COPYABLE (CRFLibData)
};
