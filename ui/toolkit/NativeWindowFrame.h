#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the X server and its window manager say about the desktop and one top-level window: the
// work area, the frame the window manager draws around a window, whether a window is mapped, and
// the size limits the window manager applies. Numbers are screen pixels unless a name says points
// (the framework's logical units, pixels divided by the desktop scale).
//
// Threads: message thread only (one display connection of its own, opened on first use).
class NativeWindowFrame
{
public:
    // Whether a window manager runs (it names itself on the root window).
    static bool HasWindowManager();
    // The current desktop's work area: the screen less panels; the whole screen without a window manager.
    static juce::Rectangle<int> GetWorkArea();
    // The frame around the window (_NET_FRAME_EXTENTS); nothing before the window manager has framed it.
    static juce::BorderSize<int> GetFrameExtents (const juce::Component& window);
    static bool HasFrameExtents (const juce::Component& window);
    // Whether the X server shows the window.
    static bool IsMapped (const juce::Component& window);
    // Sets the window's minimum and maximum client size, keeping the other size hints.
    static void SetSizeLimits (const juce::Component& window, juce::Point<int> minimum, juce::Point<int> maximum);

    // The work area in points, less the frame a window manager adds to a window such as this one
    // (its own frame once known, else a title bar's worth), so a window placed inside it is wholly on screen.
    static juce::Rectangle<int> GetUsableArea (const juce::Component& window);
    // The window's bounds in points moved (and if need be shrunk) so its frame lies inside the work area.
    static juce::Rectangle<int> KeepInside (const juce::Component& window, juce::Rectangle<int> bounds);

    // Puts the window on the desktop where it is placed now: a new native window comes up a little
    // off the place asked for on a scaled desktop, so the place is asked for again.
    static void AddToDesktopInPlace (juce::Component& window, int styleFlags);

    // Pixels per point of the window (the desktop scale before it has a native window).
    static double GetPixelsPerPoint (const juce::Component& window);

    // Makes the window-manager atoms the framework asks for exist, before it opens its display: a
    // bare X server has none of them. Called once, before the first window.
    static void CreateWindowManagerAtoms();

    // A title bar's height in pixels, assumed for a window the window manager has not framed yet.
    static constexpr int kAssumedTitleBarHeight = 30;
};
