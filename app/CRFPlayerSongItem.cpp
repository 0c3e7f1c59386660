/*
 * Wraps one library song for the player and brackets each use of its element with a scoped
 * ProviderLock. Create settles the type and the presence of the element once, so the other methods
 * use m_pItem and its XML without testing for null. Elements go out as copies, so callers never
 * read the live tree through them.
 */
#include "app/CRFPlayerSongItem.h"

#include "library/CRFLibraryManager.h"
#include "library/CRFSongData.h"

namespace
{
// Holds the library's provider lock while the library exists; at the end of shutdown the
// player alone still reaches its item.
class ProviderLock
{
public:
    ProviderLock() : m_pLibrary (CRFLibraryManager::GetInstance())
    {
        if (m_pLibrary != nullptr)
            m_pLibrary->GetDataProviderLock();
    }
    ~ProviderLock()
    {
        if (m_pLibrary != nullptr)
            m_pLibrary->ReleaseDataProviderLock();
    }

private:
    // Fixed at construction, so the destructor releases exactly when the constructor locked, even
    // if the singleton pointer has changed in between.
    CRFLibraryManager* const m_pLibrary;
    JUCE_DECLARE_NON_COPYABLE (ProviderLock)
};

// Create takes only song originals.
CRFSongData* asSong (CRFItemData* item)
{
    return static_cast<CRFSongData*> (item);
}
} // namespace

std::shared_ptr<CRFPlayerSongItem> CRFPlayerSongItem::Create (CRFItemData* item)
{
    const ProviderLock lock;
    // An alias reads and writes its original's element; the original takes the markers.
    auto* original = item != nullptr ? dynamic_cast<CRFSongData*> (item->GetOriginal()) : nullptr;
    if (original == nullptr || original->GetXml() == nullptr)
        return nullptr;
    // The constructor is private, so std::make_shared could not call it. It retains the item while
    // the lock above is still held.
    return std::shared_ptr<CRFPlayerSongItem> (new CRFPlayerSongItem (original));
}

CRFPlayerSongItem::CRFPlayerSongItem (CRFItemData* item) : m_pItem (item)
{
    m_pItem->Retain();
}

CRFPlayerSongItem::~CRFPlayerSongItem()
{
    const ProviderLock lock;
    m_pItem->Release();
}

juce::String CRFPlayerSongItem::GetPath() const
{
    const ProviderLock lock;
    return asSong (m_pItem)->GetPath();
}

juce::Uuid CRFPlayerSongItem::GetID() const
{
    const ProviderLock lock;
    return m_pItem->GetID();
}

juce::Uuid CRFPlayerSongItem::GetOriginalID() const
{
    const ProviderLock lock;
    return m_pItem->GetOriginalID();
}

juce::var CRFPlayerSongItem::GetAttribute (const juce::String& name) const
{
    const ProviderLock lock;
    const auto* xml = m_pItem->GetXml();
    // A missing attribute gives a void var, while one that is present but empty gives an empty
    // string. SetAttribute mirrors this: a void value removes the attribute.
    if (! xml->hasAttribute (name))
        return {};
    return xml->getStringAttribute (name);
}

void CRFPlayerSongItem::SetAttribute (const juce::String& name, const juce::var& value)
{
    const ProviderLock lock;
    auto* xml = m_pItem->GetXml();
    if (value.isVoid())
        xml->removeAttribute (name);
    else if (value.isDouble())
        xml->setAttribute (name, (double) value);
    else
        xml->setAttribute (name, value.toString());
}

std::unique_ptr<juce::XmlElement> CRFPlayerSongItem::GetSeq() const
{
    const ProviderLock lock;
    // A song without a Seq child gives null rather than an empty element.
    if (const auto* seq = m_pItem->GetXml()->getChildByName ("Seq"))
        return std::make_unique<juce::XmlElement> (*seq);
    return nullptr;
}

void CRFPlayerSongItem::ReplaceSeq (std::unique_ptr<juce::XmlElement> seq)
{
    const ProviderLock lock;
    // release() gives up ownership on this side; a null seq reaches the song as a null pointer.
    asSong (m_pItem)->ReplaceSeq (seq.release());
}

std::unique_ptr<juce::XmlElement> CRFPlayerSongItem::CopyXml() const
{
    const ProviderLock lock;
    return std::make_unique<juce::XmlElement> (*m_pItem->GetXml());
}
