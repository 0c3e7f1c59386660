/*
 * Gives the sidebar's labels, buttons and sliders their look and behaviour, so a tool only creates
 * the control and passes it in. The owner component takes the control as a child without owning
 * it, so the caller keeps it alive. Menus go through ShowMenu, which hands them to the stored
 * presenter if one is set and otherwise runs JUCE's modal menu. That presenter is the only state
 * kept here.
 */
#include "ui/sidebar/SidebarStyles.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "base/CHVLResource.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"


namespace Riffolo::SidebarStyles
{
namespace
{
// Built on first use, so it does not depend on static initialisation order; SetMenuPresenter and
// ShowMenu share the one instance.
MenuPresenter& presenter()
{
    static MenuPresenter instance;
    return instance;
}
} // namespace

void StyleValueField (DragValueEditLabel& field, juce::Component& owner, juce::Label::Listener* listener)
{
    field.setName ({});
    owner.addAndMakeVisible (field);
    field.setFont (FontManager::menuLabel());
    field.setJustificationType (juce::Justification::centred);
    // One click opens the editor, and losing focus keeps the typed text instead of discarding it.
    field.setEditable (true, false, false);
    field.setColour (juce::Label::textColourId, juce::Colour (Riffolo::TextColour));
    field.setColour (juce::Label::textWhenEditingColourId, juce::Colour (Riffolo::TextColour));
    field.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::black);
    field.setColour (juce::Label::outlineWhenEditingColourId, juce::Colour (Riffolo::SelectedColour));
    field.setColour (juce::TextEditor::highlightColourId, juce::Colour (Riffolo::SelectedColour).withAlpha (0.5f));
    field.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (Riffolo::TextColour));
    field.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (Riffolo::SelectedColour));
    field.setColour (juce::CaretComponent::caretColourId, juce::Colour (Riffolo::SelectedColour));
    field.addListener (listener);
}

void StyleSelectorLabel (CRFLabel& label, juce::Component& owner, const juce::Font& font, juce::Justification justification)
{
    owner.addAndMakeVisible (label);
    label.setFont (font);
    label.setJustificationType (justification);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::textColourId, juce::Colour (Riffolo::TextColour));
    label.setColour (juce::Label::textWhenEditingColourId, juce::Colours::black);
    label.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
    label.setWantsKeyboardFocus (false);
    label.setInterceptsMouseClicks (false, false);
}

// A plain colour lookup does not climb to the parent component, so colours set on the field under
// these ids have to be copied onto the editor. findColour falls back to the look and feel for an
// id the field has not set.
void StyleInlineEditor (juce::Label& field, juce::TextEditor& editor)
{
    const int ids[] { juce::TextEditor::highlightColourId, juce::TextEditor::highlightedTextColourId,
                      juce::TextEditor::focusedOutlineColourId, juce::CaretComponent::caretColourId };
    for (int id : ids)
        editor.setColour (id, field.findColour (id));
}

void StyleStepButtons (CRFTextButton& up, CRFTextButton& down, juce::Component& owner, juce::Button::Listener* listener)
{
    const std::pair<CRFTextButton*, const char*> buttons[] { { &up, "CommonButtonUp" }, { &down, "CommonButtonDown" } };
    for (const auto& [button, image] : buttons)
    {
        button->setName ({});
        button->setButtonText ({});
        owner.addAndMakeVisible (*button);
        button->setWantsKeyboardFocus (false);
        button->SetImage (Picture::Load (image), 1);
        // A button held for one second repeats at about 500, 650, 800 and 950 ms.
        button->setRepeatSpeed (kRepeatDelayMs, kRepeatIntervalMs);
        button->addListener (listener);
    }
}

void ApplyToolCursor (std::initializer_list<juce::Component*> components)
{
    const auto image = Picture::Load ("MouseCursorMacStandard");
    if (image.isNull())
        return;
    const auto cursor = Picture::Cursor (image, 1, 0);
    for (auto* component : components)
        if (component != nullptr)
            component->setMouseCursor (cursor);
}

void StyleSlider (CRFSlider& slider, juce::Component& owner)
{
    slider.setName ({});
    owner.addAndMakeVisible (slider);
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
    // Sets how velocity dragging feels and lets ctrl, alt or command swap between it and normal
    // dragging; this call does not itself switch velocity mode on.
    slider.setVelocityModeParameters (2.0, 3, 0.0, true, juce::ModifierKeys::ctrlAltCommandModifiers);
    slider.SetTooltipOffset (5, -15);
    slider.SetImage (Picture::Load ("SliderSidebarTop"), Picture::Load ("SliderSidebarBack"), {}, true);
    slider.setWantsKeyboardFocus (false);
}

void StylePowerButton (CRFTextButton& button, juce::Component& owner, juce::Button::Listener* listener)
{
    button.setName ({});
    button.setButtonText ({});
    owner.addAndMakeVisible (button);
    button.setWantsKeyboardFocus (false);
    button.SetImage (Picture::Load ("MetronomeButtonPower"), 2);
    button.addListener (listener);
}

void TogglePowerButton (juce::Button* button, const std::function<void (bool wasOn)>& apply)
{
    auto* power = dynamic_cast<CRFTextButton*> (button);
    if (power == nullptr)
        return;
    // The state is read once, before apply runs. If apply makes a listener redraw the button, the
    // final SetState still shows the opposite of what was clicked: state 1 gives apply (true),
    // then state 0. apply must hold a callable function.
    const bool wasOn = power->GetState() != 0;
    apply (wasOn);
    power->SetState (wasOn ? 0 : 1);
}

void SetMenuPresenter (MenuPresenter p)
{
    presenter() = std::move (p);
}

int ShowMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options)
{
    if (presenter())
        return presenter() (menu, options);
    // showMenu is not a const method, so it runs on a copy; the call returns only once the menu
    // has closed.
    return juce::PopupMenu (menu).showMenu (options);
}
} // namespace Riffolo::SidebarStyles
