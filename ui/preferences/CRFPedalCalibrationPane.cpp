/*
 * Walks the user through four steps, gathers the pedal's raw readings at both ends and hands a
 * trimmed range to the audio device manager. initialize must run before the pane is shown: it
 * creates the children, registers both listeners and sets the size, which lays everything out. The
 * buttons move between steps through SetStep, RefreshStep writes the matching texts, and readings
 * are kept only in the two middle steps. Close brings the other panes back and asks the owner to
 * delete this one later.
 */
#include "ui/preferences/CRFPedalCalibrationPane.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "engine/CRFAudioDeviceManager.h"
#include "ui/preferences/CRFPedalSettingsPane.h"
#include "ui/preferences/PreferencesHost.h"
#include "ui/toolkit/ToolkitHost.h"
#include "ui/toolkit/RFPicture.h"

// Indexed by step, like the text tables in RefreshStep; paint picks the picture by m_iStep.
const char* const CRFPedalCalibrationPane::sm_asImageStepNames[kNumSteps] { "CalibrationStep1", "CalibrationStep2",
                                                                             "CalibrationStep3", "CalibrationStep4" };

CRFPedalCalibrationPane::CRFPedalCalibrationPane() : m_pAudioDeviceManager (CRFAudioDeviceManager::GetInstance())
{
    setName ("RFPedalCalibrationPane");
    setLookAndFeel (&m_LookAndFeel);
}

CRFPedalCalibrationPane::~CRFPedalCalibrationPane()
{
    // m_bListening is set only once initialize has registered both listeners, so a pane that was
    // never initialized removes nothing.
    if (m_pAudioDeviceManager != nullptr && m_bListening)
        m_pAudioDeviceManager->RemoveListener (this);
    if (auto* host = ToolkitHost::Get(); host != nullptr && m_bListening)
        host->RemoveGuiManagerListener (this);
    uninitialize();
    // The look and feel is a member and dies before the Component base does, so it has to be
    // detached first.
    setLookAndFeel (nullptr);
}

void CRFPedalCalibrationPane::initialize (const juce::Uuid&)
{
    m_pNote = std::make_unique<CRFLabel> ("LabelNote", juce::String());
    m_pNote->setFont (juce::Font (14.0f, juce::Font::plain));
    m_pNote->setJustificationType (juce::Justification::topLeft);
    m_pNote->setEditable (false, false, false);
    m_pNote->setColour (juce::Label::textColourId, juce::Colour (Riffolo::TextColour));
    m_pNote->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    m_pNote->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    m_pNote->setMinimumHorizontalScale (1.0f);
    addAndMakeVisible (*m_pNote);

    auto makeButton = [this] (const char* name) {
        auto button = std::make_unique<CRFTextButton> (name);
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (Riffolo::LightButtonColour));
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (Riffolo::LightButtonOnColour));
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (Riffolo::TextColour));
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (Riffolo::LightButtonTextColour));
        button->addListener (this);
        addAndMakeVisible (*button);
        return button;
    };
    m_pNextOK = makeButton ("ButtonNextOK");
    m_pCancelRedo = makeButton ("ButtonCancelRedo");
    m_pClose = makeButton ("ButtonClose");
    m_pClose->SetImage (Riffolo::Picture::Load ("CommonButtonClose"), 1);
    m_pClose->setConnectedEdges (15);
    // The close button leaves the keyboard focus with the pane, whose keyPressed handles the
    // closing keys.
    m_pClose->setWantsKeyboardFocus (false);
    m_pClose->setMouseClickGrabsKeyboardFocus (false);
    setWantsKeyboardFocus (true);

    m_imgBackground = Riffolo::Picture::Load ("BackgroundCalibration");
    for (int i = 0; i < kNumSteps; ++i)
        m_aimgSteps[i] = Riffolo::Picture::Load (sm_asImageStepNames[i]);

    auto* host = ToolkitHost::Get();
    if (host != nullptr)
        host->EnableMenuBar (false);
    m_bInitialized = true;
    if (m_pAudioDeviceManager != nullptr)
        m_pAudioDeviceManager->AddListener (this);
    if (host != nullptr)
        host->AddGuiManagerListener (this);
    m_bListening = true;
    // The size comes last: setSize leads to resized, which dereferences the note and the three
    // buttons created above.
    if (m_imgBackground.isValid())
        setSize (Riffolo::Picture::Width (m_imgBackground), Riffolo::Picture::Height (m_imgBackground));
    else
        setSize (396, 300);
}

void CRFPedalCalibrationPane::uninitialize()
{
    // The flag lets this be called by hand and again from the destructor while the menu bar is
    // switched back on just once.
    if (! m_bInitialized)
        return;
    m_bInitialized = false;
    for (auto& image : m_aimgSteps)
        image = juce::Image();
    if (auto* host = ToolkitHost::Get())
        host->EnableMenuBar (true);
}

void CRFPedalCalibrationPane::paint (juce::Graphics& g)
{
    if (m_imgBackground.isValid())
        Riffolo::Picture::Draw (g, m_imgBackground, 0, 0);
    else
        g.fillAll (juce::Colour (Riffolo::BackgroundColour));
    if (m_iStep >= 0 && m_iStep < kNumSteps && m_aimgSteps[m_iStep].isValid())
        Riffolo::Picture::Draw (g, m_aimgSteps[m_iStep], 90, 70);
}

void CRFPedalCalibrationPane::resized()
{
    const int w = getWidth(), h = getHeight();
    // At the fallback width of 396 this is 271, so the note starts at x = 198 - 135 + 1 = 64 and
    // is 277 wide.
    const int p = proportionOfWidth (0.6831f);
    // The note starts below the step picture; it is taller than the pane and never squeezed.
    m_pNote->setBounds (w / 2 - p / 2 + 1, h - 143, proportionOfWidth (0.7f), 319);
    m_pNextOK->setBounds (262, 265, 78, 23);
    m_pCancelRedo->setBounds (182, 265, 78, 23);
    m_pClose->setTopLeftPosition (15, 5);
    RefreshStep();
}

void CRFPedalCalibrationPane::ResetReadings()
{
    // The flags, not the start values, tell whether a reading exists: 255 and 0 lie far enough
    // apart to pass the distance test in IsCalibrationValid.
    m_bMinimumRecorded = false;
    m_bMaximumRecorded = false;
    m_iMinimum = 255;
    m_iMaximum = 0;
}

bool CRFPedalCalibrationPane::IsCalibrationValid() const
{
    // The distance must exceed 10. At exactly 10, say 50 and 60, moving each end inward by 5 would
    // put both at 55 and leave no range; at 11 one unit remains. The absolute value admits a pedal
    // that counts backwards.
    return m_bMinimumRecorded && m_bMaximumRecorded && std::abs (m_iMaximum - m_iMinimum) > 2 * kMargin;
}

void CRFPedalCalibrationPane::SetStep (int step)
{
    if (step < 0 || step >= kNumSteps)
        return;
    m_iStep = step;
    if (step == 0)
        ResetReadings();
    else if (step == 3 && IsCalibrationValid() && m_pAudioDeviceManager != nullptr)
    {
        const int minimum = m_iMinimum, maximum = m_iMaximum;
        // Readings of 20 at the minimum and 200 at the maximum give true and the ends 25 and 195;
        // a reversed pedal with 200 and 20 gives false and the ends 195 and 25.
        const bool polarity = minimum < maximum;
        m_pAudioDeviceManager->SetExPedalCalibrationPolarity (polarity);
        // Both ends move inward by the margin, whichever way the pedal turns.
        m_pAudioDeviceManager->SetExPedalCalibrationMinValue (polarity ? minimum + kMargin : minimum - kMargin);
        m_pAudioDeviceManager->SetExPedalCalibrationMaxValue (polarity ? maximum - kMargin : maximum + kMargin);
    }
    RequireRepaint();
    RequireRefresh (0);
}

void CRFPedalCalibrationPane::RefreshStep()
{
    static const char* const notes[kNumSteps] { "Calibration_Message_Step1_BeforeStarting",
                                                 "Calibration_Message_Step2_SetMaxValue",
                                                 "Calibration_Message_Step3_SetMinValue", nullptr };
    static const char* const next[kNumSteps] { "Common_Action_Start", "Common_Action_Next", "Common_Action_Next",
                                                "Common_Action_Quit" };
    if (m_pNote == nullptr)
        return;
    // Repeating the reset on each refresh loses nothing, because readings are stored only in steps
    // 1 and 2.
    if (m_iStep == 0)
        ResetReadings();
    // The last step has a null entry in the table: its text depends on whether the recorded pair
    // is valid.
    const char* note = notes[m_iStep] != nullptr ? notes[m_iStep]
                       : IsCalibrationValid()     ? "Calibration_Message_Step4_Completed"
                                                  : "Calibration_Message_Step4_Error";
    m_pNote->setText (Riffolo::PrefsText (note), false);
    m_pNextOK->setButtonText (Riffolo::PrefsText (next[m_iStep]));
    m_pCancelRedo->setButtonText (Riffolo::PrefsText (m_iStep == 0 ? "Common_Action_Cancel" : "Common_Action_Retry"));
    repaint();
}

void CRFPedalCalibrationPane::OnRFAudioDeviceExPedalChanged (CRFAudioDeviceManager*, int, unsigned int rawValue)
{
    // The interface's or the MIDI thread: store only.
    if (m_iStep == 1)
    {
        // The value is stored before its flag, so whoever sees the flag set also finds a reading
        // behind it. Each reading overwrites the one before, so the last one to arrive in the step
        // counts.
        m_iMaximum = (int) rawValue;
        m_bMaximumRecorded = true;
    }
    else if (m_iStep == 2)
    {
        m_iMinimum = (int) rawValue;
        m_bMinimumRecorded = true;
    }
}

void CRFPedalCalibrationPane::buttonClicked (juce::Button* button)
{
    if (button == m_pNextOK.get())
    {
        // Step 3 is left by closing, so m_iStep + 1 is at most 3 below.
        if (m_iStep == 3)
            Close();
        else
            SetStep (m_iStep + 1);
    }
    else if (button == m_pCancelRedo.get())
    {
        // From step 1 on this button means retry: going back to step 0 drops both readings, so an
        // old end is not paired with a new one.
        if (m_iStep == 0)
            Close();
        else
            SetStep (0);
    }
    else if (button == m_pClose.get())
        Close();
}

bool CRFPedalCalibrationPane::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey
        || ((key.getKeyCode() == 'w' || key.getKeyCode() == 'W') && key.getModifiers().isCommandDown()))
        Close();
    // The key is passed on even after closing; the pane still exists here because Close only posts
    // its deletion.
    return false;
}

void CRFPedalCalibrationPane::Close()
{
    if (auto* host = ToolkitHost::Get())
        host->ShowPanesAfterModalWindow();
    // The owner deletes this pane: after the click that closed it has been handled.
    if (m_pOwner != nullptr)
        juce::MessageManager::callAsync ([owner = juce::Component::SafePointer<CRFPedalSettingsPane> (m_pOwner)] {
            // The owner may be gone by the time this message runs. If Close was called twice, the
            // second ExitModal finds null pointers and does nothing.
            if (owner != nullptr)
                owner->ExitModal();
        });
}
