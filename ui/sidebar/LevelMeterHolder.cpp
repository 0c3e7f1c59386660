#include "ui/sidebar/LevelMeterHolder.h"

#include "audio/player/CRFAudioPlayerManager.h"
#include "engine/CRFEffectManager.h"
#include "ui/core/GuiManager.h"
#include "ui/sidebar/SidebarStyles.h"

namespace Riffolo
{
int KnobModeStyle()
{
    auto* views = GuiManager::GetInstance();
    return views != nullptr ? views->getKnobMode (true) : (int) juce::Slider::RotaryVerticalDrag;
}

LevelMeterHolderBase::LevelMeterHolderBase (CRFEffectManager* effects)
    : juce::Component (juce::String()),
      m_pEffectManager (effects != nullptr ? effects : CRFEffectManager::GetInstance())
{
    jassert (m_pEffectManager != nullptr);
}

LevelMeterHolderBase::~LevelMeterHolderBase()
{
    if (m_bPlayerListening)
        if (auto* player = CRFAudioPlayerManager::GetInstance())
            player->RemoveListener (this);
}

void LevelMeterHolderBase::initialize()
{
    const auto off = SidebarStyles::LoadFace ("LevelMeterOff");
    const auto on = SidebarStyles::LoadFace ("LevelMeterOn");
    for (int i = 0; i < getNumMeters(); ++i)
        addAndMakeVisible (m_apMeters.add (new SegmentedLevelMeter (off, on, kNumSegments)));

    m_pKnob = std::make_unique<CRFKnob>();
    m_pKnob->SetImage (SidebarStyles::LoadFace ("KnobHeaderLevel"), kKnobFrames);
    m_pKnob->setSize (30, 30);
    m_pKnob->setRange (0.0, 1.0, 0.0001);
    m_pKnob->m_bDragGuide = true;
    m_pKnob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
    m_pKnob->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    m_pKnob->setDoubleClickReturnValue (true, effects().GetInitValue (kMixer, getLevelParamIndex(), -1, -1),
                                        juce::ModifierKeys::altModifier);
    m_pKnob->setWantsKeyboardFocus (false);
    m_pKnob->addListener (this);
    addAndMakeVisible (*m_pKnob);

    m_imgBack = SidebarStyles::LoadFace ("LevelMeterBack");
    m_imgLabel = SidebarStyles::LoadFace (getImageLabelName());
    setSize (m_imgLabel.getWidth() + m_pKnob->getWidth() + m_imgBack.getWidth() + 27, kHeight);

    showKnob();
    if (auto* player = CRFAudioPlayerManager::GetInstance())
    {
        player->AddListener (this);
        m_bPlayerListening = true;
    }
    m_registration.Register (this);
}

void LevelMeterHolderBase::showKnob()
{
    m_pKnob->setSliderStyle ((juce::Slider::SliderStyle) KnobModeStyle());
    m_pKnob->setValue (effects().GetParameter (kMixer, getLevelParamIndex(), -1), true, true);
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
    g.drawImageAt (m_imgLabel, 0, (h - m_imgLabel.getHeight()) / 2);
    g.drawImageAt (m_imgBack, m_imgLabel.getWidth() + 30 + 8, (h - m_imgBack.getHeight()) / 2);
}

void LevelMeterHolderBase::resized()
{
    if (m_pKnob == nullptr)
        return;
    const int h = getHeight();
    const int labelWidth = m_imgLabel.getWidth();
    m_pKnob->setTopLeftPosition (labelWidth + 4, (h - m_pKnob->getHeight()) / 2);
    if (m_apMeters.isEmpty())
        return;
    const int meterHeight = m_apMeters[0]->getHeight();
    const int t = (h - m_apMeters.size() * meterHeight - 3) / 2;
    const int x = labelWidth + m_pKnob->getWidth() + 11;
    for (int i = 0; i < m_apMeters.size(); ++i)
        m_apMeters[i]->setTopLeftPosition (x, i == 0 ? t + 1 : t + meterHeight + 3);
}

void LevelMeterHolderBase::sliderValueChanged (juce::Slider* slider)
{
    if (slider != m_pKnob.get())
        return;
    effects().SetParameter (kMixer, getLevelParamIndex(), slider->getValue(), -1, true);
    m_pKnob->setTooltip (effects().GetParameterString (kMixer, getLevelParamIndex(), -1));
}

void LevelMeterHolderBase::guiIdle100()
{
    if (m_bResetPending.exchange (false))
        for (auto* meter : m_apMeters)
            meter->reset();
    const auto values = getValues();
    for (int i = 0; i < m_apMeters.size() && i < values.size(); ++i)
        m_apMeters[i]->setValue (values[i]);
}

juce::Array<double> LevelMeterHolderBase::readMeters (std::initializer_list<int> indices)
{
    juce::Array<double> values;
    for (int index : indices)
        values.add (effects().GetDspValue (kMixer, index, -1));
    return values;
}
} // namespace Riffolo
