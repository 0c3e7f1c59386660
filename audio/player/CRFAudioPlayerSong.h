#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// What the song player needs of a library song item: its file, its ids and the attributes it reads
// ("EndOffset", "PitchChange", "TempoChange") and writes back ("PitchChange", "TempoChange",
// "StartTime", "EndTime") and its marker list. The library implements it over its items; the player holds a shared
// reference for as long as it uses the song. Any thread; the implementation guards its item.
class CRFAudioPlayerSong
{
public:
    virtual ~CRFAudioPlayerSong() = default;

    virtual juce::String GetPath() const = 0;
    virtual juce::Uuid GetID() const = 0;
    virtual juce::Uuid GetOriginalID() const = 0;
    virtual juce::var GetAttribute (const juce::String& name) const = 0;
    virtual void SetAttribute (const juce::String& name, const juce::var& value) = 0;
    // A copy of the song's "Seq" marker element (null when it has none), and its replacement.
    virtual std::unique_ptr<juce::XmlElement> GetSeq() const { return nullptr; }
    virtual void ReplaceSeq (std::unique_ptr<juce::XmlElement>) {}
};
