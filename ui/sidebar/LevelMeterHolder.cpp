/*
 * Runs a header meter group: a knob tied to a mixer channel's volume beside meters fed from the
 * mixer's peaks. Subclasses choose the channel, label and number of meters through virtual
 * methods, and initialize uses these to build the children, size the group and register for
 * events. After that guiIdle100 moves the meters, while refresh and knobModeChanged bring the knob
 * up to date. A song change only raises an atomic flag, which the next tick takes.
 */
#include "ui/sidebar/LevelMeterHolder.h"

#include "audio/player/CRFAudioPlayerManager.h"
#include "engine/CRFEffectManager.h"
#include "ui/core/GuiManager.h"
#include "ui/sidebar/SidebarStyles.h"
#include "ui/sidebar/ToolEffects.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
// Without a GUI manager the knobs use vertical dragging.
int KnobModeStyle()
{
    auto* views = GuiManager::GetInstance();
    return views != nullptr ? views->getKnobMode (true) : (int) juce::Slider::RotaryVerticalDrag;
}

LevelMeterHolderBase::LevelMeterHolderBase (CRFEffectManager* effects)
    : juce::Component (juce::String()),
      m_pEffectManager (Riffolo::ToolEffects (effects))
{
}

LevelMeterHolderBase::~LevelMeterHolderBase() = default;

// This cannot be part of the constructor, because it calls pure virtual methods that exist only
// once the subclass is built.
void LevelMeterHolderBase::initialize()
{
    const auto off = Picture::Load ("LevelMeterOff");
    const auto on = Picture::Load ("LevelMeterOn");
    // The owned array deletes the meters; the component only shows them.
    for (int i = 0; i < getNumMeters(); ++i)
        addAndMakeVisible (m_apMeters.add (new SegmentedLevelMeter (off, on, kNumSegments)));

    m_pKnob = std::make_unique<CRFKnob>();
    m_pKnob->SetImage (Picture::Load ("KnobHeaderLevel"), kKnobFrames);
    m_pKnob->setSize (30, 30);
    m_pLevel = std::make_unique<ParameterAttachment> (
        *m_pKnob,
        ParameterHandle (effects(), CRFEffectManager::kUnit5chMixer, CRFEffectManager::MixerParam (getMixerChannel(), CMixerVstBase::kVolume)),
        ParameterAttachment::Options { ParameterAttachment::Range::kFineLevel });
    m_pLevel->applyRange();
    m_pKnob->m_bDragGuide = true;
    m_pKnob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
    m_pKnob->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    m_pKnob->setWantsKeyboardFocus (false);
    addAndMakeVisible (*m_pKnob);

    m_imgBack = Picture::Load ("LevelMeterBack");
    m_imgLabel = Picture::Load (getImageLabelName());
    // The knob and meters must exist by now, as setSize leads to resized. The 27 covers the 8
    // pixels between knob and well and leaves 19 to the right of the well.
    setSize (Picture::Width (m_imgLabel) + m_pKnob->getWidth() + Picture::Width (m_imgBack) + 27, kHeight);

    showKnob();
    m_listening.add (CRFAudioPlayerManager::GetInstance(), this);
    m_registration.Register (this);
}

void LevelMeterHolderBase::showKnob()
{
    m_pKnob->setSliderStyle ((juce::Slider::SliderStyle) KnobModeStyle());
    // Sent on, so that the tooltip follows a value that changed.
    m_pKnob->setValue (m_pLevel->handle().value(), true, true);
}

void LevelMeterHolderBase::refresh()
{
    showKnob();
    repaint();
    resized();
}

void LevelMeterHolderBase::knobModeChanged()
{
    showKnob();
}

void LevelMeterHolderBase::paint (juce::Graphics& g)
{
    const int h = getHeight();
    Picture::Draw (g, m_imgLabel, 0, (h - Picture::Height (m_imgLabel)) / 2);
    Picture::Draw (g, m_imgBack, Picture::Width (m_imgLabel) + 30 + 8, (h - Picture::Height (m_imgBack)) / 2);
}

void LevelMeterHolderBase::resized()
{
    if (m_pKnob == nullptr)
        return;
    const int h = getHeight();
    const int labelWidth = Picture::Width (m_imgLabel);
    m_pKnob->setTopLeftPosition (labelWidth + 4, (h - m_pKnob->getHeight()) / 2);
    if (m_apMeters.isEmpty())
        return;
    const int meterHeight = m_apMeters[0]->getHeight();
    // The rows are centred as a block with 3 spare pixels. For meters 5 high in a height of 40, t
    // is 13, the first row starts at 14 and the second at 21. Meters after the first share one row
    // position, so this layout suits two.
    const int t = (h - m_apMeters.size() * meterHeight - 3) / 2;
    // With the 30 pixel knob this is 3 pixels inside the left edge of the well that paint draws.
    const int x = labelWidth + m_pKnob->getWidth() + 11;
    for (int i = 0; i < m_apMeters.size(); ++i)
        m_apMeters[i]->setTopLeftPosition (x, i == 0 ? t + 1 : t + meterHeight + 3);
}

void LevelMeterHolderBase::guiIdle100()
{
    // The exchange reads and clears the flag in one step, so a song change that arrives during the
    // reset is kept for the next tick. Resetting comes first so that the new peaks are not wiped.
    if (m_bResetPending.exchange (false))
        for (auto* meter : m_apMeters)
            meter->reset();
    const auto values = getValues();
    // The shorter of the two lists sets the limit, so a subclass whose counts differ does not read
    // past the end.
    for (int i = 0; i < m_apMeters.size() && i < values.size(); ++i)
        m_apMeters[i]->setValue (values[i]);
}

juce::Array<double> LevelMeterHolderBase::readMeters (int channel)
{
    juce::Array<double> values;
    for (int side : { 0, 1 })
        values.add (effects().GetDspValue (CRFEffectManager::kUnit5chMixer, CRFEffectManager::MixerPeak (channel, side), -1));
    return values;
}
} // namespace Riffolo
