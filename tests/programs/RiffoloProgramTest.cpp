// The program itself, started as a user starts it (a fresh home folder, the X display of the test):
// the window opens, the close button quits with code 0 after the normal shut-down, and a restart
// comes back with the stored size, centred again.
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <X11/Xatom.h>
#include <cstdlib>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace
{
struct DisplayCloser
{
    void operator() (Display* display) const { XCloseDisplay (display); }
};

// The window's title as the framework sets it: WM_NAME holding UTF-8 text.
juce::String titleOf (Display* display, Window window)
{
    XTextProperty property {};
    juce::String title;
    if (XGetWMName (display, window, &property) != 0 && property.value != nullptr)
    {
        title = juce::String::fromUTF8 (reinterpret_cast<const char*> (property.value), (int) property.nitems);
        XFree (property.value);
    }
    return title;
}

Window findWindowNamed (Display* display, Window parent, const char* name)
{
    Window root = 0, parentOut = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree (display, parent, &root, &parentOut, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i)
    {
        if (titleOf (display, children[i]) == name)
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                found = children[i];
        }
        if (found == 0)
            found = findWindowNamed (display, children[i], name);
    }
    if (children != nullptr)
        XFree (children);
    return found;
}

template <typename Condition>
bool waitFor (Condition condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (20);
    }
    return true;
}

// What a window manager sends when the user presses the close button.
void pressCloseButton (Display* display, Window window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) XInternAtom (display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent (display, window, False, NoEventMask, &event);
    XFlush (display);
}

juce::Rectangle<int> windowBounds (Display* display, Window window)
{
    XWindowAttributes attributes;
    XGetWindowAttributes (display, window, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child);
    return { x, y, attributes.width, attributes.height };
}

class RiffoloProgram
{
public:
    // The program finds its bundle beside itself, as installed; the tests' own bundle setting stays out.
    bool start()
    {
        unsetenv ("RIFFOLO_RESOURCE_DIR");
        return m_process.start (juce::StringArray { RIFFOLO_PROGRAM }, 0);
    }
    bool isRunning() { return m_process.isRunning(); }
    bool waitForExit (int timeoutMs) { return m_process.waitForProcessToFinish (timeoutMs); }
    juce::uint32 exitCode() { return m_process.getExitCode(); }
    ~RiffoloProgram()
    {
        if (m_process.isRunning())
            m_process.kill();
    }

private:
    juce::ChildProcess m_process;
};

juce::File dataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share/Pexa/Riffolo");
}
} // namespace

TEST (RiffoloProgram, OpensItsWindowQuitsFromTheCloseButtonAndRestoresItsSize)
{
    std::unique_ptr<Display, DisplayCloser> display (XOpenDisplay (nullptr));
    ASSERT_NE (display, nullptr) << "needs an X display (run under xvfb-run)";
    // A window manager would have made these; the framework only looks them up when it starts.
    for (const char* atom : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "WM_STATE" })
        XInternAtom (display.get(), atom, False);
    XSync (display.get(), False);
    dataFolder().deleteRecursively();

    Window window = 0;
    int firstWidth = 0;
    {
        RiffoloProgram program;
        ASSERT_TRUE (program.start());
        ASSERT_TRUE (waitFor ([&] { return (window = findWindowNamed (display.get(), DefaultRootWindow (display.get()), "Riffolo")) != 0; }, 60000));
        const auto bounds = windowBounds (display.get(), window);
        firstWidth = bounds.getWidth();
        EXPECT_GE (firstWidth, 909); // 970 logical pixels at the smallest desktop scale of this display
        // The launch step has run once the welcome view is up; give it its moment, then close.
        juce::Thread::sleep (1500);
        EXPECT_TRUE (program.isRunning());
        pressCloseButton (display.get(), window);
        ASSERT_TRUE (program.waitForExit (60000));
        EXPECT_EQ (program.exitCode(), 0u);
    }

    const auto preferences = dataFolder().getChildFile ("Preferences3.xml");
    ASSERT_TRUE (preferences.existsAsFile());
    EXPECT_TRUE (dataFolder().getChildFile ("Libraries3.xml").existsAsFile());
    EXPECT_FALSE (dataFolder().getChildFile (".Libraries3.xml").existsAsFile());
    EXPECT_FALSE (dataFolder().getChildFile (".Libraries.xml").existsAsFile());

    auto document = juce::parseXML (preferences);
    ASSERT_NE (document, nullptr);
    auto* settings = document->getChildByName ("Window") != nullptr ? document->getChildByName ("Window")->getChildByName ("Settings") : nullptr;
    ASSERT_NE (settings, nullptr);
    const auto state = settings->getStringAttribute ("PosAndSize");
    const auto fields = juce::StringArray::fromTokens (state, false);
    ASSERT_GE (fields.size(), 4) << state;

    // A bigger stored size comes back; the position is centred anew.
    auto grown = fields;
    grown.set (grown.size() - 4, "3");
    grown.set (grown.size() - 3, "5");
    grown.set (grown.size() - 2, "1000");
    grown.set (grown.size() - 1, "720");
    settings->setAttribute ("PosAndSize", grown.joinIntoString (" "));
    ASSERT_TRUE (document->writeTo (preferences));

    RiffoloProgram again;
    ASSERT_TRUE (again.start());
    ASSERT_TRUE (waitFor ([&] { return (window = findWindowNamed (display.get(), DefaultRootWindow (display.get()), "Riffolo")) != 0; }, 60000));
    juce::Thread::sleep (500);
    const auto restored = windowBounds (display.get(), window);
    const int rootWidth = DisplayWidth (display.get(), DefaultScreen (display.get()));
    EXPECT_NEAR (restored.getCentreX(), rootWidth / 2, 2) << restored.toString();
    EXPECT_GT (restored.getX(), 3);
    // The stored 1000 logical pixels at the display's scale, against the first start's 970.
    EXPECT_NEAR (restored.getWidth(), firstWidth * 1000.0 / 970.0, 3.0);
    pressCloseButton (display.get(), window);
    ASSERT_TRUE (again.waitForExit (60000));
    EXPECT_EQ (again.exitCode(), 0u);
}
