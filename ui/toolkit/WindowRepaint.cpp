/*
 * Repaints the application's desktop windows, either all that are showing or just the area beneath
 * a floating one. The full repaint waits until the desktop's animator is idle. Delayed requests
 * share one timer object, so a new request reschedules the pending repaint instead of adding
 * another.
 */
#include "ui/toolkit/WindowRepaint.h"

namespace
{
void repaintShowingWindows()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window->isShowing())
            window->repaint();
}

// The one pending repaint: each request moves it; the framework deletes it at shut-down, fired or not.
class StillRepaint : private juce::Timer, private juce::DeletedAtShutdown
{
public:
    static void after (int delayMs)
    {
        if (s_pInstance == nullptr)
            s_pInstance = new StillRepaint();
        s_pInstance->startTimer (juce::jmax (1, delayMs));
    }

    // Clearing the pointer keeps a later request from using the deleted object.
    ~StillRepaint() override { s_pInstance = nullptr; }

private:
    void timerCallback() override
    {
        if (juce::Desktop::getInstance().getAnimator().isAnimating())
        {
            // Looks again every 20 ms until the animation ends; only then does the timer stop and
            // the repaint run once.
            startTimer (kPollMs);
            return;
        }
        stopTimer();
        repaintShowingWindows();
    }

    static constexpr int kPollMs = 20;
    static inline StillRepaint* s_pInstance = nullptr;
};
} // namespace

void Riffolo::RepaintWindowsWhenStill (int delayMs)
{
    // A delay of 0 repaints at once when nothing is animating; during an animation it becomes a 20
    // ms wait.
    if (delayMs <= 0 && ! juce::Desktop::getInstance().getAnimator().isAnimating())
        repaintShowingWindows();
    else
        StillRepaint::after (delayMs > 0 ? delayMs : 20);
}

void Riffolo::RepaintWindowsUnder (juce::Component& floating, juce::Rectangle<int> screenArea)
{
    if (screenArea.isEmpty())
        return;
    auto& desktop = juce::Desktop::getInstance();
    // A null source means screen coordinates, converted here to those of each window.
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window != &floating && window->isShowing())
            window->repaint (window->getLocalArea (nullptr, screenArea));
}
