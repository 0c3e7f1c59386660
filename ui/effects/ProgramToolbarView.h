#pragma once

#include "audio/player/tagRFSeqData.h"
#include "ui/effects/ToolbarView.h"

namespace Riffolo
{
// A toolbar of one kind of program: the song entries it cares for are the ones that name a program
// of its kind, and the entry it sets names the program in that place. Message thread only.
class ProgramToolbarView : public ToolbarView
{
public:
    // The place in a song entry that holds this kind's program.
    explicit ProgramToolbarView (juce::Uuid tagRFSeqData::*programID) : m_programID (programID) {}

    juce::Uuid getProgramOriginalID() override;
    bool isEdited() override { return true; }
    bool isInterested (const tagRFSeqData* marker) override;
    void addSeqData (CRFItemData* item) override;

private:
    juce::Uuid tagRFSeqData::*m_programID;
};
} // namespace Riffolo
