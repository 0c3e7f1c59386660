/*
 * Shows and edits how two foot switches and an expression pedal are assigned, with the effect
 * manager holding the actual state. The constructor builds the children, registers the listeners
 * and sets the size last, which runs resized and then Refresh. Mouse, slider and button handlers
 * write to the effect manager, and Refresh reads everything back into the controls, so the
 * handlers hardly touch the display themselves. guiIdle100 animates the LEDs that depend on time
 * or on live values. Calibration runs in a modal pane that this one creates and deletes.
 */
#include "ui/preferences/CRFPedalSettingsPane.h"
#include "ui/preferences/PedalSettingsLayout.h"

#include "app/CRFKeyEventHandler.h"
#include "app/CRFUtilities.h"
#include "app/CommandManager.h"
#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "engine/CRFEffectManager.h"
#include "ui/preferences/CRFLookAndFeelPedal.h"
#include "ui/preferences/CRFPedalCalibrationPane.h"
#include "ui/preferences/PreferencesHost.h"
#include "ui/toolkit/CRFImageManager.h"
#include "ui/toolkit/CRFModalBasePane.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/ToolkitHost.h"
#include "ui/toolkit/RFPicture.h"

namespace
{
// Both constants index the program's modules and also name the unit in GetDspValue calls, so the
// two numberings have to agree.
constexpr int kModulation = 6;
constexpr int kDelay = 7;

// Yields a null image when there is no image manager; makeButton then sets no picture and
// placeStrip falls back to a fixed size.
juce::Image groupImage (int group, const char* name)
{
    auto* images = CRFImageManager::GetInstance();
    return images != nullptr ? images->GetImage (group, name) : juce::Image();
}
} // namespace

CRFPedalSettingsPane::CRFPedalSettingsPane (juce::Component* parent)
    : m_pEffectManager (CRFEffectManager::GetInstance()), m_pParent (parent)
{
    setName ("RFPedalSettingsPane");
    m_pLookAndFeel = std::make_unique<CRFLookAndFeelPedal>();
    // The counters and strips need values before initialize, which ends in a Refresh that reads
    // them. Zero means no flash is pending.
    for (auto& counter : m_aiLedCounter)
        counter = 0;
    for (auto& strip : m_aiWantedStrip)
        strip = kLedGreen;
    initialize();
}

CRFPedalSettingsPane::~CRFPedalSettingsPane()
{
    // The modal pane goes first, since the calibration pane inside it holds a pointer to this one.
    ExitModal();
    if (m_bListening)
    {
        if (m_pEffectManager != nullptr)
            m_pEffectManager->RemoveListener (this);
        if (auto* host = ToolkitHost::Get())
            host->RemoveGuiManagerListener (this);
    }
    if (auto* commands = CommandManager::GetInstance())
        removeKeyListener (commands->getCommandManager().getKeyMappings());
}

// Makes two kinds of label. Value labels display text in the menu font; the others are created
// empty as click areas and forward their mouse events to this pane, where mouseDown tells them
// apart by eventComponent. A null hint key leaves the hint unset.
std::unique_ptr<CRFLabel> CRFPedalSettingsPane::makeLabel (const char* name, bool valueLabel, const char* hintKey)
{
    auto label = std::make_unique<CRFLabel> (name, juce::String());
    label->setJustificationType (juce::Justification::centredLeft);
    label->setEditable (false, false, false);
    label->setColour (juce::Label::textColourId, juce::Colour (Riffolo::TextColour));
    label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    if (valueLabel)
        label->setFont (FontManager::pedalMenuLabel());
    else
        label->addMouseListener (this, false);
    if (hintKey != nullptr)
        label->SetHint (Riffolo::PrefsText (hintKey));
    addAndMakeVisible (*label);
    return label;
}

std::unique_ptr<CRFTextButton> CRFPedalSettingsPane::makeButton (const char* name, const juce::Image& strip, int rows,
                                                                 bool focus)
{
    auto button = std::make_unique<CRFTextButton> (name);
    if (strip.isValid())
        button->SetImage (strip, rows);
    button->setConnectedEdges (15);
    // In a plug-in no button takes the focus, so a click leaves the keyboard focus where it was.
    // Standalone, only buttons made with focus set to true accept it.
    const bool takesFocus = focus && ! CRFUtilities::isPlugin();
    button->setWantsKeyboardFocus (takesFocus);
    button->setMouseClickGrabsKeyboardFocus (takesFocus);
    button->addListener (this);
    addAndMakeVisible (*button);
    return button;
}

void CRFPedalSettingsPane::initialize()
{
    if (auto* commands = CommandManager::GetInstance())
    {
        commands->getCommandManager().registerAllCommandsForTarget (this);
        addKeyListener (commands->getCommandManager().getKeyMappings());
    }
    m_imgBackground = Riffolo::Picture::Load ("BackgroundPedalSettings");
    m_imgAssignment = Riffolo::Picture::Load ("FootSWButtonAssignment");
    m_imgLedRed = Riffolo::Picture::Load ("FootSWLedRed");
    m_imgLedGreen = Riffolo::Picture::Load ("FootSWLedGreen");

    m_pTextFootSW1Target = makeLabel ("TextFootSW1Target", true, nullptr);
    m_pTextFootSW2Target = makeLabel ("TextFootSW2Target", true, nullptr);
    m_pTextFootSW1Factor = makeLabel ("TextFootSW1Factor", true, nullptr);
    m_pTextFootSW2Factor = makeLabel ("TextFootSW2Factor", true, nullptr);
    m_pTextExpPedalTarget = makeLabel ("TextExpPedalTarget", true, nullptr);
    m_pMenuFootSW1Target = makeLabel ("MenuFootSW1Target", false, "Hint_FootSW_TargetMenu");
    m_pMenuFootSW2Target = makeLabel ("MenuFootSW2Target", false, "Hint_FootSW_TargetMenu");
    m_pMenuFootSW1Factor = makeLabel ("MenuFootSW1Factor", false, "Hint_FootSW_FactorMenu");
    m_pMenuFootSW2Factor = makeLabel ("MenuFootSW2Factor", false, "Hint_FootSW_FactorMenu");
    m_pMenuExpPedalTarget = makeLabel ("MenuExpPedalTarget", false, "Hint_ExpPedal_TargetMenu");
    m_pLabelAssignProgUpDown = makeLabel ("LabelAssignProgUpDown", false, nullptr);
    m_pLabelAssignParameter = makeLabel ("LabelAssignParameter", false, nullptr);

    // Builds a knob that reports to sliderValueChanged. The style set here is only a start:
    // Refresh replaces it on the two range knobs according to the host's knob mode.
    auto makeKnob = [this] (const char* name, const juce::Image& strip, int frames, const char* hintKey) {
        auto knob = std::make_unique<CRFKnob> (name, strip, frames);
        knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob->setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (Riffolo::SelectedColour));
        knob->SetTooltipOffset (5, 5);
        if (hintKey != nullptr)
            knob->SetHint (Riffolo::PrefsText (hintKey));
        const bool focus = ! CRFUtilities::isPlugin();
        knob->setWantsKeyboardFocus (focus);
        knob->setMouseClickGrabsKeyboardFocus (focus);
        knob->addListener (this);
        addAndMakeVisible (*knob);
        return knob;
    };
    m_pExpressionPedal = makeKnob ("ExpressionPedal", Riffolo::Picture::Load ("ExpressionPedal"), 10, nullptr);
    // The same limits as the clamp in sliderValueChanged; unlike the two range knobs, this range
    // does not follow the target.
    m_pExpressionPedal->setRange (0.0, 127.0, 1.0);
    const auto knobStrip = groupImage (CRFImageManager::kGroupKnobs, "Knob");
    m_pKnobMin = makeKnob ("KnobExpPedalMin", knobStrip, 101, "Hint_ExpPedal_MinKnob");
    m_pKnobMax = makeKnob ("KnobExpPedalMax", knobStrip, 101, "Hint_ExpPedal_MaxKnob");
    // A provisional range. Refresh replaces it with 0 to 100 or with the target parameter's own
    // limits; without an effect manager it stays.
    m_pKnobMin->setRange (0.0, 10.0);
    m_pKnobMax->setRange (0.0, 10.0);

    m_pMeter = std::make_unique<CRFExpPedalMeter>();
    m_pMeter->setName ("ExpPedalMeter");
    addAndMakeVisible (*m_pMeter);

    const char* ledNames[2] { "LedFootSW1", "LedFootSW2" };
    const char* switchNames[2] { "ButtonFootSW1", "ButtonFootSW2" };
    const auto stomp = groupImage (CRFImageManager::kGroupButtons, "EffectButtonStompSwitch");
    for (size_t i = 0; i < 2; ++i)
    {
        // The LEDs are buttons too, because makeButton gives them a picture strip with rows, but
        // buttonClicked has no branch for them and a click changes nothing.
        m_apLed[i] = makeButton (ledNames[i], m_imgLedGreen, 2, false);
        m_apFootSW[i] = makeButton (switchNames[i], stomp, 1, true);
        m_apFootSW[i]->setColour (juce::TextButton::buttonOnColourId, juce::Colour (Riffolo::SelectedColour).withAlpha (0.5f));
    }
    m_pAssignProgUpDown = makeButton ("ButtonAssignProgUpDown", m_imgAssignment, 2, false);
    m_pAssignProgUpDown->SetHint (Riffolo::PrefsText ("Hint_FootSW_AssignProgramUpDownButton"));
    m_pAssignParameter = makeButton ("ButtonAssignParameter", m_imgAssignment, 2, false);
    m_pAssignParameter->SetHint (Riffolo::PrefsText ("Hint_FootSW_AssignBypassOrEffectParameterButton"));

    // The null picture and zero rows make makeButton skip SetImage, so this button is drawn as
    // text by its own look and feel.
    m_pCalib = makeButton ("ButtonCalib", {}, 0, false);
    m_pCalib->setButtonText (Riffolo::PrefsText ("Calibration_Button"));
    m_pCalib->setColour (juce::TextButton::buttonColourId, juce::Colour (Riffolo::LightButtonColour));
    m_pCalib->setColour (juce::TextButton::buttonOnColourId, juce::Colour (Riffolo::LightButtonOnColour));
    m_pCalib->setColour (juce::TextButton::textColourOnId, juce::Colour (Riffolo::TextColour));
    m_pCalib->setColour (juce::TextButton::textColourOffId, juce::Colour (Riffolo::LightButtonTextColour));
    m_pCalib->setLookAndFeel (&m_CalibLookAndFeel);
    m_pCalib->SetTooltipOffset (5, 5);
    m_pCalib->SetHint (Riffolo::PrefsText ("Hint_ExpPedal_CalibrationButton"));
    m_pClose = makeButton ("ButtonClose", Riffolo::Picture::Load ("CommonButtonClose"), 1, false);
    m_pClose->SetHint (Riffolo::PrefsText ("Hint_FXUtility_PedalButton_Close"));

    if (auto* host = ToolkitHost::Get())
        host->AddGuiManagerListener (this);
    if (m_pEffectManager != nullptr)
        m_pEffectManager->AddListener (this);
    // One flag stands for both registrations, and the destructor undoes them only when it is set.
    m_bListening = true;
    // Must stay the last step: the size change runs resized and Refresh, which dereference the
    // children without checking them.
    setSize (PedalSettingsLayout::kWidth, PedalSettingsLayout::kHeight);
}

// Looks at direct children only and returns the first with this name, or null when none matches.
juce::Component* CRFPedalSettingsPane::FindChild (const juce::String& name) const
{
    for (auto* child : getChildren())
        if (child->getName() == name)
            return child;
    return nullptr;
}

void CRFPedalSettingsPane::paint (juce::Graphics& g)
{
    if (m_imgBackground.isValid())
        Riffolo::Picture::Draw (g, m_imgBackground, 0, 0);
}

void CRFPedalSettingsPane::resized()
{
    using namespace PedalSettingsLayout;
    m_pTextFootSW1Target->setBounds (kTextFootSW1Target.toRectangle());
    m_pMenuFootSW1Target->setBounds (kMenuFootSW1Target.toRectangle());
    m_pTextFootSW2Target->setBounds (kTextFootSW2Target.toRectangle());
    m_pMenuFootSW2Target->setBounds (kMenuFootSW2Target.toRectangle());
    m_pTextFootSW1Factor->setBounds (kTextFootSW1Factor.toRectangle());
    m_pMenuFootSW1Factor->setBounds (kMenuFootSW1Factor.toRectangle());
    m_pTextFootSW2Factor->setBounds (kTextFootSW2Factor.toRectangle());
    m_pMenuFootSW2Factor->setBounds (kMenuFootSW2Factor.toRectangle());
    m_pTextExpPedalTarget->setBounds (kTextExpPedalTarget.toRectangle());
    m_pMenuExpPedalTarget->setBounds (kMenuExpPedalTarget.toRectangle());
    m_pExpressionPedal->setBounds (kExpressionPedal.toRectangle());
    // The knob pictures' frames are larger than the knobs' places: centred there, never clipped.
    const auto knobStrip = groupImage (CRFImageManager::kGroupKnobs, "Knob");
    // Without a knob picture the side falls back to 33. A picture 48 wide gives a 48 by 48 knob
    // around the same centre, so it reaches beyond the layout rectangle evenly on each side.
    const int knobSize = juce::jmax (33, Riffolo::Picture::Width (knobStrip));
    m_pKnobMin->setBounds (kKnobExpPedalMin.toRectangle().withSizeKeepingCentre (knobSize, knobSize));
    m_pKnobMax->setBounds (kKnobExpPedalMax.toRectangle().withSizeKeepingCentre (knobSize, knobSize));
    m_pMeter->setBounds (kExpPedalMeter.toRectangle());
    // A strip holds three columns and the given number of rows, and the button takes the size of
    // one cell: 90 by 60 with two rows gives 30 by 30. A missing picture gives 24 by 24, which
    // keeps the button clickable, and jmax prevents a division by zero.
    auto placeStrip = [] (CRFTextButton& button, Spot topLeft, const juce::Image& strip, int rows) {
        const int w = strip.isValid() ? Riffolo::Picture::Width (strip) / 3 : 24;
        const int h = strip.isValid() ? Riffolo::Picture::Height (strip) / juce::jmax (1, rows) : 24;
        button.setBounds (topLeft.x, topLeft.y, w, h);
    };
    placeStrip (*m_apLed[0], kLedFootSW1, m_imgLedGreen, 2);
    placeStrip (*m_apLed[1], kLedFootSW2, m_imgLedGreen, 2);
    const auto stomp = groupImage (CRFImageManager::kGroupButtons, "EffectButtonStompSwitch");
    placeStrip (*m_apFootSW[0], kButtonFootSW1, stomp, 1);
    placeStrip (*m_apFootSW[1], kButtonFootSW2, stomp, 1);
    m_pAssignProgUpDown->setBounds (kButtonAssignProgUpDown.toRectangle());
    m_pAssignParameter->setBounds (kButtonAssignParameter.toRectangle());
    m_pLabelAssignProgUpDown->setBounds (kLabelAssignProgUpDown.toRectangle());
    m_pLabelAssignParameter->setBounds (kLabelAssignParameter.toRectangle());
    m_pCalib->setBounds (kButtonCalib.toRectangle());
    // The close picture is not kept in a member, so it is loaded again here to be measured.
    placeStrip (*m_pClose, kButtonClose, Riffolo::Picture::Load ("CommonButtonClose"), 1);
    Refresh();
}

// Copies the effect manager's state into the controls in a fixed order: knob style and ranges,
// then values and texts, then the LEDs, and finally what is enabled. It can be repeated at any
// time, since it derives the display from the current program, the assignment mode and the LED
// counters.
void CRFPedalSettingsPane::Refresh()
{
    if (m_pEffectManager == nullptr)
        return;
    auto& effects = *m_pEffectManager;
    const auto& program = effects.GetCurrentGuitarProgram();
    const int targets[2] { footSWTarget (0), footSWTarget (1) };
    // Mode 1 assigns each switch its own parameter; here any other value is treated as program up
    // and down.
    const int mode = effects.GetFootSWAssignment();

    int knobStyle = juce::Slider::RotaryVerticalDrag;
    if (auto* host = Riffolo::PreferencesHost::Get())
        knobStyle = host->getKnobMode() == 1 ? juce::Slider::Rotary : juce::Slider::RotaryVerticalDrag;
    m_pKnobMin->setSliderStyle ((juce::Slider::SliderStyle) knobStyle);
    m_pKnobMax->setSliderStyle ((juce::Slider::SliderStyle) knobStyle);

    const int module = program.expTargetModule, param = program.expTargetParam;
    // Only the pair -1 and -1 means no target. A module of -1 with a parameter of 0 or more still
    // enables the knobs, with the range 0 to 100 set below.
    const bool hasTarget = ! (module == -1 && param == -1);
    if (module == -1)
    {
        m_pKnobMin->setRange (0.0, 100.0, 1.0);
        m_pKnobMax->setRange (0.0, 100.0, 1.0);
    }
    else
    {
        const double lo = effects.GetMinValue (0, param, module, -1), hi = effects.GetMaxValue (0, param, module, -1);
        const double step = effects.GetIntervalValue (0, param, module, -1);
        // A slider needs a maximum above its minimum, so an empty or inverted range is ignored and
        // the knobs keep the one they had.
        if (hi > lo)
        {
            m_pKnobMin->setRange (lo, hi, step);
            m_pKnobMax->setRange (lo, hi, step);
        }
    }
    // Has to follow setRange, because it takes the new limits. Resetting both knobs gives the
    // pedal the full travel of the parameter.
    m_pKnobMin->setDoubleClickReturnValue (true, m_pKnobMin->getMinimum(), juce::ModifierKeys::altModifier);
    m_pKnobMax->setDoubleClickReturnValue (true, m_pKnobMax->getMaximum(), juce::ModifierKeys::altModifier);

    UpdateExpPedalTargets();
    m_pTextExpPedalTarget->setText (GetExpPedalTargetName (module, param, false), false);
    // Values come after the ranges because a slider clamps to the range in force: set earlier, an
    // 80 would be cut to 10 by the initial 0 to 10.
    m_pKnobMin->setValue ((float) program.expMin, false, false);
    m_pKnobMax->setValue ((float) program.expMax, false, false);
    if (param >= 0 && module >= 0)
    {
        m_pKnobMin->setTooltip (effects.GetParameterValueString (0, param, program.expMin, module));
        m_pKnobMax->setTooltip (effects.GetParameterValueString (0, param, program.expMax, module));
    }
    const int pedal = effects.GetExpPedalValue();
    m_pExpressionPedal->setValue (pedal, false, false);
    m_pMeter->SetValue (pedal);

    // The two buttons behave as a pair of which exactly one is on; the state comes from the mode,
    // not from the click.
    m_pAssignProgUpDown->SetState (mode != 1 ? 1 : 0);
    m_pAssignParameter->SetState (mode == 1 ? 1 : 0);

    CRFLabel* targetTexts[2] { m_pTextFootSW1Target.get(), m_pTextFootSW2Target.get() };
    CRFLabel* factorTexts[2] { m_pTextFootSW1Factor.get(), m_pTextFootSW2Factor.get() };
    CRFLabel* targetMenus[2] { m_pMenuFootSW1Target.get(), m_pMenuFootSW2Target.get() };
    CRFLabel* factorMenus[2] { m_pMenuFootSW1Factor.get(), m_pMenuFootSW2Factor.get() };
    for (size_t i = 0; i < 2; ++i)
    {
        targetTexts[i]->setText (GetFootSWTargetName (targets[i], true), false);
        // A stored factor outside the table is pulled to its nearest end, so -1 reads entry 0 and
        // the array is not overrun.
        const int factor = juce::jlimit (0, kNumFactors - 1, program.footSW[i].factor);
        factorTexts[i]->setText (sm_asFootSWFactors[factor], false);
    }

    applyLedStrips();
    for (int i = 0; i < 2; ++i)
    {
        const int t = targets[i];
        const auto& sw = program.footSW[(size_t) i];
        if (mode == 1)
        {
            // Targets 1 to 10 show whether the assigned module is connected, 13 and above the
            // switch's own state. Targets 11 and 12 are left out on purpose of this chain, as
            // guiIdle100 drives their LEDs from live values.
            if (t >= 1 && t <= 10)
                setLed (i, program.modules[(size_t) sm_amFootSWParams[t].module].connected);
            else if (t >= 13)
                setLed (i, sw.state != 0);
            else if (t == 0)
            {
                // The wanted strip changes after applyLedStrips has already run above, so it has
                // to be applied again before the LED is set.
                m_aiWantedStrip[(size_t) i] = kLedGreen;
                applyLedStrips();
                setLed (i, sw.state != 0);
            }
        }
        else
            setLed (i, m_aiLedCounter[(size_t) i] > 0);
    }

    m_pKnobMin->setEnabled (hasTarget);
    m_pKnobMax->setEnabled (hasTarget);
    m_pExpressionPedal->setEnabled (hasTarget);
    m_pMeter->setEnabled (hasTarget);

    for (int i = 0; i < 2; ++i)
    {
        const size_t s = (size_t) i;
        bool usable;
        bool labelsEnabled[2];
        if (mode == 1)
        {
            const int t = targets[i];
            const bool modConnected = program.modules[kModulation].connected;
            const bool delayConnected = program.modules[kDelay].connected;
            usable = t != 0;
            // A switch is usable only if what it controls is there: 11 needs the modulation module
            // connected and 12 the delay, while 13, 14 and 15 need a particular model. With
            // modulation model 3, for example, target 13 works and target 14 is disabled.
            if ((t == 11 && ! modConnected) || (t == 12 && ! delayConnected)
                || (t == 13 && program.modules[kModulation].model != 3)
                || (t == 14 && program.modules[kModulation].model != 7) || (t == 15 && program.modules[kDelay].model != 9))
                usable = false;
            // The target menu stays open to the user even when the switch is unusable; otherwise
            // there would be no way here to pick another target.
            labelsEnabled[0] = true;
            labelsEnabled[1] = effects.IsFootSWFactorActive (t) && ! (t == 11 && ! modConnected)
                               && ! (t == 12 && ! delayConnected);
        }
        else
        {
            // Program changes are blocked during a preview. The labels go dark as well, and
            // mouseDown refuses the menus of disabled labels.
            usable = ! effects.IsGuitarProgramPreviewing();
            labelsEnabled[0] = labelsEnabled[1] = false;
        }
        // Read before the switch is disabled, since disabling a component can take its focus away.
        const bool hadFocus = m_apFootSW[s]->hasKeyboardFocus (false);
        m_apLed[s]->setEnabled (usable);
        m_apFootSW[s]->setEnabled (usable);
        targetTexts[i]->setEnabled (labelsEnabled[0]);
        targetMenus[i]->setEnabled (labelsEnabled[0]);
        factorTexts[i]->setEnabled (labelsEnabled[1]);
        factorMenus[i]->setEnabled (labelsEnabled[1]);
        // The focus moves to the other switch if that one is enabled. On the second pass the first
        // switch is already settled, so focus that arrived at a switch now being disabled is not
        // handed back to a disabled one.
        if (hadFocus && ! usable)
            if (auto* next = i == 0 ? m_apFootSW[1].get() : m_apFootSW[0].get(); next->isEnabled())
                next->grabKeyboardFocus();
    }
}

// Runs as a periodic tick and updates only what changes without a Refresh: the flash countdown and
// the LEDs of targets 11 and 12.
void CRFPedalSettingsPane::guiIdle100()
{
    if (m_pEffectManager == nullptr)
        return;
    const int mode = m_pEffectManager->GetFootSWAssignment();
    for (int i = 0; i < 2; ++i)
    {
        auto& counter = m_aiLedCounter[(size_t) i];
        const int t = footSWTarget (i);
        if (mode == 0 || t == 13)
        {
            // The LED is lit while the counter is above zero after the step down: from 3 it stays
            // lit for two ticks, with 2 and 1, and goes dark at 0, where jmax holds it.
            counter = juce::jmax (0, counter - 1);
            setLed (i, counter > 0);
        }
        else if (t == 11 || t == 12)
        {
            // Cleared so that no flash is left over to appear when the mode or the target changes
            // later; the final else does the same.
            counter = 0;
            const int unit = t == 11 ? kModulation : kDelay;
            // The LED follows the unit's live value, but stays dark while Refresh has the switch
            // disabled, for instance because the module is not connected.
            setLed (i, (int) m_pEffectManager->GetDspValue (0, 1, unit) != 0 && m_apLed[(size_t) i]->isEnabled());
            // A running tap tempo is cancelled as soon as the unit's value 0 reads zero. This is
            // checked on each tick, so it also works when the change did not come from this pane.
            if (m_pEffectManager->GetDspValue (0, 0, unit) == 0.0)
                m_pEffectManager->CancelTapTempoIfRunning (i);
        }
        else
            counter = 0;
    }
}

// Opens a menu without blocking and calls chosen later with the picked item's id. Ids must start
// at 1, because 0 reports that the menu was dismissed.
void CRFPedalSettingsPane::showMenu (juce::PopupMenu menu, juce::Component& attachTo, std::function<void (int)> chosen)
{
    juce::Component::SafePointer<CRFPedalSettingsPane> self (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&attachTo).withItemThatMustBeVisible (1),
                        [self, chosen = std::move (chosen)] (int id) {
                            // The pane can be deleted while the menu is open. The callbacks passed
                            // in capture a plain this, so the check has to come before the call.
                            if (self != nullptr && id > 0)
                                chosen (id);
                        });
}

// Covers the labels that open a menu; the two assignment labels are clickable too, but act at
// once.
bool CRFPedalSettingsPane::isMenuLabel (juce::Component* c) const
{
    return c == m_pMenuExpPedalTarget.get() || c == m_pMenuFootSW1Target.get() || c == m_pMenuFootSW2Target.get()
           || c == m_pMenuFootSW1Factor.get() || c == m_pMenuFootSW2Factor.get();
}

// Receives presses on the pane and those forwarded by the click labels, so the source is taken
// from eventComponent. The pedal's target label is tested ahead of the enabled check, as Refresh
// does not disable it.
void CRFPedalSettingsPane::mouseDown (const juce::MouseEvent& e)
{
    auto* c = e.eventComponent;
    if (c == m_pLabelAssignProgUpDown.get() && m_pEffectManager != nullptr)
        m_pEffectManager->SetFootSWAssignment (0);
    else if (c == m_pLabelAssignParameter.get() && m_pEffectManager != nullptr)
        m_pEffectManager->SetFootSWAssignment (1);
    else if (c == m_pMenuExpPedalTarget.get())
        showMenu (MakeExpPedalTargetMenu(), *m_pMenuExpPedalTarget, [this] (int id) { ChooseExpPedalTarget (id); });
    else if (isMenuLabel (c) && c->isEnabled())
    {
        // Both labels of the first switch give index 0; the rest, already narrowed down by
        // isMenuLabel, belong to the second.
        const int sw = (c == m_pMenuFootSW1Target.get() || c == m_pMenuFootSW1Factor.get()) ? 0 : 1;
        if (c == m_pMenuFootSW1Target.get() || c == m_pMenuFootSW2Target.get())
            showMenu (MakeFootSWTargetMenu (sw), *c, [this, sw] (int id) { ChooseFootSWTarget (sw, id); });
        else
            showMenu (MakeFootSWFactorMenu (sw), *c, [this, sw] (int id) { ChooseFootSWFactor (sw, id); });
    }
    // A press raises the pane whatever was hit, without asking for the keyboard focus.
    toFront (false);
}

void CRFPedalSettingsPane::mouseDrag (const juce::MouseEvent& e)
{
    auto* c = e.eventComponent;
    // The menu labels forward their drags as well, so they are excluded here; the pane moves only
    // by its background and the two assignment labels.
    if (c != this && c != m_pLabelAssignProgUpDown.get() && c != m_pLabelAssignParameter.get())
        return;
    auto* host = Riffolo::PreferencesHost::Get();
    if (! m_bDragging)
    {
        // The start is taken once per drag, from the host's stored position if there is a host.
        m_ptDragStart = host != nullptr ? host->getPedalPanePosition() : getPosition();
        m_bDragging = true;
    }
    // The offset counts from the press, so it is added to the start position; added to the current
    // one, it would pile up with each event.
    const auto offset = e.getOffsetFromDragStart();
    // The pane may hang over the sides by 32. With an area 1920 wide and a pane 400 wide, x runs
    // from -32 to 1552; vertically it runs from 7 to 36 beyond the bottom fit.
    const int x = juce::jlimit (-32, CRFUtilities::GetAllMonitorDisplayAreaWidth() - getWidth() + 32, m_ptDragStart.x + offset.x);
    const int y = juce::jlimit (7, CRFUtilities::GetAllMonitorDisplayAreaHeight() - getHeight() + 36, m_ptDragStart.y + offset.y);
    // The host's copy is updated with the clamped position, so the next drag starts from where the
    // pane really is.
    if (host != nullptr)
        host->setPedalPanePosition ({ x, y });
    setTopLeftPosition (x, y);
}

// Ends the drag, so that the next one takes a new start position.
void CRFPedalSettingsPane::mouseUp (const juce::MouseEvent&) { m_bDragging = false; }

bool CRFPedalSettingsPane::keyPressed (const juce::KeyPress& key)
{
    // Escape without modifiers, or W with the command modifier, which is Ctrl outside macOS,
    // closes the pane. Both letter cases are tested because the key code may be either. Other keys
    // go to the shared key handler.
    if (key == juce::KeyPress::escapeKey
        || ((key.getKeyCode() == 'w' || key.getKeyCode() == 'W') && key.getModifiers().isCommandDown()))
    {
        if (auto* host = Riffolo::PreferencesHost::Get())
            host->closePedalPane();
    }
    else if (auto* keys = CRFKeyEventHandler::GetInstance())
        keys->processKeyEvent (key, nullptr);
    // Not consumed: the command manager's key mappings still see it.
    return false;
}

void CRFPedalSettingsPane::sliderValueChanged (juce::Slider* slider)
{
    if (m_pEffectManager == nullptr)
        return;
    const auto& program = m_pEffectManager->GetCurrentGuitarProgram();
    if (slider == m_pExpressionPedal.get())
        m_pEffectManager->SetExpPedalValue (juce::jlimit (0, 127, (int) slider->getValue()));
    else if (slider == m_pKnobMin.get() || slider == m_pKnobMax.get())
    {
        // The limits are stored as whole numbers with the fraction dropped towards zero: 7.9
        // becomes 7 and -7.9 becomes -7.
        const double value = slider->getValue();
        if (slider == m_pKnobMin.get())
            m_pEffectManager->SetExpPedalMinValue (std::trunc (value));
        else
            m_pEffectManager->SetExpPedalMaxValue (std::trunc (value));
        // A value text can be asked for only when both the module and the parameter are set, the
        // same condition as in Refresh.
        if (program.expTargetModule >= 0 && program.expTargetParam >= 0)
            slider->setTooltip (m_pEffectManager->GetParameterValueString (0, program.expTargetParam, value,
                                                                           program.expTargetModule));
    }
}

// Passes each click to the effect manager or the host. Which assignment button appears pressed is
// not set here but in Refresh, from the mode the effect manager reports.
void CRFPedalSettingsPane::buttonClicked (juce::Button* button)
{
    if (m_pEffectManager == nullptr)
        return;
    if (button == m_pAssignProgUpDown.get())
        m_pEffectManager->SetFootSWAssignment (0);
    else if (button == m_pAssignParameter.get())
        m_pEffectManager->SetFootSWAssignment (1);
    else if (button == m_apFootSW[0].get())
        m_pEffectManager->ToggleFootSWState (0);
    else if (button == m_apFootSW[1].get())
        m_pEffectManager->ToggleFootSWState (1);
    else if (button == m_pCalib.get())
        ButtonClickedCalibration (button);
    else if (button == m_pClose.get())
    {
        if (auto* host = Riffolo::PreferencesHost::Get())
            host->closePedalPane();
    }
}

void CRFPedalSettingsPane::ButtonClickedCalibration (juce::Button*)
{
    // One calibration at a time: the pointer stays set until ExitModal clears it.
    if (m_pCalibration != nullptr)
        return;
    auto* host = ToolkitHost::Get();
    if (host == nullptr || host->GetMainPane() == nullptr)
        return;
    // From here on each way out must bring the panes back: the failure branch below does it, and
    // otherwise the calibration pane's Close.
    host->HidePanesToShowModalWindow();
    auto calibration = std::make_unique<CRFPedalCalibrationPane>();
    calibration->initialize (juce::Uuid ("00000000000000000000000000000000"));
    // Set before the pane is shown, because Close can reach ExitModal only through the owner.
    calibration->SetOwner (this);
    // The modal pane owns what it shows from here on (and deletes it when it cannot be made).
    auto* shown = calibration.get();
    // The plain pointer was taken beforehand, as release empties the unique_ptr. It goes into
    // m_pCalibration only after success, since a failed Create has already deleted the pane.
    m_pModalBasePane = CRFModalBasePane::Create (calibration.release(), this);
    if (m_pModalBasePane == nullptr)
    {
        host->ShowPanesAfterModalWindow();
        return;
    }
    m_pCalibration = shown;
    // Focus can be given only to a component that is on screen; with it the calibration pane
    // receives Escape directly.
    if (m_pCalibration->isShowing())
        m_pCalibration->grabKeyboardFocus();
}

// Deletes the modal pane and with it the calibration pane it owns, then clears both pointers so
// that a repeated call is harmless and calibration can be opened again. It must not run inside a
// callback of the calibration pane, which is why Close posts it as a message.
void CRFPedalSettingsPane::ExitModal()
{
    delete m_pModalBasePane;
    m_pModalBasePane = nullptr;
    m_pCalibration = nullptr;
}

// Commands this pane does not handle go to the nearest parent component that is a command target.
juce::ApplicationCommandTarget* CRFPedalSettingsPane::getNextCommandTarget() { return findFirstTargetParentComponent(); }
