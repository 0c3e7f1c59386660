#pragma once

// The X server's own view of top-level windows, for tests that check what a user sees: whether a
// window is mapped, where its client area and its window manager's frame are, the size limits it
// gave, and the requests a window manager's buttons make (maximise, close). Plain Xlib on a
// connection of its own; the window is named by its X id.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace riffolo::test::x11
{
struct Rect
{
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool contains (const Rect& r) const { return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom(); }
};

struct Frame
{
    int left = 0, right = 0, top = 0, bottom = 0;
    bool known = false;
};

struct Limits
{
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    bool hasMin = false, hasMax = false;
};

class Desktop
{
public:
    Desktop() : m_display (XOpenDisplay (nullptr)) {}
    ~Desktop()
    {
        if (m_display != nullptr)
            XCloseDisplay (m_display);
    }
    Desktop (const Desktop&) = delete;
    Desktop& operator= (const Desktop&) = delete;

    ::Display* display() const { return m_display; }
    ::Window root() const { return DefaultRootWindow (m_display); }

    bool hasWindowManager() const
    {
        const auto check = longs (root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
        return ! check.empty() && check[0] != 0;
    }

    Rect screen() const
    {
        return { 0, 0, DisplayWidth (m_display, DefaultScreen (m_display)), DisplayHeight (m_display, DefaultScreen (m_display)) };
    }

    // The first desktop's work area; the screen without a window manager.
    Rect workArea() const
    {
        const auto area = longs (root(), "_NET_WORKAREA", XA_CARDINAL, 4);
        if (! hasWindowManager() || area.size() < 4)
            return screen();
        return { (int) area[0], (int) area[1], (int) area[2], (int) area[3] };
    }

    bool isMapped (::Window window) const
    {
        XWindowAttributes attributes;
        return window != 0 && XGetWindowAttributes (m_display, window, &attributes) != 0 && attributes.map_state != IsUnmapped;
    }

    // The client area in root coordinates.
    Rect clientArea (::Window window) const
    {
        XWindowAttributes attributes;
        if (window == 0 || XGetWindowAttributes (m_display, window, &attributes) == 0)
            return {};
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates (m_display, window, attributes.root, 0, 0, &x, &y, &child);
        return { x, y, attributes.width, attributes.height };
    }

    Frame frame (::Window window) const
    {
        const auto extents = longs (window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
        if (extents.size() < 4)
            return {};
        return { (int) extents[0], (int) extents[1], (int) extents[2], (int) extents[3], true };
    }

    // The client area with the window manager's frame around it: what is on screen.
    Rect framedArea (::Window window) const
    {
        const auto client = clientArea (window);
        const auto f = frame (window);
        return { client.x - f.left, client.y - f.top, client.width + f.left + f.right, client.height + f.top + f.bottom };
    }

    Limits limits (::Window window) const
    {
        Limits result;
        XSizeHints hints {};
        long supplied = 0;
        if (XGetWMNormalHints (m_display, window, &hints, &supplied) == 0)
            return result;
        result.hasMin = (hints.flags & PMinSize) != 0;
        result.hasMax = (hints.flags & PMaxSize) != 0;
        result.minWidth = hints.min_width;
        result.minHeight = hints.min_height;
        result.maxWidth = hints.max_width;
        result.maxHeight = hints.max_height;
        return result;
    }

    // What a window manager's maximise button asks for: both maximised states added, by an application.
    void maximise (::Window window) const
    {
        send (window, root(), SubstructureRedirectMask | SubstructureNotifyMask, "_NET_WM_STATE",
              { 1, (long) XInternAtom (m_display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                (long) XInternAtom (m_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False), 1 });
    }

    // What a window manager's close button sends.
    void close (::Window window) const
    {
        send (window, window, NoEventMask, "WM_PROTOCOLS", { (long) XInternAtom (m_display, "WM_DELETE_WINDOW", False), CurrentTime });
    }

    // The top-level client windows of this process that the X server shows.
    std::vector<::Window> mappedWindowsOf (long pid) const
    {
        std::vector<::Window> found;
        collect (root(), pid, true, found);
        return found;
    }

    // Every top-level client window of this process the X server holds, shown or not.
    std::vector<::Window> windowsOf (long pid) const
    {
        std::vector<::Window> found;
        collect (root(), pid, false, found);
        return found;
    }

private:
    void send (::Window window, ::Window to, long mask, const char* type, std::vector<long> data) const
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom (m_display, type, False);
        event.xclient.format = 32;
        for (size_t i = 0; i < data.size() && i < 5; ++i)
            event.xclient.data.l[i] = data[i];
        XSendEvent (m_display, to, False, mask, &event);
        XFlush (m_display);
    }

    std::vector<long> longs (::Window window, const char* name, Atom type, long count) const
    {
        std::vector<long> values;
        const Atom atom = XInternAtom (m_display, name, True);
        if (atom == 0 || window == 0)
            return values;
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0, remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty (m_display, window, atom, 0, count, False, type, &actual, &format, &items, &remaining, &data) == Success
            && data != nullptr)
        {
            if (actual == type && format == 32)
                values.assign (reinterpret_cast<long*> (data), reinterpret_cast<long*> (data) + items);
            XFree (data);
        }
        return values;
    }

    void collect (::Window parent, long pid, bool mappedOnly, std::vector<::Window>& found) const
    {
        ::Window rootOut = 0, parentOut = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree (m_display, parent, &rootOut, &parentOut, &children, &count) == 0)
            return;
        for (unsigned i = 0; i < count; ++i)
        {
            const auto pids = longs (children[i], "_NET_WM_PID", XA_CARDINAL, 1);
            if (! pids.empty() && pids[0] == pid)
            {
                XWindowAttributes attributes;
                if (! mappedOnly
                    || (XGetWindowAttributes (m_display, children[i], &attributes) != 0 && attributes.map_state == IsViewable
                        && attributes.width > 1 && attributes.height > 1))
                    found.push_back (children[i]);
            }
            else
                collect (children[i], pid, mappedOnly, found);
        }
        if (children != nullptr)
            XFree (children);
    }

    ::Display* m_display;
};
} // namespace riffolo::test::x11
