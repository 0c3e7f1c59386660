#pragma once

#include "ui/extraction/PSRColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace Riffolo
{
class DummySliderV;
class InsttypeSelector;
class LandRBar;
class LandRSelector;
class LookAndFeelPSR;
class MovableField;
class PositionArea;
class PSRDetailParameterView;
class PSREasyParameterView;
class PSRInstrumentSelector;
class PSRInstrumentSelectView;
class ReduceExtractSelector;
class ToggledContainer;

// The part-extraction editor panel: the stereo field with its movable instrument pictures and
// L&R switch above, the lower panel (type strip or detail sliders) below. It builds every
// control, registers them with the mediator and makes the mediator the facade's delegate.
class TestComponent : public juce::Component, public PSRColleagueContainer
{
public:
    TestComponent();
    ~TestComponent() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void setMediator (PSRMediator* mediator) override;

private:
    std::unique_ptr<LookAndFeelPSR> m_pLookAndFeel;
    std::unique_ptr<PSREasyParameterView> m_pEasy;
    std::unique_ptr<PSRDetailParameterView> m_pDetail;
    std::unique_ptr<MovableField> m_pField;
    std::array<std::unique_ptr<DummySliderV>, 4> m_apSpeakerSliders;
    std::unique_ptr<ReduceExtractSelector> m_pReduceExtract;
    std::unique_ptr<LandRBar> m_pBar;
    std::unique_ptr<PSRInstrumentSelectView> m_pSelectView;
    std::unique_ptr<ToggledContainer> m_pToggle;
    std::unique_ptr<PositionArea> m_pArea;
    std::array<std::unique_ptr<PSRInstrumentSelector>, 6> m_apPictures;
    std::unique_ptr<LandRSelector> m_pLandR;
    PSRMediator* m_pMediator = nullptr;

    friend struct TestComponentTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TestComponent)
};
} // namespace Riffolo
