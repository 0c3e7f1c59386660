#include "ui/sidebar/SidebarStyles.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

#include <cmath>


namespace Riffolo::SidebarStyles
{
namespace
{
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

void StyleSlider (CRFSlider& slider, juce::Component& owner, juce::Slider::Listener* listener, CRFEffectManager& effects,
                  int unit, int param)
{
    slider.setName ({});
    owner.addAndMakeVisible (slider);
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
    const double lowest = effects.GetMinValue (unit, param, -1, -1);
    const double highest = effects.GetMaxValue (unit, param, -1, -1);
    const double step = effects.GetIntervalValue (unit, param, -1, -1);
    const double initial = effects.GetInitValue (unit, param, -1, -1);
    // Values snap to the step, except the default, which may lie between two steps.
    const double span = juce::jmax (highest - lowest, 1.0e-9);
    juce::NormalisableRange<double> range (
        lowest, highest, [span] (double start, double, double p) { return start + p * span; },
        [span] (double start, double, double v) { return (v - start) / span; },
        [highest, step, initial] (double start, double, double v) {
            if (v == initial || step <= 0.0)
                return juce::jlimit (start, highest, v);
            return juce::jlimit (start, highest, start + std::round ((v - start) / step) * step);
        });
    slider.setNormalisableRange (range);
    slider.setDoubleClickReturnValue (true, initial, juce::ModifierKeys::altModifier);
    slider.setVelocityModeParameters (2.0, 3, 0.0, true, juce::ModifierKeys::ctrlAltCommandModifiers);
    slider.SetTooltipOffset (5, -15);
    slider.SetImage (Picture::Load ("SliderSidebarTop"), Picture::Load ("SliderSidebarBack"), {}, true);
    slider.setWantsKeyboardFocus (false);
    slider.addListener (listener);
}

void ShowParameter (CRFSlider& slider, CRFEffectManager& effects, int unit, int param)
{
    slider.setValue (effects.GetParameter (unit, param, -1), juce::dontSendNotification);
    slider.setTooltip (effects.GetParameterString (unit, param, -1));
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

void SetMenuPresenter (MenuPresenter p)
{
    presenter() = std::move (p);
}

int ShowMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options)
{
    if (presenter())
        return presenter() (menu, options);
    return juce::PopupMenu (menu).showMenu (options);
}
} // namespace Riffolo::SidebarStyles
