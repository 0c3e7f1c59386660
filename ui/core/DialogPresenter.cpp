/*
 * Sends alerts to the installed presenter or, when there is none, to one shared alert-window
 * presenter. That one builds a window from the request, blocks until it closes, then writes the
 * box's state back and returns the result.
 */
#include "ui/core/DialogPresenter.h"

namespace Riffolo
{
namespace
{
DialogPresenter* g_pPresenter = nullptr;
}

DialogPresenter& DialogPresenter::Get()
{
    static AlertWindowPresenter alertWindows;
    return g_pPresenter != nullptr ? *g_pPresenter : alertWindows;
}

void DialogPresenter::Set (DialogPresenter* presenter) noexcept
{
    g_pPresenter = presenter;
}

int AlertWindowPresenter::Present (DialogRequest& request)
{
    juce::AlertWindow window (request.title, request.message, request.icon);
    window.setComponentID (kWindowName);
    for (const auto& button : request.buttons)
        window.addButton (button.text, button.result, button.key);

    // The window does not own a custom component. Declared after the window, the box is destroyed
    // first and detaches itself from a parent that still exists.
    std::unique_ptr<juce::ToggleButton> toggle;
    if (request.toggleText.isNotEmpty())
    {
        toggle = std::make_unique<juce::ToggleButton> (request.toggleText);
        // The window would print a custom component's name as a label above it.
        toggle->setName ({});
        toggle->setSize (200, 24);
        toggle->setWantsKeyboardFocus (false);
        toggle->setToggleState (request.toggleTicked, juce::dontSendNotification);
        window.addCustomComponent (toggle.get());
    }

    const int result = window.runModalLoop();
    if (toggle != nullptr)
        request.toggleTicked = toggle->getToggleState();

    // The modal loop gives 0 when the window closes without a button, so a button must not use 0
    // as its result.
    for (const auto& button : request.buttons)
        if (button.result == result && result != 0)
            return result;
    return request.dismissResult;
}
} // namespace Riffolo
