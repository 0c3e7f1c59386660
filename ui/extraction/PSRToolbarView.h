#pragma once

#include "ui/effects/ToolbarView.h"

namespace Riffolo
{
// The toolbar of the part-extraction programs: which program is current, its type, the power
// switch of part extraction and the program-change point it sets on the song. The buttons work
// only while a song is loaded. Message thread only.
class PSRToolbarView : public ToolbarView
{
public:
    PSRToolbarView() = default;
    ~PSRToolbarView() override = default;

    ProgramSelector* createProgramSelector() override { return new PSRProgramSelector(); }
    void setProgram (CRFItemData* item) override;
    CRFItemData* getProgram() override;
    CRFItemData* getProgramWithoutNewID() override;
    juce::Uuid getProgramOriginalID() override;
    CRFItemData* getData() override;
    juce::String getType() override { return "PSR"; }
    bool compareType (CRFItemData* item) override;
    void programPower() override;
    void updatePower() override;
    bool isEdited() override { return true; }
    bool isInterested (const tagRFSeqData* marker) override;
    void addSeqData (CRFItemData* item) override;

    void update() override;
};
} // namespace Riffolo
