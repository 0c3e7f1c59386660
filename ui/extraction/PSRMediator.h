#pragma once

#include "ui/extraction/PSRFacade.h"

#include <memory>

namespace juce
{
class Label;
}

namespace Riffolo
{
class PSRColleague;
class PSRMediatorImp;

// The centre of the part-extraction editor: colleagues report user actions here, the mediator
// decides which facade parameter changes, and every change coming back from the engine is pushed
// into the colleagues that show it. It also owns the geometry that ties the beam direction to
// the pictures on the stereo field. Message thread only; colleagues are not owned.
class PSRMediator : public PSRFacade::Delegate
{
public:
    struct RegistInfo
    {
        int slot;
        PSRColleague* colleague;
    };

    // Slot numbers of the colleague table.
    enum Module
    {
        kModuleReduceExtract = 0,
        kModuleEasyDirection = 1,
        kModulePictureL = 2,
        kModulePictureC = 3,
        kModulePictureR = 4,
        kModuleFreePicture = 5,
        kModuleLandRPictureL = 6,
        kModuleLandRPictureR = 7,
        kModuleLandRSwitchPicture = 8,
        kModuleInstrumentL = 9,
        kModuleInstrumentC = 10,
        kModuleInstrumentR = 11,
        kModuleLandRSelector = 12,
        kModuleInstrumentSingle = 13,
        kModuleInstrumentLandRL = 14,
        kModuleInstrumentLandRR = 15,
        kModuleEasyEqLo = 16,
        kModuleEasyEqHi = 17,
        kModuleRightSpeakerLo = 18,
        kModuleRightSpeakerHi = 19,
        kModuleLeftSpeakerLo = 20,
        kModuleLeftSpeakerHi = 21,
        kModuleAreaSelector = 22,
        kModuleDetailEqLo = 23,
        kModuleDetailEqHi = 24,
        kModuleDetailDirection = 25,
        kModuleDetailWidth = 26,
        kModuleDetailGain = 27,
        kModuleDetailLoHiBoost = 28,
        kModulePageSwitch = 30,
        kModuleLandRBar = 31,
        kModuleInsttypeSelector = 32,
        kModulePositionArea = 33,
        kNumModules = 34
    };

    enum DirectionType
    {
        kDirectionL = 0,
        kDirectionC = 1,
        kDirectionR = 2,
        kDirectionLandR = 3
    };

    PSRMediator();
    ~PSRMediator() override;

    void registerColleagues (const RegistInfo* rows, int count);
    void initialize();
    void setParameterFrom (PSRColleague* colleague, int parameter, double value);

    void valueChanged (int id, double value) override;
    void programChanged() override;

    void addLabelComponent (juce::Label* label);
    void removeLabelComponent (juce::Label* label);

private:
    std::unique_ptr<PSRMediatorImp> m_pImp;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PSRMediator)
};
} // namespace Riffolo
