#include "ui/toolkit/WindowRepaint.h"

void Riffolo::RepaintWindowsWhenStill()
{
    auto& desktop = juce::Desktop::getInstance();
    if (desktop.getAnimator().isAnimating())
    {
        juce::Timer::callAfterDelay (20, RepaintWindowsWhenStill);
        return;
    }
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window->isShowing())
            window->repaint();
}

void Riffolo::RepaintWindowsUnder (juce::Component& floating, juce::Rectangle<int> screenArea)
{
    if (screenArea.isEmpty())
        return;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window != &floating && window->isShowing())
            window->repaint (window->getLocalArea (nullptr, screenArea));
}
