#pragma once

#include "library/CRFItemData.h"

// A song item ("Music"): an audio file with its metadata and its marker list ("Seq").
class CRFSongData : public CRFItemData
{
public:
    using CRFItemData::CRFItemData;

    static constexpr const char* kRhythmPatternsParent = "Rhythm Patterns";

    // The audio file's path. Preset rhythm songs hold a path relative to the preset folder; one
    // that would leave that folder ("..", a home or drive prefix) gives the empty text.
    juce::String GetPath() const;

    bool Verify() const override;

    // The "Seq" child; with create, an empty one is appended when missing.
    juce::XmlElement* GetSeq (bool create);
    // Replaces the "Seq" child by seq (taken over; may be null).
    void ReplaceSeq (juce::XmlElement* seq);
};
