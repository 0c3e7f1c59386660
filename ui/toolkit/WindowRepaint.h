#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// Once the desktop's animations are over, every window of ours draws itself again. Under a window
// manager the X server does not always expose what a vanished drag image, tip or fade proxy
// covered, and its last pixels would stay on screen. With a delay, no sooner than that (a fade's
// length); a later request replaces a pending one.
//
// Threads: message thread only.
void RepaintWindowsWhenStill (int delayMs = 0);

// The part of every other window of ours under a screen area, drawn again at once: where a window
// of ours that floats over the others (a tip) was until now.
void RepaintWindowsUnder (juce::Component& floating, juce::Rectangle<int> screenArea);
} // namespace Riffolo
