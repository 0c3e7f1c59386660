#pragma once

#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFSlider.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/core/DragValueEditLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The widget styles every sidebar tool shares, and the one way their popup menus are shown.
// Message thread only.
namespace Riffolo::SidebarStyles
{
constexpr int kRepeatDelayMs = 500;
constexpr int kRepeatIntervalMs = 150;

// The tempo and reference pitch field: added and visible, listened to by `listener`.
void StyleValueField (DragValueEditLabel& field, juce::Component& owner, juce::Label::Listener* listener);
// The field's inline editor takes the field's highlight, outline and caret colours.
void StyleInlineEditor (juce::Label& field, juce::TextEditor& editor);
// A selector's label of the current choice: added and visible, not editable, in the text colour;
// focus and clicks go to the selector.
void StyleSelectorLabel (CRFLabel& label, juce::Component& owner, const juce::Font& font, juce::Justification justification);
// Up and down buttons beside a value field; they repeat while held.
void StyleStepButtons (CRFTextButton& up, CRFTextButton& down, juce::Component& owner, juce::Button::Listener* listener);
// The arrow cursor of the tools, set on every given component; nothing when its picture is missing.
void ApplyToolCursor (std::initializer_list<juce::Component*> components);
// The level and tone slider: added and visible, velocity mode, images, tooltip offset. Its
// parameter's attachment gives the range and the default.
void StyleSlider (CRFSlider& slider, juce::Component& owner);
// The power button strip: two rows, off and on.
void StylePowerButton (CRFTextButton& button, juce::Component& owner, juce::Button::Listener* listener);
// A click on a power button: `apply` is told whether it was on, then the button shows the opposite.
// Nothing for a button that is not a CRFTextButton.
void TogglePowerButton (juce::Button* button, const std::function<void (bool wasOn)>& apply);

// Shows a popup menu and returns the chosen id (0 when dismissed). Tests install a presenter that
// answers instead of running the menu's modal loop; null restores the real menus.
using MenuPresenter = std::function<int (const juce::PopupMenu&, const juce::PopupMenu::Options&)>;
void SetMenuPresenter (MenuPresenter presenter);
int ShowMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options);
} // namespace Riffolo::SidebarStyles
