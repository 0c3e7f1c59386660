/*
 * Asks the X server about the screen and a window's frame, and turns the answers into places and
 * sizes for the framework's windows. Properties are read over a private display connection by one
 * helper that yields an empty list on failure, so callers fall back to the whole screen or to no
 * frame. Pixels become points in GetUsableArea, which combines work area, frame and scale;
 * KeepInside then fits a window's bounds into that result. CreateWindowManagerAtoms has to run
 * before the framework looks those atoms up.
 */
#include "ui/toolkit/NativeWindowFrame.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cmath>
#include <vector>

namespace
{
::Display* display()
{
    // Kept for the run: X closes it with the process.
    static ::Display* connection = XOpenDisplay (nullptr);
    // A failed open is kept too: the static is initialised once, so later calls return null
    // without another try.
    return connection;
}

::Window windowOf (const juce::Component& component)
{
    auto* peer = component.getPeer();
    // Window ids belong to the server, not to a connection, so the framework's handle also works
    // on this one. A component without a peer gives 0.
    return peer != nullptr ? (::Window) (juce::pointer_sized_uint) peer->getNativeHandle() : 0;
}

// Only atoms that exist are asked for: a bare server has none of the window manager's.
Atom existingAtom (const char* name)
{
    return display() != nullptr ? XInternAtom (display(), name, True) : 0;
}

// The 32-bit items of a CARDINAL or WINDOW property; empty when it is missing.
std::vector<long> readLongs (::Window window, const char* name, Atom type, long count)
{
    std::vector<long> values;
    const Atom atom = existingAtom (name);
    if (atom == 0 || window == 0)
        return values;
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty (display(), window, atom, 0, count, False, type, &actualType, &format, &items, &remaining, &data) == Success
        && data != nullptr)
    {
        // Xlib hands back format-32 items as longs, even where a long is 64 bits wide, hence the
        // cast. A property of another type counts as missing, but its data must still be freed.
        if (actualType == type && format == 32)
            values.assign (reinterpret_cast<long*> (data), reinterpret_cast<long*> (data) + items);
        XFree (data);
    }
    return values;
}

::Window rootWindow() { return display() != nullptr ? DefaultRootWindow (display()) : 0; }

} // namespace

bool NativeWindowFrame::HasWindowManager()
{
    const auto check = readLongs (rootWindow(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
    return ! check.empty() && check.front() != 0;
}

juce::Rectangle<int> NativeWindowFrame::GetWorkArea()
{
    if (display() == nullptr)
        return {};
    const juce::Rectangle<int> screen (0, 0, DisplayWidth (display(), DefaultScreen (display())),
                                       DisplayHeight (display(), DefaultScreen (display())));
    if (! HasWindowManager())
        return screen;
    const auto desktops = readLongs (rootWindow(), "_NET_CURRENT_DESKTOP", XA_CARDINAL, 1);
    const auto desktop = desktops.empty() ? 0 : (size_t) desktops.front();
    const auto areas = readLongs (rootWindow(), "_NET_WORKAREA", XA_CARDINAL, 4 * 64);
    // Each desktop has four numbers: x, y, width, height. Desktop 1 uses items 4 to 7, so at least
    // 8 must have been read; a shorter list falls back to the screen.
    if (areas.size() < 4 * (desktop + 1))
        return screen;
    const auto* a = areas.data() + 4 * desktop;
    return juce::Rectangle<int> ((int) a[0], (int) a[1], (int) a[2], (int) a[3]).getIntersection (screen);
}

juce::BorderSize<int> NativeWindowFrame::GetFrameExtents (const juce::Component& window)
{
    const auto extents = readLongs (windowOf (window), "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (extents.size() < 4)
        return {};
    // left, right, top, bottom
    return { (int) extents[2], (int) extents[0], (int) extents[3], (int) extents[1] };
}

// Tells a window with no extents yet from one whose extents are all zero; GetFrameExtents returns
// an empty border for both.
bool NativeWindowFrame::HasFrameExtents (const juce::Component& window)
{
    return readLongs (windowOf (window), "_NET_FRAME_EXTENTS", XA_CARDINAL, 4).size() == 4;
}

bool NativeWindowFrame::IsMapped (const juce::Component& window)
{
    const auto handle = windowOf (window);
    XWindowAttributes attributes;
    // A mapped window with an unmapped ancestor (IsUnviewable) counts as mapped too.
    return handle != 0 && XGetWindowAttributes (display(), handle, &attributes) != 0 && attributes.map_state != IsUnmapped;
}

void NativeWindowFrame::SetSizeLimits (const juce::Component& window, juce::Point<int> minimum, juce::Point<int> maximum)
{
    const auto handle = windowOf (window);
    if (handle == 0)
        return;
    XSizeHints hints {};
    long supplied = 0;
    // Setting the hints replaces the whole property, so the present ones are read first and only
    // the size limits change.
    XGetWMNormalHints (display(), handle, &hints, &supplied);
    hints.flags |= PMinSize | PMaxSize;
    hints.min_width = juce::jmax (1, minimum.x);
    hints.min_height = juce::jmax (1, minimum.y);
    // The maximum never falls below the minimum: a minimum width of 400 with a maximum of 300
    // gives 400 for both.
    hints.max_width = juce::jmax (hints.min_width, maximum.x);
    hints.max_height = juce::jmax (hints.min_height, maximum.y);
    XSetWMNormalHints (display(), handle, &hints);
    // Without the flush the request could wait in this connection's output buffer.
    XFlush (display());
}

double NativeWindowFrame::GetPixelsPerPoint (const juce::Component& window)
{
    // The framework maps a window's points to pixels by its display's scale, which already holds the desktop's.
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* shown = displays.getDisplayForRect (window.getScreenBounds());
    if (shown == nullptr)
        shown = displays.getPrimaryDisplay();
    const double scale = shown != nullptr ? shown->scale : (double) juce::Desktop::getInstance().getGlobalScaleFactor();
    return scale;
}

juce::Rectangle<int> NativeWindowFrame::GetUsableArea (const juce::Component& window)
{
    auto area = GetWorkArea().toDouble();
    if (area.isEmpty())
    {
        // The framework's userArea is already in points, so it skips the frame and scale steps
        // below.
        const auto* primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        return primary != nullptr ? primary->userArea : juce::Rectangle<int>();
    }
    juce::BorderSize<int> frame;
    if (HasFrameExtents (window))
        frame = GetFrameExtents (window);
    else if (HasWindowManager())
    {
        // Temporary windows (panes, tooltips) get no frame.
        const auto* peer = window.getPeer();
        // A window not yet on the desktop has no peer to ask and is taken as one that will be
        // framed.
        const bool framed = peer == nullptr || (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) == 0;
        if (framed)
            frame = { kAssumedTitleBarHeight, 0, 0, 0 };
    }
    area = frame.subtractedFrom (area.toNearestInt()).toDouble();
    // For a 1920 by 1080 work area, an assumed 30-pixel title bar and scale 1.75, the top is 30 /
    // 1.75 = 17.1, rounded to 18, the right edge 1097 and the bottom 617.
    const double scale = GetPixelsPerPoint (window);
    // Whole points inside the pixels: the left and top edges rounded in, the right and bottom ones too.
    return juce::Rectangle<int>::leftTopRightBottom ((int) std::ceil (area.getX() / scale), (int) std::ceil (area.getY() / scale),
                                                     (int) std::floor (area.getRight() / scale), (int) std::floor (area.getBottom() / scale));
}

void NativeWindowFrame::AddToDesktopInPlace (juce::Component& window, int styleFlags)
{
    const auto place = window.getPosition();
    window.addToDesktop (styleFlags);
    window.setTopLeftPosition (place);
}

juce::Rectangle<int> NativeWindowFrame::KeepInside (const juce::Component& window, juce::Rectangle<int> bounds)
{
    const auto area = GetUsableArea (window);
    if (area.isEmpty())
        return bounds;
    // Shrinking comes first so that the upper limits below cannot fall under the lower ones. In an
    // area from x 0 to 1097, a window 400 wide at x 900 moves to 697.
    bounds.setSize (juce::jmin (bounds.getWidth(), area.getWidth()), juce::jmin (bounds.getHeight(), area.getHeight()));
    return bounds.withPosition (juce::jlimit (area.getX(), area.getRight() - bounds.getWidth(), bounds.getX()),
                                juce::jlimit (area.getY(), area.getBottom() - bounds.getHeight(), bounds.getY()));
}

void NativeWindowFrame::CreateWindowManagerAtoms()
{
    // The names the framework looks up only if they exist: without them, on a server no window
    // manager has run on, its windows ask for properties by a null atom (an error printed each time)
    // and a close request is not recognised.
    static const char* const names[] {
        "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
        "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_STATE",
        "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN", "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS",
        "_WIN_HINTS", "KWM_WIN_DECORATION", "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE", "_NET_WM_ALLOWED_ACTIONS",
    };
    if (display() == nullptr)
        return;
    // False creates a missing atom. Atoms last while the server has a connection open, and
    // display() keeps this one open.
    for (const auto* name : names)
        XInternAtom (display(), name, False);
    XSync (display(), False);
}
