/*
 * Holds what the item information panes share: the item, the manager pointers, the author rules
 * and the exchange of text between an item's XML attributes and the editors. setItem stores an
 * item and lets the derived pane refresh itself through onSetItem. ItemInfoDisplayBase adds the
 * choice of the item whose values are shown, which can differ from the item that writeAttribute
 * changes.
 */
#include "ui/iteminfo/ItemInfoBase.h"

#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/player/CRFAudioPlayerSong.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFItemData.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManager.h"
#include "ui/core/DialogManager.h"

ItemInfoBase::ItemInfoBase (CRFItemData* item, int owner, int action, const juce::Uuid& instanceId)
    : m_uuidInstance (instanceId), m_pItem (item), m_iOwner (owner), m_iAction (action)
{
    // No other instances are ever registered: every id is served by the process-wide managers.
    m_pEffectManager = CRFEffectManager::GetInstance();
    m_pLibraryManager = CRFLibraryManager::GetInstance();
    // Each pane takes its own reference, so the dialog, its content and the views inside it hold
    // one each on the same item.
    if (m_pItem != nullptr)
        m_pItem->Retain();
}

ItemInfoBase::~ItemInfoBase()
{
    if (m_pItem != nullptr)
        m_pItem->Release();
}

void ItemInfoBase::setItem (CRFItemData* item)
{
    m_pItem = item;
    onSetItem();
}

juce::String ItemInfoBase::oneLine (const juce::String& text)
{
    juce::String line;
    bool gap = false;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c < 0x20 || c == 0x7f || c == 0x2028 || c == 0x2029)
        {
            gap = true;
            continue;
        }
        // A run of control characters becomes one blank, written only when the next ordinary
        // character arrives. "Intro", CR, LF, tab, "Solo" thus gives "Intro Solo". No blank is
        // added at the start or beside an existing one, and ordinary double blanks stay as they
        // are.
        if (gap && line.isNotEmpty() && ! line.endsWithChar (' ') && c != ' ')
            line << ' ';
        gap = false;
        line << c;
    }
    return line.trim();
}

juce::String ItemInfoBase::getUserName()
{
    return Riffolo::DialogManager::getOnlineUserName();
}

void ItemInfoBase::stampAuthor (juce::XmlElement* xml)
{
    const auto user = getUserName();
    // Another author's name is never replaced.
    if (xml != nullptr && user.isNotEmpty() && xml->getStringAttribute ("Author").isEmpty())
        xml->setAttribute ("Author", user);
}

void ItemInfoBase::signUpload (juce::XmlElement* xml)
{
    const auto user = getUserName();
    // Unlike stampAuthor, this also replaces a name that is already set.
    if (xml != nullptr && user.isNotEmpty())
        xml->setAttribute ("Author", user);
}

// --- ItemInfoDisplayBase --------------------------------------------------------------------------

bool ItemInfoDisplayBase::writeAttribute (juce::TextEditor& editor, const juce::String& attribute)
{
    auto* item = getItem();
    auto* xml = item != nullptr ? item->GetXml() : nullptr;
    if (xml == nullptr)
        return false;
    // A one-line field shows a stored value of several lines flattened: left alone, it keeps them.
    const auto text = editor.getText();
    const auto stored = xml->getStringAttribute (attribute);
    // A stored "A", line break, "B" shows as "A B" and counts as unchanged. Once the user makes it
    // "A B C", the edited line replaces the whole value and the break is gone.
    if (text == stored || (! editor.isMultiLine() && text == oneLine (stored)))
        return false;
    xml->setAttribute (attribute, text);
    return true;
}

// Judges the pane's own item by four attributes only: one filled field among them makes it not
// blank, while other attributes do not count. Missing XML counts as blank.
bool ItemInfoDisplayBase::isCurrentInformationAlmostBlank (CRFItemData*) const
{
    auto* item = getItem();
    const auto* xml = item != nullptr ? item->GetXml() : nullptr;
    if (xml == nullptr)
        return true;
    for (auto attribute : { "Artist", "Guitarist", "Album", "Composer" })
        if (xml->getStringAttribute (attribute).isNotEmpty())
            return false;
    return true;
}

// Falls back step by step. The pane's own item serves for plain editing, when it has song
// information, or when no song or ID is available. Otherwise the library is asked for the song's
// original ID first and then for the player's song ID; only that last lookup can turn a non-null
// own item into a null result.
CRFItemData* ItemInfoDisplayBase::getTargetItemData() const
{
    auto* own = getItem();
    if (getAction() == kActionInfo || ! isCurrentInformationAlmostBlank (own))
        return own;

    auto* player = CRFAudioPlayerManager::GetInstance();
    const auto song = player != nullptr ? player->GetSong() : nullptr;
    if (song == nullptr || m_pLibraryManager == nullptr)
        return own;
    const auto originalId = song->GetOriginalID();
    if (originalId.isNull())
        return own;
    if (auto* item = m_pLibraryManager->GetItem (originalId, CRFLibUtilities::kTypeMusic, nullptr, true))
        return item;
    const auto songId = player->GetSongID();
    if (songId.isNull())
        return own;
    return m_pLibraryManager->GetItem (songId, CRFLibUtilities::kTypeMusic, nullptr, true);
}

void ItemInfoDisplayBase::refreshEditor (juce::TextEditor& editor, const juce::String& attribute, CRFItemData* item)
{
    const auto* xml = item != nullptr ? item->GetXml() : nullptr;
    const auto text = xml != nullptr ? xml->getStringAttribute (attribute) : juce::String();
    // A null item empties the editor. No notification is sent, so filling a field does not look
    // like typing to its listeners.
    editor.setText (editor.isMultiLine() ? text : oneLine (text), juce::dontSendNotification);
    // A long value shows from its start.
    if (! editor.isMultiLine())
        editor.setCaretPosition (0);
}
