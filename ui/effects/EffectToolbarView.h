#pragma once

#include "ui/effects/EffectModelSelector.h"
#include "ui/effects/ToolbarView.h"

namespace Riffolo
{
// The toolbar of the guitar effect programs. Message thread only.
class EffectToolbarView : public ToolbarView
{
public:
    EffectToolbarView() = default;
    ~EffectToolbarView() override;

    void initialize() override;
    void resized() override;

    ProgramSelector* createProgramSelector() override { return new EffectProgramSelector(); }
    void setProgram (CRFItemData* item) override;
    CRFItemData* getProgram() override;
    CRFItemData* getProgramWithoutNewID() override;
    juce::Uuid getProgramOriginalID() override;
    CRFItemData* getData() override;
    juce::String getType() override { return "Effect"; }
    bool compareType (CRFItemData* item) override;
    void programPower() override;
    void updatePower() override;
    bool isEdited() override { return true; }
    bool isInterested (const tagRFSeqData* marker) override;
    void addSeqData (CRFItemData* item) override;

    EffectModelSelector* GetModelSelector() const { return m_pModelSelector.get(); }

private:
    std::unique_ptr<EffectModelSelector> m_pModelSelector;
};
} // namespace Riffolo
