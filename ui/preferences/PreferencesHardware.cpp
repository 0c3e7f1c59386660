/*
 * Pairs the framework's audio device selector with knobs for microphone level and echo and a mute
 * toggle. The constructor runs initialize(), which builds the controls, ties them to effect
 * parameters when there is an effect manager, and sizes the pane from the selector's preferred
 * height. From then on a change broadcast from the device manager saves the device state, and a
 * new selector height resizes the pane and makes its parent lay out again. Either manager may be
 * null, and the pane then leaves out what depends on it.
 */
#include "ui/preferences/PreferencesHardware.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "engine/CRFAudioDeviceManager.h"
#include "engine/CRFEffectManager.h"
#include "ui/preferences/PreferencesHost.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

PreferencesHardware::PreferencesHardware()
    : m_pAudioDeviceManager (CRFAudioDeviceManager::GetInstance()), m_pEffectManager (CRFEffectManager::GetInstance())
{
    setName ("RFPreferencesHardwarePane");
    initialize();
}

PreferencesHardware::~PreferencesHardware()
{
    // m_pDeviceManager is non-null exactly when initialize() registered this pane, so the test
    // also says whether there is anything to undo. Without the removal the manager would keep a
    // pointer to a destroyed listener.
    if (m_pDeviceManager != nullptr)
        m_pDeviceManager->removeChangeListener (this);
}

void PreferencesHardware::initialize()
{
    // With no device manager there is no selector; selectorHeight() is then 0 and the controls
    // below move up.
    m_pDeviceManager = m_pAudioDeviceManager != nullptr ? m_pAudioDeviceManager->GetDeviceManager() : nullptr;
    if (m_pDeviceManager != nullptr)
    {
        m_pSelector = std::make_unique<AudioDeviceSelector> (*m_pDeviceManager, 0, 2, 0, 2, true, false, false, false);
        m_pSelector->setColour (juce::Label::textColourId, juce::Colour (Riffolo::AnnotationColour));
        addAndMakeVisible (*m_pSelector);
        m_pDeviceManager->addChangeListener (this);
        m_pSelector->SetListener (this);
    }

    auto makeLabel = [this] (const char* key) {
        auto label = std::make_unique<CRFLabel> (juce::String(), Riffolo::PrefsText (key));
        label->setFont (FontManager::preferences());
        label->setEditable (false, false, false);
        label->setColour (juce::Label::textColourId, juce::Colour (Riffolo::TextColour));
        label->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (*label);
        return label;
    };
    m_pMicLevelLabel = makeLabel ("MicLevel");
    m_pEchoLabel = makeLabel ("MicEcho");

    // The same knob as the pedal settings' and effect panels', and its focus in the accent colour.
    const auto strip = Riffolo::Picture::Load ("Knob");
    auto makeKnob = [this, &strip] {
        auto knob = std::make_unique<CRFKnob> (juce::String(), strip, kKnobFrames);
        knob->m_cFocusColour = juce::Colour (Riffolo::SelectedColour);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob->setVelocityBasedMode (false);
        // Plain drags follow the distance moved; holding Ctrl, Alt or Command switches to velocity
        // mode with these parameters.
        knob->setVelocityModeParameters (2.0, 3, 0.0, true, juce::ModifierKeys::ctrlAltCommandModifiers);
        knob->setColour (juce::Slider::backgroundColourId, juce::Colours::black);
        knob->SetTooltipOffset (10, 0);
        addAndMakeVisible (*knob);
        return knob;
    };
    m_pMicLevel = makeKnob();
    m_pEcho = makeKnob();

    // Ticked mutes the microphone channel; the label says so.
    m_pMicToggle = std::make_unique<CRFToggleButton>();
    m_pMicToggle->setName ("ButtonShowHints");
    m_pMicToggle->setExplicitFocusOrder (8);
    m_pMicToggle->setButtonText (Riffolo::PrefsText ("MicOnOff"));
    m_pMicToggle->setColour (juce::ToggleButton::textColourId, juce::Colour (Riffolo::TextColour));
    addAndMakeVisible (*m_pMicToggle);

    // Each knob resets to its own parameter's default.
    if (m_pEffectManager != nullptr)
    {
        using Riffolo::ParameterAttachment;
        using Riffolo::ParameterHandle;
        // The attachments are declared after the controls in the class, so they are destroyed
        // before the knobs and the toggle they were given.
        m_pMicLevelParam = std::make_unique<ParameterAttachment> (*m_pMicLevel, ParameterHandle (*m_pEffectManager, kMixerChain, kMicLevelParam, kMicRow),
                                                                  ParameterAttachment::Options { ParameterAttachment::Range::kFineLevel });
        m_pEchoParam = std::make_unique<ParameterAttachment> (*m_pEcho, ParameterHandle (*m_pEffectManager, kEchoChain, kEchoParam));
        m_pMicMuteParam = std::make_unique<ParameterAttachment> (*m_pMicToggle, ParameterHandle (*m_pEffectManager, kMixerChain, kMicMuteParam, kMicRow));
        m_pMicLevelParam->applyRange();
        m_pEchoParam->applyRange();
    }
    else
    {
        // Without an engine both knobs turn from 0 to 1 and reset to 0.
        m_pMicLevel->setRange (0.0, 1.0, 0.0001);
        m_pEcho->setRange (0.0, 1.0, 0.0);
        for (auto* knob : { m_pMicLevel.get(), m_pEcho.get() })
            knob->setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
    }

    update();
    // resized() uses the knobs, toggle and labels without null checks, so the size is set once
    // they all exist. The 110 below the selector holds them: the knob captions end at h + 35 + 35
    // + 24 = h + 94, which leaves 16 free.
    setSize (getWidth(), selectorHeight() + 110);
}

int PreferencesHardware::selectorHeight() const { return m_pSelector != nullptr ? m_pSelector->getPreferredHeight() : 0; }

void PreferencesHardware::update()
{
    // The three attachments are created together and only with an effect manager, so this one test
    // covers them.
    if (m_pEffectManager == nullptr)
        return;
    m_pMicLevelParam->show();
    m_pEchoParam->show();
    m_pMicMuteParam->show();
}

void PreferencesHardware::resized()
{
    const int h = selectorHeight();
    const int pw = proportionOfWidth (0.7f);
    if (m_pSelector != nullptr)
        m_pSelector->setBounds (getWidth() / 2 - pw / 2, 7, pw, h);
    m_pMicLevel->setBounds (330, h + 35, 40, 40);
    m_pEcho->setBounds (405, h + 35, 40, 40);
    m_pMicToggle->setBounds (170, h + 45, 150, 24);
    // Each caption is 60 wide against the knob's 40 and starts 10 further left, so the two share a
    // centre, at 350 and at 425.
    m_pMicLevelLabel->setBounds (320, m_pMicLevel->getY() + 35, 60, 24);
    m_pEchoLabel->setBounds (395, m_pEcho->getY() + 35, 60, 24);
}

void PreferencesHardware::paint (juce::Graphics& g)
{
    const int h = selectorHeight();
    const float right = (float) (15 + getWidth() - 30);
    g.setColour (juce::Colour (Riffolo::GrooveLightColour));
    g.drawHorizontalLine (h + 19, 15.0f, right);
    g.setColour (juce::Colour (Riffolo::GrooveMiddleColour));
    g.drawHorizontalLine (h + 18, 15.0f, right);
    g.setColour (juce::Colour (Riffolo::GrooveDarkColour));
    g.drawHorizontalLine (h + 17, 15.0f, right);
}

void PreferencesHardware::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The device as it now runs is what the next start opens.
    if (m_pAudioDeviceManager != nullptr)
        m_pAudioDeviceManager->SaveState();
}

void PreferencesHardware::audioDeviceSelectorSizeChanged (AudioDeviceSelector*)
{
    // setSize() lays out by itself only when the size really changes, so resized() is called as
    // well for a selector that kept its height. The parent comes last because it has to see the
    // new height.
    setSize (getWidth(), selectorHeight() + 110);
    resized();
    repaint();
    if (auto* parent = dynamic_cast<Riffolo::PreferencesPaneParent*> (m_pParent))
        parent->refresh();
}
