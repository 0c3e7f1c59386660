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

    // Pictures 1 to 6 in creation order (1 based as on the panel).
    PSRInstrumentSelector& getPicture (int number) noexcept { return *m_apPictures[(size_t) (number - 1)]; }
    MovableField& getMovableField() noexcept { return *m_pField; }
    ReduceExtractSelector& getReduceExtract() noexcept { return *m_pReduceExtract; }
    PositionArea& getPositionArea() noexcept { return *m_pArea; }
    ToggledContainer& getToggledContainer() noexcept { return *m_pToggle; }
    PSRDetailParameterView& getDetailView() noexcept { return *m_pDetail; }
    PSREasyParameterView& getEasyView() noexcept { return *m_pEasy; }
    PSRInstrumentSelectView& getInstrumentSelectView() noexcept { return *m_pSelectView; }
    InsttypeSelector& getTypeStrip() noexcept;
    DummySliderV& getSpeakerSlider (int index) noexcept { return *m_apSpeakerSliders[(size_t) index]; }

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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TestComponent)
};
} // namespace Riffolo
