#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Riffolo
{
// One button of an alert: its text, the result it gives and its key (none: no key).
struct DialogButton
{
    juce::String text;
    int result = 0;
    juce::KeyPress key;
};

// Everything an alert shows and how it answers; the presenter fills in the toggle's state.
struct DialogRequest
{
    juce::MessageBoxIconType icon = juce::MessageBoxIconType::InfoIcon;
    juce::String title;
    juce::String message;
    std::vector<DialogButton> buttons;
    // With a text, a do-not-ask-again box below the message.
    juce::String toggleText;
    bool toggleTicked = false;
    // The result of a dismissal without a button (Escape with no button on it, the close button).
    int dismissResult = 0;
};

// Shows an alert and waits for the answer. The application uses the framework's alert window in a
// nested modal loop; tests install one that answers from a script. Message thread only.
class DialogPresenter
{
public:
    virtual ~DialogPresenter() = default;
    // The result of the button pressed, or the request's dismiss result.
    virtual int Present (DialogRequest& request) = 0;

    // The installed presenter; the alert window one unless another was installed.
    static DialogPresenter& Get();
    // Installs a presenter (null: the alert window one again); the caller keeps ownership.
    static void Set (DialogPresenter* presenter) noexcept;
};

// The framework's alert window, run modally; its look comes from the look-and-feel.
class AlertWindowPresenter : public DialogPresenter
{
public:
    int Present (DialogRequest& request) override;
    // The alert window's component id, so tests and tools can find it among the modal components.
    static constexpr const char* kWindowName = "RiffoloAlert";
};
} // namespace Riffolo
