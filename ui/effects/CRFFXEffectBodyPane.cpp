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
constexpr int kAmpModule = 3;
constexpr int kCabinetModule = 4;
constexpr int kMaxFocusOrder = 0;

void setImageIfValid (CRFTextButton& button, const juce::Image& image, int rows)
{
    if (image.isValid())
        button.SetImage (image, rows);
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
    if (m_pEffectManager != nullptr)
        m_pEffectManager->RemoveListener (this);
    if (m_pGuiManager != nullptr)
        m_pGuiManager->RemoveListener (this);
    removeKeyListener (this);
}

void CRFFXEffectBodyPane::initialize()
{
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
            control->addListener (this);
        }
        knob->m_cFocusColour = juce::Colour (Riffolo::SelectedColour);
        addAndMakeVisible (button);
        button->setWantsKeyboardFocus (false);
        button->setMouseClickGrabsKeyboardFocus (false);
        button->m_cFocusRingColour = juce::Colour (Riffolo::SelectedColour);
        button->addListener (this);
    }

    addKeyListener (this);
    if (m_pEffectManager != nullptr)
        m_pEffectManager->AddListener (this);
    if (m_pGuiManager != nullptr)
        m_pGuiManager->AddListener (this);
    m_bInitialized = true;
    update();
    changeImage();
}

int CRFFXEffectBodyPane::selectedModule() const
{
    return m_pEffectManager != nullptr ? m_pEffectManager->GetCurrentGuitarProgram().selectedModule : 0;
}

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
        button->SetState (multiple && connected ? 1 : 0);
        button->setTopLeftPosition (getBypassPosition (k));
        ++entry;
    }
}

void CRFFXEffectBodyPane::updateParameters (int module, int model)
{
    auto* effects = m_pEffectManager;
    const int count = juce::jmin ((int) kNumControls, effects->GetNumVstParams (module, model));
    const auto knobStyle = static_cast<juce::Slider::SliderStyle> (
        m_pGuiManager != nullptr ? m_pGuiManager->getKnobMode (true) : (int) juce::Slider::RotaryVerticalDrag);

    juce::Component* focused = nullptr;
    for (int i = 0; i < kNumControls && focused == nullptr; ++i)
        for (juce::Component* control : { static_cast<juce::Component*> (m_apKnobs[i]), static_cast<juce::Component*> (m_apSliders[i]),
                                          static_cast<juce::Component*> (m_apParamButtons[i]) })
            if (control->hasKeyboardFocus (true))
            {
                focused = control;
                break;
            }

    // Controls reused for this model stay shown (and keep the focus); the others are hidden after.
    std::array<juce::Component*, kNumControls> placedControls {};
    for (int i = 0; i < kNumControls; ++i)
        for (juce::Component* control : { static_cast<juce::Component*> (m_apKnobs[i]), static_cast<juce::Component*> (m_apSliders[i]),
                                          static_cast<juce::Component*> (m_apParamButtons[i]) })
            control->setExplicitFocusOrder (kMaxFocusOrder);

    const auto shortName = effects->GetModelAbbrName (-1, -1, false);
    int order = 1;
    for (int p = 0; p < count; ++p)
    {
        const auto name = effects->GetParameterName (0, p, -1);
        const auto valueText = effects->GetParameterString (0, p, module);
        const auto hint = effects->GetParamTooltip (p, -1, -1);
        const auto images = effects->GetParamControlImageName (p, module, model);
        const auto first = images.size() > 0 ? images[0] : juce::String();
        const auto second = images.size() > 1 ? images[1] : juce::String();
        const auto position = getParameterPosition (p, name);
        const auto offset = effects->GetParamTooltipOffset (p, module, -1);
        const int type = effects->GetParamControlType (p, module, model);
        const double minimum = effects->GetMinValue (0, p, module, -1);
        const double maximum = effects->GetMaxValue (0, p, module, -1);
        const double step = effects->GetIntervalValue (0, p, module, -1);
        const bool multiple = effects->HasParamMultipleStates (p, module, -1);
        const double value = effects->GetParameter (0, p, module);

        // The amplifier's parameters 5 and 6 share one place in the focus order.
        if (module == kAmpModule && p == 6)
            --order;
        if (module == kAmpModule && p == 5)
            ++order;

        juce::Component* placed = nullptr;
        if (type == 0 || type == 2 || type == 3)
        {
            const bool knob = type == 0;
            juce::Slider* control = knob ? static_cast<juce::Slider*> (m_apKnobs[p]) : static_cast<juce::Slider*> (m_apSliders[p]);
            control->setName (shortName);
            if (knob)
            {
                auto* k = m_apKnobs[p];
                if (m_pImageManager != nullptr)
                    if (auto image = m_pImageManager->GetImage (CRFImageManager::kGroupKnobs, first); image.isValid())
                        k->SetImage (image, kKnobFrames);
                k->setSliderStyle (knobStyle);
                k->SetMouseDragSensitivity (kKnobDragSensitivity);
                k->SetHint (hint);
                k->SetTooltipOffset (offset.x, offset.y);
                k->setTooltip (valueText);
            }
            else
            {
                auto* s = m_apSliders[p];
                s->setSliderStyle (type == 2 ? juce::Slider::LinearHorizontal : juce::Slider::LinearVertical);
                if (m_pImageManager != nullptr)
                {
                    auto thumb = m_pImageManager->GetImage (CRFImageManager::kGroupSliders, second);
                    auto track = m_pImageManager->GetImage (CRFImageManager::kGroupSliders, first);
                    if (thumb.isValid() || track.isValid())
                        s->SetImage (thumb, track, juce::Image(), true);
                }
                s->SetMouseDragSensitivity (kKnobDragSensitivity);
                s->SetHint (hint);
                s->SetTooltipOffset (offset.x, offset.y);
                s->setTooltip (valueText);
            }
            control->setRange (minimum, maximum, step);
            if (knob)
                m_apKnobs[p]->setValue (value, false, false);
            else
                control->setValue (value, juce::dontSendNotification);
            control->setDoubleClickReturnValue (true, effects->GetInitValue (0, p, module, -1));
            control->setExplicitFocusOrder (order);
            control->setTopLeftPosition (position);
            control->setVisible (true);
            placed = control;
        }
        else if (type == 1)
        {
            auto* button = m_apParamButtons[p];
            button->setName (shortName);
            setImageIfValid (*button,
                             m_pImageManager != nullptr ? m_pImageManager->GetImage (CRFImageManager::kGroupButtons, first)
                                                        : juce::Image(),
                             multiple ? 2 : 1);
            button->setTooltip (valueText);
            button->setExplicitFocusOrder (order);
            button->SetHint (hint);
            button->SetState (multiple ? (int) value : 0);
            button->SetTooltipOffset (offset.x, offset.y);
            button->setTopLeftPosition (position);
            button->setVisible (true);
            placed = button;
        }

        if (placed != nullptr)
        {
            placedControls[(size_t) p] = placed;
            ++order;
            if (placed == focused && ! placed->hasKeyboardFocus (false))
                placed->grabKeyboardFocus();
        }
        // A switch is the last control of its model.
        if (type == 1)
            break;
    }

    for (int i = 0; i < kNumControls; ++i)
        for (juce::Component* control : { static_cast<juce::Component*> (m_apKnobs[i]), static_cast<juce::Component*> (m_apSliders[i]),
                                          static_cast<juce::Component*> (m_apParamButtons[i]) })
            if (control != placedControls[(size_t) i])
                control->setVisible (false);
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
    if (picture.isValid() && getLocalBounds() != size)
        setSize (size.getWidth(), size.getHeight());
}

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

juce::Point<int> CRFFXEffectBodyPane::getParameterPosition (int parameter, const juce::String& parameterName)
{
    const auto table = m_pEffectManager->GetParamControlPosition (parameter, selectedModule(), -1);
    return m_Positions.GetPosition (m_pEffectManager->GetModelAbbrName (-1, -1, false), parameterName, table);
}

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

void CRFFXEffectBodyPane::updateParametersForAutomation (int parameter)
{
    if (parameter < 0 || parameter >= kNumControls || m_pEffectManager == nullptr)
        return;
    const int module = selectedModule();
    const double value = m_pEffectManager->GetParameter (0, parameter, module);
    m_apKnobs[parameter]->setValue (value, false, false);
    m_apSliders[parameter]->setValue (value, juce::dontSendNotification);
    m_apParamButtons[parameter]->SetState (m_pEffectManager->HasParamMultipleStates (parameter, module, -1) ? (int) value : 0);
}

void CRFFXEffectBodyPane::sliderValueChanged (juce::Slider* slider)
{
    const int p = getParameter (slider);
    if (p < 0)
        return;
    const int module = selectedModule();
    m_pEffectManager->SetParameter (0, p, slider->getValue(), module, true);
    m_pEffectManager->notifyValue (0, module, modelOf (module), p);
    slider->setTooltip (m_pEffectManager->GetParameterString (0, p, module));
}

void CRFFXEffectBodyPane::sliderDragStarted (juce::Slider* slider)
{
    if (const int p = getParameter (slider); p >= 0)
        m_pEffectManager->notifyValueChangeGestureStart (0, selectedModule(), modelOf (selectedModule()), p);
}

void CRFFXEffectBodyPane::sliderDragEnded (juce::Slider* slider)
{
    if (const int p = getParameter (slider); p >= 0)
        m_pEffectManager->notifyValueChangeGestureStop (0, selectedModule(), modelOf (selectedModule()), p);
}

void CRFFXEffectBodyPane::buttonClicked (juce::Button* button)
{
    if (! anyPowerButtonClicked (button))
        anyGenericButtonClicked (button);
}

bool CRFFXEffectBodyPane::anyPowerButtonClicked (juce::Button* button)
{
    for (int p = 0; p < kNumControls; ++p)
        if (button == m_apParamButtons[p])
        {
            const int module = selectedModule();
            m_pEffectManager->SetParameter (0, p, m_apParamButtons[p]->GetState() != 0 ? 0.0 : 1.0, module, true);
            m_apParamButtons[p]->setTooltip (m_pEffectManager->GetParameterString (0, p, module));
            m_Poster.Post (kCommandUpdate);
            return true;
        }
    return false;
}

bool CRFFXEffectBodyPane::anyGenericButtonClicked (juce::Button* button)
{
    const int index = m_apBypassButtons.indexOf (static_cast<CRFTextButton*> (button));
    if (index < 0)
        return false;
    const int module = selectedModule();
    auto toggle = [this] (int m) {
        if (isConnected (m))
            m_pEffectManager->DisconnectModule (m, false);
        else
            m_pEffectManager->ConnectModule (m, false);
    };
    if (module == kAmpModule)
    {
        const int own = m_pEffectManager->GetNumBypassParams (module, modelOf (module));
        toggle (index < own ? kAmpModule : kCabinetModule);
        return true;
    }
    toggle (module);
    m_pEffectManager->notifyValueChangeGestureStart (0, module, -1, -1);
    m_pEffectManager->notifyValue (0, module, -1, -1);
    m_pEffectManager->notifyValueChangeGestureStop (0, module, -1, -1);
    return true;
}

void CRFFXEffectBodyPane::paint (juce::Graphics& g)
{
    if (m_Background.isValid())
        Riffolo::Picture::Draw (g, m_Background, 0, 0);
}

void CRFFXEffectBodyPane::handleCommandMessage (int command)
{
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
