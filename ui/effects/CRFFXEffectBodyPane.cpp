/*
 * Lays the selected guitar chain module's controls over the picture of its model. initialize
 * builds fixed pools of controls once; update then gives them the images, ranges, values and
 * places of the current model and hides the rest. changeImage takes the model's picture and its
 * size, and a change of size leads through resized back into update. Effect and knob mode events
 * post a command, and handleCommandMessage does the work when it arrives. User edits go the other
 * way, through the parameter attachments or, for the on/off buttons, through buttonClicked.
 */
#include "ui/effects/CRFFXEffectBodyPane.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "engine/CRFEffectManager.h"
#include "ui/core/GuiManager.h"
#include "ui/toolkit/CRFImageManager.h"
#include "ui/toolkit/RFPicture.h"

#include <array>

namespace
{
constexpr int kAmpModule = CRFEffectManager::kModuleAmp;
constexpr int kCabinetModule = CRFEffectManager::kModuleCabinet;
// JUCE reads an explicit focus order of 0 as none, and ranks such components after those with a
// positive order.
constexpr int kMaxFocusOrder = 0;

// When the lookup gave no valid image, the button keeps the one it had.
void setImageIfValid (CRFTextButton& button, const juce::Image& image, int rows)
{
    if (image.isValid())
        button.SetImage (image, rows);
}

// What a knob and a slider share of their placing: drag, hint and tip, then range and value.
template <typename Control, typename Look>
void showValueControl (Control& control, Riffolo::ParameterAttachment& attachment, const Look& look)
{
    control.SetMouseDragSensitivity (CRFFXEffectBodyPane::kKnobDragSensitivity);
    control.SetHint (look.hint);
    control.SetTooltipOffset (look.tooltipOffset.x, look.tooltipOffset.y);
    // The range goes in before the value: a JUCE slider clamps a value to the range it has at that
    // moment, which could still be the previous model's.
    attachment.applyRange();
    attachment.show();
}
} // namespace

CRFFXEffectBodyPane::CRFFXEffectBodyPane()
    : juce::Component (juce::String()),
      m_pGuiManager (GuiManager::GetInstance()),
      m_pEffectManager (CRFEffectManager::GetInstance()),
      m_pImageManager (CRFImageManager::GetInstance())
{
}

CRFFXEffectBodyPane::~CRFFXEffectBodyPane()
{
    removeKeyListener (this);
}

void CRFFXEffectBodyPane::initialize()
{
    // Clicks on the bare picture pass through the pane; only its child controls take them.
    setInterceptsMouseClicks (false, true);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);

    for (int i = 0; i < kNumBypassButtons; ++i)
    {
        auto* button = m_apBypassButtons.add (new CRFTextButton());
        addAndMakeVisible (button);
        button->setWantsKeyboardFocus (false);
        button->setMouseClickGrabsKeyboardFocus (false);
        button->addListener (this);
    }

    // Each of the ten parameter slots gets a knob, a slider and a switch under the same index, 30
    // controls in all. updateParameters later shows at most one of the three.
    for (int i = 0; i < kNumControls; ++i)
    {
        auto* knob = m_apKnobs.add (new CRFKnob());
        auto* slider = m_apSliders.add (new CRFSlider());
        auto* button = m_apParamButtons.add (new CRFTextButton());
        for (juce::Slider* control : { static_cast<juce::Slider*> (knob), static_cast<juce::Slider*> (slider) })
        {
            addAndMakeVisible (control);
            control->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            control->setTextBoxIsEditable (false);
            control->setWantsKeyboardFocus (true);
            control->setMouseClickGrabsKeyboardFocus (true);
        }
        knob->m_cFocusColour = juce::Colour (Riffolo::SelectedColour);
        addAndMakeVisible (button);
        button->setWantsKeyboardFocus (false);
        button->setMouseClickGrabsKeyboardFocus (false);
        button->m_cFocusRingColour = juce::Colour (Riffolo::SelectedColour);

        // Control i of each kind stands for parameter i of the selected module.
        if (m_pEffectManager != nullptr)
        {
            // No module is named, so the handle follows the selected module and need not be
            // rebuilt when the selection changes.
            const Riffolo::ParameterHandle parameter (*m_pEffectManager, CRFEffectManager::kUnitGuitarChain, i);
            Riffolo::ParameterAttachment::Options panel;
            panel.panelNotices = true;
            m_apKnobParams.add (new Riffolo::ParameterAttachment (*knob, parameter, panel));
            m_apSliderParams.add (new Riffolo::ParameterAttachment (*slider, parameter, panel));
            // Setting a switch also posts an update, so the whole pane is configured again after
            // the callback has returned. Knobs and sliders have no such step.
            m_apSwitchParams.add (new Riffolo::ParameterAttachment (*button, parameter))->onSet = [this] { m_Poster.Post (kCommandUpdate); };
        }
    }

    addKeyListener (this);
    m_listening.add (m_pEffectManager, this);
    m_listening.add (m_pGuiManager, this);
    // Until this is set update returns at once, so a resize before the pools are filled does no
    // harm. It must therefore stand before the first update below.
    m_bInitialized = true;
    update();
    changeImage();
}

int CRFFXEffectBodyPane::selectedModule() const
{
    return m_pEffectManager != nullptr ? m_pEffectManager->GetCurrentGuitarProgram().selectedModule : 0;
}

// Reads through the manager without a check, as isConnected does, so the manager must exist and
// module must be a valid index.
int CRFFXEffectBodyPane::modelOf (int module) const
{
    return m_pEffectManager->GetCurrentGuitarProgram().modules[(size_t) module].model;
}

bool CRFFXEffectBodyPane::isConnected (int module) const
{
    return m_pEffectManager->GetCurrentGuitarProgram().modules[(size_t) module].connected;
}

void CRFFXEffectBodyPane::update()
{
    if (! m_bInitialized || m_pEffectManager == nullptr)
        return;
    const int module = selectedModule();
    const int model = modelOf (module);
    updateBypassButtons (module, model);
    updateParameters (module, model);
}

// Lines up the module's own on/off buttons and, for the amplifier, the cabinet's after them, up to
// the pool's four. With one own entry and one of the cabinet, count is 2: button 0 takes amplifier
// entry 0 and button 1 takes cabinet entry 0.
void CRFFXEffectBodyPane::updateBypassButtons (int module, int model)
{

    const int own = m_pEffectManager->GetNumBypassParams (module, model);
    const int cabinetModel = modelOf (kCabinetModule);
    const int count = juce::jmin ((int) kNumBypassButtons,
                                  own + (module == kAmpModule ? m_pEffectManager->GetNumBypassParams (kCabinetModule, cabinetModel) : 0));
    for (int k = 0; k < kNumBypassButtons; ++k)
        m_apBypassButtons[k]->setVisible (k < count);

    const auto shortName = m_pEffectManager->GetModelAbbrName (-1, -1, false);
    int entryModule = module, entryModel = model, entry = 0;
    bool connected = isConnected (module);
    for (int k = 0; k < count; ++k)
    {
        // Reached once, at the first button past the amplifier's own; from here on entry counts
        // the cabinet's from 0. If the amplifier has none of its own, this happens at button 0.
        if (module == kAmpModule && k == own)
        {
            entryModule = kCabinetModule;
            entryModel = cabinetModel;
            entry = 0;
            connected = isConnected (kCabinetModule);
        }
        auto* button = m_apBypassButtons[k];
        button->setName (shortName);
        const bool multiple = m_pEffectManager->HasParamBypassMultipleStates (entry, entryModule, entryModel);
        setImageIfValid (*button,
                         m_pImageManager != nullptr
                             ? m_pImageManager->GetImage (CRFImageManager::kGroupButtons,
                                                          m_pEffectManager->GetParamBypassImageName (entry, entryModule, entryModel))
                             : juce::Image(),
                         multiple ? 2 : 1);
        // State 1 marks a connected module, but only where the button has several states; a
        // single-state button stays at 0.
        button->SetState (multiple && connected ? 1 : 0);
        // Takes the button index k and not entry, because getBypassPosition makes the split
        // between amplifier and cabinet itself.
        button->setTopLeftPosition (getBypassPosition (k));
        ++entry;
    }
}

// Focus held by a child of a control counts as the control's own.
juce::Component* CRFFXEffectBodyPane::focusedControl() const
{
    for (int i = 0; i < kNumControls; ++i)
        for (juce::Component* control : { static_cast<juce::Component*> (m_apKnobs[i]), static_cast<juce::Component*> (m_apSliders[i]),
                                          static_cast<juce::Component*> (m_apParamButtons[i]) })
            if (control->hasKeyboardFocus (true))
                return control;
    return nullptr;
}

// Gathers what the place methods need for parameter p. Pass the selected module:
// getParameterPosition looks the selection up itself, whatever is given here. A control with fewer
// than two images gets empty names for the missing ones.
CRFFXEffectBodyPane::ControlLook CRFFXEffectBodyPane::lookOf (int p, int module, int model)
{
    const auto images = m_pEffectManager->GetParamControlImageName (p, module, model);
    return { m_pEffectManager->GetModelAbbrName (-1, -1, false),
             m_pEffectManager->GetParamTooltip (p, -1, -1),
             images.size() > 0 ? images[0] : juce::String(),
             images.size() > 1 ? images[1] : juce::String(),
             getParameterPosition (p, m_pEffectManager->GetParameterName (CRFEffectManager::kUnitGuitarChain, p, -1)),
             m_pEffectManager->GetParamTooltipOffset (p, module, -1) };
}

void CRFFXEffectBodyPane::updateParameters (int module, int model)
{
    const int count = juce::jmin ((int) kNumControls, m_pEffectManager->GetNumVstParams (module, model));
    // Noted before any control is changed, so that the focus can be given back if the same control
    // is used again.
    juce::Component* focused = focusedControl();

    // Controls reused for this model stay shown (and keep the focus); the others are hidden after.
    std::array<juce::Component*, kNumControls> placedControls {};
    // Wipes the orders of the last layout; otherwise a control that is not placed this time would
    // keep its old rank.
    for (int i = 0; i < kNumControls; ++i)
        for (juce::Component* control : { static_cast<juce::Component*> (m_apKnobs[i]), static_cast<juce::Component*> (m_apSliders[i]),
                                          static_cast<juce::Component*> (m_apParamButtons[i]) })
            control->setExplicitFocusOrder (kMaxFocusOrder);

    int order = 1;
    for (int p = 0; p < count; ++p)
    {
        // The amplifier's parameters 5 and 6 share one place in the focus order.
        if (module == kAmpModule && p == 6)
            --order;
        // With all seven placed, parameters 0 to 4 take orders 1 to 5. Parameter 5 steps over 6
        // and takes 7, and parameter 6 steps back from 8 to 7 as well. JUCE then ranks the equal
        // pair by position.
        if (module == kAmpModule && p == 5)
            ++order;

        const auto look = lookOf (p, module, model);
        const int type = m_pEffectManager->GetParamControlType (p, module, model);
        // Stays null for a control type not handled below: the slot then shows nothing and uses up
        // no focus order.
        juce::Component* placed = nullptr;
        switch (type)
        {
            case tagParamAttributes::kKnob: placed = placeKnob (p, look); break;
            case tagParamAttributes::kHorizontalSlider:
            case tagParamAttributes::kVerticalSlider: placed = placeSlider (p, type == tagParamAttributes::kHorizontalSlider, look); break;
            case tagParamAttributes::kButton: placed = placeSwitch (p, m_pEffectManager->HasParamMultipleStates (p, module, -1), look); break;
            default: break;
        }

        if (placed != nullptr)
        {
            placed->setExplicitFocusOrder (order);
            placed->setTopLeftPosition (look.position);
            placed->setVisible (true);
            placedControls[(size_t) p] = placed;
            ++order;
            // Must follow setVisible, since a hidden component cannot take the keyboard focus.
            if (placed == focused && ! placed->hasKeyboardFocus (false))
                placed->grabKeyboardFocus();
        }
        // A switch is the last control of its model.
        if (type == tagParamAttributes::kButton)
            break;
    }

    // Slots past the count, after a switch or without a known control type still hold null here,
    // so all three of their controls are hidden. A placed slot loses just the two kinds it does
    // not use.
    for (int i = 0; i < kNumControls; ++i)
        for (juce::Component* control : { static_cast<juce::Component*> (m_apKnobs[i]), static_cast<juce::Component*> (m_apSliders[i]),
                                          static_cast<juce::Component*> (m_apParamButtons[i]) })
            if (control != placedControls[(size_t) i])
                control->setVisible (false);
}

juce::Component* CRFFXEffectBodyPane::placeKnob (int p, const ControlLook& look)
{
    auto* knob = m_apKnobs[p];
    knob->setName (look.shortName);
    if (m_pImageManager != nullptr)
        if (auto image = m_pImageManager->GetImage (CRFImageManager::kGroupKnobs, look.image); image.isValid())
            knob->SetImage (image, kKnobFrames);
    // The knob mode is cast directly to JUCE's slider style, so its numbers must be those of that
    // enum. A changed mode takes effect here, through the update that knobModeChanged posts.
    // Without a GUI manager the knob turns by vertical drag.
    knob->setSliderStyle (static_cast<juce::Slider::SliderStyle> (
        m_pGuiManager != nullptr ? m_pGuiManager->getKnobMode (true) : (int) juce::Slider::RotaryVerticalDrag));
    showValueControl (*knob, *m_apKnobParams[p], look);
    return knob;
}

juce::Component* CRFFXEffectBodyPane::placeSlider (int p, bool horizontal, const ControlLook& look)
{
    auto* slider = m_apSliders[p];
    slider->setName (look.shortName);
    slider->setSliderStyle (horizontal ? juce::Slider::LinearHorizontal : juce::Slider::LinearVertical);
    if (m_pImageManager != nullptr)
    {
        // The control table names the track first and the thumb second, so the thumb comes from
        // secondImage.
        auto thumb = m_pImageManager->GetImage (CRFImageManager::kGroupSliders, look.secondImage);
        auto track = m_pImageManager->GetImage (CRFImageManager::kGroupSliders, look.image);
        // One valid picture is enough, and the other is then passed as a null image; with neither,
        // the slider keeps what it had.
        if (thumb.isValid() || track.isValid())
            slider->SetImage (thumb, track, juce::Image(), true);
    }
    showValueControl (*slider, *m_apSliderParams[p], look);
    return slider;
}

// multipleStates sets the image's row count, 2 or 1, and must also reach the attachment before
// show puts the value on the button.
juce::Component* CRFFXEffectBodyPane::placeSwitch (int p, bool multipleStates, const ControlLook& look)
{
    auto* button = m_apParamButtons[p];
    button->setName (look.shortName);
    setImageIfValid (*button,
                     m_pImageManager != nullptr ? m_pImageManager->GetImage (CRFImageManager::kGroupButtons, look.image) : juce::Image(),
                     multipleStates ? 2 : 1);
    // The value text goes on before the hint, so the tip composes it with the hint the switch had.
    m_apSwitchParams[p]->setMultipleStates (multipleStates);
    m_apSwitchParams[p]->show();
    button->SetHint (look.hint);
    button->SetTooltipOffset (look.tooltipOffset.x, look.tooltipOffset.y);
    return button;
}

void CRFFXEffectBodyPane::changeImage()
{
    if (m_pEffectManager == nullptr || m_pImageManager == nullptr)
        return;
    const int module = selectedModule();
    const auto name = m_pEffectManager->GetModelImageBackName (-1, modelOf (module), false);
    auto picture = m_pImageManager->GetImage (CRFImageManager::GroupOfFxBody (module), name);
    m_Background = picture;
    const auto size = Riffolo::Picture::Bounds (picture);
    // Setting the size calls resized and so a full update. Without a valid picture the pane keeps
    // its size, and paint draws no background.
    if (picture.isValid() && getLocalBounds() != size)
        setSize (size.getWidth(), size.getHeight());
}

// Does the work of the refresh command at once instead of posting it. The explicit update is
// needed because changeImage leads to one only when the size changes, and two models can have
// pictures of equal size.
void CRFFXEffectBodyPane::RepaintAndRefresh()
{
    changeImage();
    repaint();
    update();
}

int CRFFXEffectBodyPane::getParameter (juce::Component* control) const
{
    for (int i = 0; i < kNumControls; ++i)
        if (control == m_apKnobs[i] || control == m_apSliders[i] || control == m_apParamButtons[i])
            return i;
    return -1;
}

// The manager's table serves only as the fallback; where the position document has the model, the
// document decides.
juce::Point<int> CRFFXEffectBodyPane::getParameterPosition (int parameter, const juce::String& parameterName)
{
    const auto table = m_pEffectManager->GetParamControlPosition (parameter, selectedModule(), -1);
    return m_Positions.GetPosition (m_pEffectManager->GetModelAbbrName (-1, -1, false), parameterName, table);
}

// index counts the visible buttons. With one own amplifier button, index 2 falls back to the
// cabinet's entry 1, yet the document is asked for Power2 under the name used for the selected
// model.
juce::Point<int> CRFFXEffectBodyPane::getBypassPosition (int index)
{
    const int module = selectedModule();
    const int model = modelOf (module);
    const int own = m_pEffectManager->GetNumBypassParams (module, model);
    // The amplifier's buttons past its own are the cabinet's.
    const auto table = (module == kAmpModule && index >= own)
                           ? m_pEffectManager->GetParamBypassPosition (index - own, kCabinetModule, modelOf (kCabinetModule))
                           : m_pEffectManager->GetParamBypassPosition (index, module, model);
    return m_Positions.GetPosition (m_pEffectManager->GetModelAbbrName (-1, -1, false), "Power" + juce::String (index), table);
}

// Refreshes the values of one slot without a new layout. All three kinds are updated, so it need
// not know which one is showing; an index outside the pool is ignored.
void CRFFXEffectBodyPane::updateParametersForAutomation (int parameter)
{
    if (parameter < 0 || parameter >= kNumControls || m_pEffectManager == nullptr)
        return;
    m_apSwitchParams[parameter]->setMultipleStates (m_pEffectManager->HasParamMultipleStates (parameter, selectedModule(), -1));
    for (auto* attachment : { m_apKnobParams[parameter], m_apSliderParams[parameter], m_apSwitchParams[parameter] })
        attachment->showValue();
}

void CRFFXEffectBodyPane::buttonClicked (juce::Button* button)
{
    anyGenericButtonClicked (button);
}

bool CRFFXEffectBodyPane::anyGenericButtonClicked (juce::Button* button)
{
    // The cast pointer is only compared with the pool's entries, so a button of another kind
    // simply gives -1.
    const int index = m_apBypassButtons.indexOf (static_cast<CRFTextButton*> (button));
    if (index < 0)
        return false;
    const int module = selectedModule();
    // The program's state at the click decides the direction, not the button's look, which may be
    // out of date until a posted update has run.
    auto toggle = [this] (int m) {
        if (isConnected (m))
            m_pEffectManager->DisconnectModule (m, false);
        else
            m_pEffectManager->ConnectModule (m, false);
    };
    if (module == kAmpModule)
    {
        const int own = m_pEffectManager->GetNumBypassParams (module, modelOf (module));
        // The same split as in getBypassPosition: with one own button, index 0 toggles the
        // amplifier and index 1 the cabinet.
        toggle (index < own ? kAmpModule : kCabinetModule);
        return true;
    }
    toggle (module);
    // The three calls make up one gesture, so the value has to stay between start and stop.
    m_pEffectManager->notifyValueChangeGestureStart (CRFEffectManager::kUnitGuitarChain, module, -1, -1);
    m_pEffectManager->notifyValue (CRFEffectManager::kUnitGuitarChain, module, -1, -1);
    m_pEffectManager->notifyValueChangeGestureStop (CRFEffectManager::kUnitGuitarChain, module, -1, -1);
    return true;
}

void CRFFXEffectBodyPane::paint (juce::Graphics& g)
{
    if (m_Background.isValid())
        Riffolo::Picture::Draw (g, m_Background, 0, 0);
}

void CRFFXEffectBodyPane::handleCommandMessage (int command)
{
    // The two fixed commands must be tested before the automation range, because both numbers lie
    // above its start and would be taken for parameters there. Automation carries the parameter as
    // an offset: 10003 refreshes parameter 3, while 10010 is dropped by the range check of
    // updateParametersForAutomation.
    if (command == kCommandUpdate)
        update();
    else if (command == kCommandRefresh)
    {
        changeImage();
        repaint();
        update();
    }
    else if (command >= kCommandAutomation)
        updateParametersForAutomation (command - kCommandAutomation);
}
