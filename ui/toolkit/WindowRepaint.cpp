#include "ui/toolkit/WindowRepaint.h"

#include <juce_gui_basics/juce_gui_basics.h>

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
