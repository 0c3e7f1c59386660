#pragma once

#include "ui/effects/ProgramToolbarView.h"

namespace Riffolo
{
// The toolbar of the part-extraction programs: which program is current, its type, the power
// switch of part extraction and the program-change point it sets on the song. The buttons work
// only while a song is loaded. Message thread only.
class PSRToolbarView : public ProgramToolbarView
{
public:
    PSRToolbarView() : ProgramToolbarView (&tagRFSeqData::VuskID) {}
    ~PSRToolbarView() override = default;

    ProgramSelector* createProgramSelector() override { return new PSRProgramSelector(); }
    void setProgram (CRFItemData* item) override;
    CRFItemData* getProgram() override;
    CRFItemData* getProgramWithoutNewID() override;
    CRFItemData* getData() override;
    juce::String getType() override { return "PSR"; }
    bool compareType (CRFItemData* item) override;
    void programPower() override;
    void updatePower() override;

    void update() override;
};
} // namespace Riffolo
