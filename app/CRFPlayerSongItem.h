#pragma once

#include "audio/player/CRFAudioPlayerSong.h"

#include <memory>

class CRFItemData;

// A library song item as the song player sees it. The item is retained for as long as the player
// holds the song, so it outlives its removal from the library; every access to its element takes
// the library's provider lock (tree, then provider) while the library exists.
// Any thread.
class CRFPlayerSongItem : public CRFAudioPlayerSong
{
public:
    // Retains item; null for a null item or one that is not a song.
    static std::shared_ptr<CRFPlayerSongItem> Create (CRFItemData* item);
    ~CRFPlayerSongItem() override;

    juce::String GetPath() const override;
    juce::Uuid GetID() const override;
    juce::Uuid GetOriginalID() const override;
    juce::var GetAttribute (const juce::String& name) const override;
    void SetAttribute (const juce::String& name, const juce::var& value) override;
    std::unique_ptr<juce::XmlElement> GetSeq() const override;
    void ReplaceSeq (std::unique_ptr<juce::XmlElement> seq) override;

    // A copy of the item's element.
    std::unique_ptr<juce::XmlElement> CopyXml() const;
    // The item itself, for callers that hold the library's tree lock.
    CRFItemData* GetItem() const noexcept { return m_pItem; }

private:
    explicit CRFPlayerSongItem (CRFItemData* item);

    CRFItemData* const m_pItem;

    JUCE_DECLARE_NON_COPYABLE (CRFPlayerSongItem)
};
