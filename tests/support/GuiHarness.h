#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// Driving components in tests on the message thread (the test thread is the message thread: the
// test main owns JUCE's message manager): synthetic mouse and key events delivered straight to a
// component, waiting for a condition while messages run, and screenshots under the build folder.
namespace riffolo::test
{
// Runs the message loop until the condition holds or the time-out passes; true when it held.
bool WaitUntil (const std::function<bool()>& condition, int timeoutMs = 20000);
// Runs the queued messages once (asynchronous updates, repaints).
void RunPendingMessages();
// Runs the message loop until no fade or move of the desktop's animator is left, at most the
// time-out: a picture taken then is the same in every run.
void WaitForAnimationsToEnd (int timeoutMs = 3000);

// Synthetic mouse events at a position in the component's own coordinates. A gesture remembers
// where its button went down so drags carry the right mouse-down position.
class MouseGesture
{
public:
    explicit MouseGesture (juce::Component& target, juce::ModifierKeys mods = {});

    void Enter (juce::Point<int>);
    void Move (juce::Point<int>);
    void Down (juce::Point<int>, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    void Drag (juce::Point<int>);
    void Up (juce::Point<int>);
    void Exit (juce::Point<int>);
    void DoubleClick (juce::Point<int>);
    void Wheel (juce::Point<int>, float deltaY);

    void SetModifiers (juce::ModifierKeys mods) noexcept { m_mods = mods; }

private:
    juce::MouseEvent make (juce::Point<int> position, juce::ModifierKeys mods, int clicks, bool dragged) const;

    juce::Component& m_target;
    juce::ModifierKeys m_mods;
    juce::ModifierKeys m_buttons;
    juce::Point<float> m_downPosition;
    juce::Time m_downTime;
    bool m_bDragged = false;
};

// The share of the pixels of a window's area (local coordinates; the whole window when empty) that
// the X server shows differently from the window drawn afresh: what a repaint left undone there.
// A pixel differs by more than the tolerance (the sum of its three channels' differences).
double ShareOfStalePixels (juce::Component& window, juce::Rectangle<int> area = {}, int tolerance = 60);

// Whether the screen shows the window as it draws now: no area left from before a resize, a tab
// change or a fade. At a fractional desktop scale the snapshot rounds every edge its own way, so
// there only clear differences count; at scale 1 even a faint trace does. The share is the stale
// share over the allowed one (below 1 when drawn).
double StaleShareOnScreen (juce::Component& window);
bool IsDrawnOnScreen (juce::Component& window);

// The whole X screen as the server shows it once the animations have ended and every window has
// drawn what it owes, saved into the contact sheet as
// "desktop-<width>x<height>-<wm|bare>-<name>.png", so the runs with and without a window manager keep apart.
void SaveDesktopScreenshot (const juce::String& name);

// Mouse events through the window's peer, as the windowing system delivers them: they move the
// real main mouse source, so drag-and-drop containers, hover and component-under-mouse work. The
// top-level component must be on the desktop.
class PeerMouse
{
public:
    explicit PeerMouse (juce::Component& topLevel);

    void Move (juce::Component& target, juce::Point<int>);
    void Down (juce::Component& target, juce::Point<int>, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
    void Drag (juce::Component& target, juce::Point<int>);
    void Up (juce::Component& target, juce::Point<int>);

private:
    void send (juce::Component& target, juce::Point<int>, juce::ModifierKeys);

    juce::Component& m_topLevel;
    juce::ModifierKeys m_buttons;
    juce::int64 m_time = 0;
};

// Delivers a key press to the component's keyPressed.
bool PressKey (juce::Component&, const juce::KeyPress&);

// The component itself or the first of its children, at any depth, of the class T; null when none is.
template <typename T>
T* FindChild (juce::Component& parent)
{
    if (auto* found = dynamic_cast<T*> (&parent))
        return found;
    for (auto* child : parent.getChildren())
        if (auto* found = FindChild<T> (*child))
            return found;
    return nullptr;
}

// Makes look the default look-and-feel for its lifetime, as the main window makes the application's.
struct ScopedDefaultLook
{
    explicit ScopedDefaultLook (juce::LookAndFeel& look) { juce::LookAndFeel::setDefaultLookAndFeel (&look); }
    ~ScopedDefaultLook() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
    JUCE_DECLARE_NON_COPYABLE (ScopedDefaultLook)
};

// <build>/screenshots, created on first use.
juce::File ScreenshotFolder();
// The desktop scales every screenshot is taken at: 1 and that of a 1920 × 1080 display.
inline constexpr float kScreenshotScales[] { 1.0f, 1.405f };
// The file of a screenshot at a scale: <name>.png at 1, <name>@<scale>.png otherwise.
juce::File ScreenshotFile (const juce::String& name, float scale);
// Saves the pictures render gives at each screenshot scale, once the animations have ended; the
// scale-1 file.
juce::File SaveScreenshots (const juce::String& name, const std::function<juce::Image (float scale)>& render);
// Renders the component off screen and saves it at each screenshot scale; the scale-1 file.
juce::File SaveScreenshot (juce::Component&, const juce::String& name);
// Renders the component into an image of its size times the scale (no display needed).
juce::Image Render (juce::Component&, float scale = 1.0f);
// The shots one under another, 10 px apart, on a near-black sheet.
juce::Image ContactSheet (const std::vector<juce::Image>& shots);
} // namespace riffolo::test
