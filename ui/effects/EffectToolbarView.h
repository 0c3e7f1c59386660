/*
 * Declares the guitar effect variant of the program toolbar, which differs from its base class
 * through the overrides and an added model selector. The selector is created in initialize, not in
 * the constructor, so it is null until then.
 */
#pragma once

#include "ui/effects/EffectModelSelector.h"
#include "ui/effects/ProgramToolbarView.h"

namespace Riffolo
{
// The toolbar of the guitar effect programs. Message thread only.
class EffectToolbarView : public ProgramToolbarView
{
public:
    EffectToolbarView() : ProgramToolbarView (&tagRFSeqData::EffectID) {}
    ~EffectToolbarView() override;

    void initialize() override;
    void resized() override;

    // Returns a new object that this class keeps no pointer to.
    ProgramSelector* createProgramSelector() override { return new EffectProgramSelector(); }
    void setProgram (CRFItemData* item) override;
    CRFItemData* getProgram() override;
    CRFItemData* getProgramWithoutNewID() override;
    CRFItemData* getData() override;
    juce::String getType() override { return "Effect"; }
    bool compareType (CRFItemData* item) override;
    void programPower() override;
    void updatePower() override;

private:
    std::unique_ptr<EffectModelSelector> m_pModelSelector;
};
} // namespace Riffolo
