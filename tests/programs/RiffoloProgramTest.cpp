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

#include "testing/X11Desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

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

long pidOf (Display* display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty (display, window, XInternAtom (display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                            &format, &items, &remaining, &data)
            == Success
        && data != nullptr)
    {
        if (items == 1)
            pid = *reinterpret_cast<long*> (data);
        XFree (data);
    }
    return pid;
}

// The main window of one process: other tests on the same display have windows of that title too.
Window findWindowNamed (Display* display, Window parent, const char* name, long pid)
{
    Window root = 0, parentOut = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree (display, parent, &root, &parentOut, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i)
    {
        if (titleOf (display, children[i]) == name && pidOf (display, children[i]) == pid)
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                found = children[i];
        }
        if (found == 0)
            found = findWindowNamed (display, children[i], name, pid);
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

// The program started with an argument vector, its output discarded; the process id finds its window.
class RiffoloProgram
{
public:
    // The program finds its bundle beside itself, as installed; the tests' own bundle setting stays out.
    // With an output file, the program's output goes there.
    bool start (const char* argument = nullptr, const char* output = "/dev/null")
    {
        unsetenv ("RIFFOLO_RESOURCE_DIR");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_addopen (&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen (&actions, 2, output, O_WRONLY | O_CREAT | O_APPEND, 0600);
        char* argv[] { const_cast<char*> (RIFFOLO_PROGRAM), const_cast<char*> (argument), nullptr };
        const int result = posix_spawn (&m_pid, RIFFOLO_PROGRAM, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy (&actions);
        return result == 0;
    }
    pid_t pid() const noexcept { return m_pid; }
    bool isRunning() { return m_pid > 0 && ! reap (WNOHANG); }
    bool waitForExit (int timeoutMs)
    {
        return waitFor ([this] { return reap (WNOHANG); }, timeoutMs);
    }
    int exitCode() const noexcept { return m_exitCode; }
    ~RiffoloProgram()
    {
        if (m_pid > 0 && ! m_bExited)
        {
            kill (m_pid, SIGKILL);
            reap (0);
        }
    }

private:
    bool reap (int options)
    {
        if (m_bExited)
            return true;
        int status = 0;
        if (waitpid (m_pid, &status, options) != m_pid)
            return false;
        m_bExited = true;
        m_exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
        return true;
    }

    pid_t m_pid = 0;
    bool m_bExited = false;
    int m_exitCode = -1;
};

// The program's main window once it has at least the given width.
bool windowOfAtLeast (Display* display, pid_t pid, int width, Window& window)
{
    window = findWindowNamed (display, DefaultRootWindow (display), "Riffolo", pid);
    return window != 0 && windowBounds (display, window).getWidth() >= width;
}

// Waits for the window, but not for a program that has quit (another instance in the test's home
// would make it hand on and quit at once).
bool waitForWindow (Display* display, RiffoloProgram& program, int width, Window& window)
{
    const bool shown = waitFor ([&] { return windowOfAtLeast (display, program.pid(), width, window) || ! program.isRunning(); },
                                60000);
    EXPECT_TRUE (program.isRunning()) << "Riffolo quit at start (code " << program.exitCode()
                                      << "): another instance holds the test home's instance lock?";
    return shown && window != 0;
}

// A close pressed while the program is still starting may go unanswered: press again until it quits.
bool closeUntilExit (Display* display, Window window, RiffoloProgram& program)
{
    for (int attempt = 0; attempt < 30; ++attempt)
    {
        pressCloseButton (display, window);
        if (program.waitForExit (2000))
            return true;
    }
    return false;
}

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
        // 970 logical pixels at the smallest desktop scale of this display; the window may appear before it is sized.
        EXPECT_TRUE (waitForWindow (display.get(), program, 909, window));
        firstWidth = windowBounds (display.get(), window).getWidth();
        EXPECT_GE (firstWidth, 909);
        EXPECT_TRUE (program.isRunning());
        ASSERT_TRUE (closeUntilExit (display.get(), window, program));
        EXPECT_EQ (program.exitCode(), 0);
    }

    const auto preferences = dataFolder().getChildFile ("Preferences3.xml");
    ASSERT_TRUE (preferences.existsAsFile());
    EXPECT_TRUE (dataFolder().getChildFile ("Libraries3.xml").existsAsFile());
    EXPECT_FALSE (dataFolder().getChildFile (".Libraries3.xml").existsAsFile());
    EXPECT_FALSE (dataFolder().getChildFile (".Libraries.xml").existsAsFile());
    // The loop players keep their lists beside the library.
    EXPECT_TRUE (dataFolder().getChildFile ("Audition.xml").existsAsFile());
    EXPECT_TRUE (dataFolder().getChildFile ("DrumPatterns.xml").existsAsFile());

    auto document = juce::parseXML (preferences);
    ASSERT_NE (document, nullptr);
    auto* settings = document->getChildByName ("Window") != nullptr ? document->getChildByName ("Window")->getChildByName ("Settings") : nullptr;
    ASSERT_NE (settings, nullptr);
    const auto state = settings->getStringAttribute ("PosAndSize");
    const auto fields = juce::StringArray::fromTokens (state, false);
    // "x y width height", then under a window manager "frame top left bottom right".
    const int sizeEnd = fields.contains ("frame") ? fields.indexOf ("frame") : fields.size();
    ASSERT_GE (sizeEnd, 4) << state;
    // The recording's format and bit rate are written back at quit.
    auto* recording = document->getChildByName ("Recording3") != nullptr ? document->getChildByName ("Recording3")->getChildByName ("Settings") : nullptr;
    ASSERT_NE (recording, nullptr);
    EXPECT_TRUE (recording->hasAttribute ("Format") && recording->hasAttribute ("BitRate"));

    // A bigger stored size comes back; the position is centred anew.
    auto grown = fields;
    grown.set (sizeEnd - 4, "3");
    grown.set (sizeEnd - 3, "5");
    grown.set (sizeEnd - 2, "1000");
    grown.set (sizeEnd - 1, "720");
    settings->setAttribute ("PosAndSize", grown.joinIntoString (" "));
    ASSERT_TRUE (document->writeTo (preferences));

    RiffoloProgram again;
    ASSERT_TRUE (again.start());
    // The stored 1000 logical pixels at the display's scale, against the first start's 970.
    const int expectedWidth = juce::roundToInt (firstWidth * 1000.0 / 970.0);
    // Centred in the work area, with the window manager's frame around it where one runs.
    riffolo::test::x11::Desktop desktop;
    const auto work = desktop.workArea();
    const auto framedCentre = [&] {
        const auto framed = desktop.framedArea (window);
        return framed.x + framed.width / 2;
    };
    // Sized from the stored state first, then centred anew.
    EXPECT_TRUE (waitFor ([&] {
        return windowOfAtLeast (display.get(), again.pid(), expectedWidth - 3, window)
               && (! desktop.hasWindowManager() || desktop.frame (window).known)
               && std::abs (framedCentre() - (work.x + work.width / 2)) <= 2;
    }, 60000));
    const auto restored = windowBounds (display.get(), window);
    EXPECT_NEAR (framedCentre(), work.x + work.width / 2, 2) << restored.toString();
    EXPECT_GT (desktop.framedArea (window).x, 3);
    EXPECT_NEAR (restored.getWidth(), expectedWidth, 3.0);
    ASSERT_TRUE (closeUntilExit (display.get(), window, again));
    EXPECT_EQ (again.exitCode(), 0);
}

TEST (RiffoloProgram, TerminateAndInterruptQuitThroughTheNormalShutDown)
{
    std::unique_ptr<Display, DisplayCloser> display (XOpenDisplay (nullptr));
    ASSERT_NE (display, nullptr) << "needs an X display (run under xvfb-run)";
    for (const char* atom : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "WM_STATE" })
        XInternAtom (display.get(), atom, False);
    XSync (display.get(), False);

    // A log-out or shut-down sends SIGTERM; Ctrl+C in a terminal SIGINT.
    for (const int signal : { SIGTERM, SIGINT })
    {
        dataFolder().deleteRecursively();
        RiffoloProgram program;
        ASSERT_TRUE (program.start());
        Window window = 0;
        ASSERT_TRUE (waitFor ([&] { return windowOfAtLeast (display.get(), program.pid(), 909, window); }, 60000)) << signal;
        ASSERT_EQ (kill (program.pid(), signal), 0);
        ASSERT_TRUE (program.waitForExit (30000)) << signal;
        EXPECT_EQ (program.exitCode(), 0) << signal;
        EXPECT_TRUE (dataFolder().getChildFile ("Preferences3.xml").existsAsFile()) << signal;
        EXPECT_TRUE (dataFolder().getChildFile ("Libraries3.xml").existsAsFile()) << signal;
    }
}

TEST (RiffoloProgram, ASecondStartHandsItsFileToTheFirstAndQuitsSayingSo)
{
    std::unique_ptr<Display, DisplayCloser> display (XOpenDisplay (nullptr));
    ASSERT_NE (display, nullptr) << "needs an X display (run under xvfb-run)";
    for (const char* atom : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "WM_STATE" })
        XInternAtom (display.get(), atom, False);
    XSync (display.get(), False);

    RiffoloProgram first;
    ASSERT_TRUE (first.start());
    Window window = 0;
    ASSERT_TRUE (waitForWindow (display.get(), first, 909, window));

    const auto output = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("second-start", ".txt");
    RiffoloProgram second;
    ASSERT_TRUE (second.start ("No Such Song.wav", output.getFullPathName().toRawUTF8()));
    ASSERT_TRUE (second.waitForExit (15000));
    // The file does not exist: the second start hears that the first could not open it.
    EXPECT_EQ (second.exitCode(), 1);
    EXPECT_TRUE (output.loadFileAsString().contains ("already running")) << output.loadFileAsString();
    EXPECT_TRUE (output.loadFileAsString().contains ("could not open")) << output.loadFileAsString();
    output.deleteFile();
    // The first goes on, with its window.
    EXPECT_TRUE (first.isRunning());
    EXPECT_NE (findWindowNamed (display.get(), DefaultRootWindow (display.get()), "Riffolo", first.pid()), 0u);
    ASSERT_TRUE (closeUntilExit (display.get(), window, first));
    EXPECT_EQ (first.exitCode(), 0);
}
