/*
 * Drives JUCE components from a test and checks what they draw. MouseGesture calls the mouse
 * handlers of one component directly, while PeerMouse feeds the window's peer and leaves it to
 * JUCE to find the component under the pointer. Waiting means running the dispatch loop, so timers
 * and repaints go on and the code belongs on the message thread. Pictures come from component
 * snapshots or, through Xlib, from the screen itself, and the stale pixel check compares the two.
 */
#include "support/GuiHarness.h"

#include <vector>

namespace riffolo::test
{
bool WaitUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        // One last look after the deadline: a condition that came true since the loop tested it
        // still counts, and a timeout of 0 still tests it.
        if (juce::Time::getMillisecondCounter() > end)
            return condition();
        // Short slices keep messages flowing while the condition is tested about every 5 ms; a
        // plain sleep would hold up the very timers and repaints it may wait for.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}

void RunPendingMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
}

void WaitForAnimationsToEnd (int timeoutMs)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    if (! animator.isAnimating())
        return;
    // The result is dropped: when the time runs out, the caller goes on with the animation
    // wherever it stands.
    WaitUntil ([&animator] { return ! animator.isAnimating(); }, timeoutMs);
    // The last step's repaint.
    RunPendingMessages();
}

// The target is kept by reference, so it must outlive the gesture.
MouseGesture::MouseGesture (juce::Component& target, juce::ModifierKeys mods)
    : m_target (target),
      m_mods (mods)
{
}

// Positions are in the target's own coordinates. The press position and time come from the last
// `Down`, so a handler can measure its drag: after `Down` at x = 10, a `Drag` to x = 30 reads as
// an offset of 20.
juce::MouseEvent MouseGesture::make (juce::Point<int> position, juce::ModifierKeys mods, int clicks, bool dragged) const
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent (source, position.toFloat(), mods, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &m_target, &m_target,
                             juce::Time::getCurrentTime(), m_downPosition, m_downTime, clicks, dragged);
}

// The handler is called directly, with no hit test, so it runs even where a child or another
// window covers the point.
void MouseGesture::Enter (juce::Point<int> p) { m_target.mouseEnter (make (p, m_mods, 0, false)); }
void MouseGesture::Move (juce::Point<int> p) { m_target.mouseMove (make (p, m_mods, 0, false)); }

void MouseGesture::Down (juce::Point<int> p, juce::ModifierKeys buttons)
{
    m_buttons = buttons;
    m_downPosition = p.toFloat();
    m_downTime = juce::Time::getCurrentTime();
    // Cleared on each press, so that a plain click after an earlier drag is not reported as
    // dragged.
    m_bDragged = false;
    // The buttons are added to the held modifiers: shift in `m_mods` and a left press arrive
    // together.
    m_target.mouseDown (make (p, m_mods.withFlags (m_buttons.getRawFlags()), 1, false));
}

void MouseGesture::Drag (juce::Point<int> p)
{
    m_bDragged = true;
    m_target.mouseDrag (make (p, m_mods.withFlags (m_buttons.getRawFlags()), 1, true));
}

void MouseGesture::Up (juce::Point<int> p)
{
    // The release still names the buttons that were down, so they are cleared only after the
    // handler has run.
    m_target.mouseUp (make (p, m_mods.withFlags (m_buttons.getRawFlags()), 1, m_bDragged));
    m_buttons = {};
}

void MouseGesture::Exit (juce::Point<int> p) { m_target.mouseExit (make (p, m_mods, 0, false)); }

// Sends only the double-click call with a click count of 2; no press or release goes before it.
void MouseGesture::DoubleClick (juce::Point<int> p)
{
    m_target.mouseDoubleClick (make (p, m_mods.withFlags (juce::ModifierKeys::leftButtonModifier), 2, false));
}

void MouseGesture::Wheel (juce::Point<int> p, float deltaY)
{
    juce::MouseWheelDetails wheel;
    wheel.deltaX = 0.0f;
    wheel.deltaY = deltaY;
    wheel.isReversed = false;
    wheel.isSmooth = false;
    wheel.isInertial = false;
    m_target.mouseWheelMove (make (p, m_mods, 0, false), wheel);
}

PeerMouse::PeerMouse (juce::Component& topLevel)
    : m_topLevel (topLevel),
      m_time (juce::Time::currentTimeMillis())
{
}

// Without a peer, that is when the top-level component is not on the desktop, nothing is sent.
void PeerMouse::send (juce::Component& target, juce::Point<int> position, juce::ModifierKeys mods)
{
    auto* peer = m_topLevel.getPeer();
    if (peer == nullptr)
        return;
    // The peer counts in desktop pixels: the program scales its whole desktop to fit the screen.
    const auto local = m_topLevel.getLocalPoint (&target, position).toFloat() * juce::Desktop::getInstance().getGlobalScaleFactor();
    // This is JUCE's global state; code that asks for the current modifiers instead of reading the
    // event must see the same ones.
    juce::ModifierKeys::currentModifiers = mods;
    // Event time is made up, 20 ms a step whatever the real speed. `Down` sends two events and
    // `Up` one, so two clicks in a row have their presses 60 ms apart and can count as a double
    // click.
    m_time += 20;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, local, mods, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, m_time);
}

void PeerMouse::Move (juce::Component& target, juce::Point<int> p) { send (target, p, m_buttons); }

void PeerMouse::Down (juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods)
{
    send (target, p, mods.withoutMouseButtons()); // arrive first, as a real pointer does
    // Keeps keyboard modifiers along with the buttons, so later `Drag` calls repeat both.
    m_buttons = mods;
    send (target, p, mods);
}

void PeerMouse::Drag (juce::Component& target, juce::Point<int> p) { send (target, p, m_buttons); }

void PeerMouse::Up (juce::Component& target, juce::Point<int> p)
{
    // The peer takes a release from the button flags having gone. Keyboard modifiers stay in
    // `m_buttons` until the next `Down`.
    m_buttons = m_buttons.withoutMouseButtons();
    send (target, p, m_buttons);
    // Reset the global state, or keys held in this gesture would leak into whatever runs next.
    juce::ModifierKeys::currentModifiers = {};
}

// Goes straight to the component, without keyboard focus or a walk up its parents; true means it
// used the key.
bool PressKey (juce::Component& component, const juce::KeyPress& key)
{
    return component.keyPressed (key);
}

juce::File ScreenshotFolder()
{
    const auto folder = juce::File (RIFFOLO_BINARY_DIR).getChildFile ("screenshots");
    folder.createDirectory();
    return folder;
}

juce::Image Render (juce::Component& component, float scale)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
}

// Stacks the shots from top to bottom, with 10 pixels after each: 200x100 and 150x50 give a
// 200x170 sheet with the second shot at y = 110.
juce::Image ContactSheet (const std::vector<juce::Image>& shots)
{
    int w = 0, h = 0;
    for (auto& shot : shots)
    {
        w = juce::jmax (w, shot.getWidth());
        h += shot.getHeight() + 10;
    }
    // At least 1x1, so an empty list still gives a valid image.
    juce::Image sheet (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff101010));
    int y = 0;
    for (auto& shot : shots)
    {
        g.drawImageAt (shot, 0, y);
        y += shot.getHeight() + 10;
    }
    return sheet;
}

juce::File ScreenshotFile (const juce::String& name, float scale)
{
    // Scale 1 adds no suffix; 1.5 becomes "1.500", then "@1.5".
    const auto suffix = scale == 1.0f ? juce::String() : "@" + juce::String (scale, 3).trimCharactersAtEnd ("0");
    return ScreenshotFolder().getChildFile (name + suffix + ".png");
}

// Calls `render` anew for each scale rather than resizing one picture. The path returned is that
// of scale 1, whether or not the writing worked.
juce::File SaveScreenshots (const juce::String& name, const std::function<juce::Image (float)>& render)
{
    WaitForAnimationsToEnd();
    for (const float scale : kScreenshotScales)
    {
        const auto file = ScreenshotFile (name, scale);
        // FileOutputStream appends to a file that exists, so the old picture must go first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        if (out.openedOk())
            juce::PNGImageFormat().writeImageToStream (render (scale), out);
    }
    return ScreenshotFile (name, 1.0f);
}

juce::File SaveScreenshot (juce::Component& component, const juce::String& name)
{
    return SaveScreenshots (name, [&component] (float scale) { return Render (component, scale); });
}
} // namespace riffolo::test

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

// Returns the share, 0 to 1, of pixels on screen that differ from a fresh snapshot. Where the
// screen can't be read the answer is 1, so a failure never passes for a drawn window.
double riffolo::test::ShareOfStalePixels (juce::Component& window, juce::Rectangle<int> area, int tolerance)
{
    auto* peer = window.getPeer();
    if (peer == nullptr || window.getWidth() <= 0)
        return 1.0;
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return 1.0;
    const auto handle = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    XWindowAttributes attributes;
    double share = 1.0;
    // XGetImage raises an X error on a window that is not viewable.
    if (XGetWindowAttributes (display, handle, &attributes) != 0 && attributes.map_state == IsViewable)
    {
        // Window pixels per component unit: a 1000 wide component in a 1500 pixel window gives
        // 1.5, and the snapshot then matches the window pixel for pixel.
        const float scale = (float) attributes.width / (float) window.getWidth();
        const auto drawn = window.createComponentSnapshot (window.getLocalBounds(), true, scale);
        const auto bounds = (area.isEmpty() ? window.getLocalBounds() : area).toFloat() * scale;
        // Clipped to both pictures, as rounding can make their sizes differ and XGetImage fails
        // outside the window.
        const auto pixels = bounds.getSmallestIntegerContainer().getIntersection (
            { juce::jmin (attributes.width, drawn.getWidth()), juce::jmin (attributes.height, drawn.getHeight()) });
        if (pixels.isEmpty())
            share = 0.0;
        else if (auto* shown = XGetImage (display, handle, pixels.getX(), pixels.getY(), (unsigned) pixels.getWidth(),
                                          (unsigned) pixels.getHeight(), AllPlanes, ZPixmap))
        {
            int stale = 0;
            for (int y = 0; y < pixels.getHeight(); ++y)
                for (int x = 0; x < pixels.getWidth(); ++x)
                {
                    // The window and the snapshot may round an edge to neighbouring pixels.
                    const juce::Colour screen ((juce::uint32) XGetPixel (shown, x, y) | 0xff000000u);
                    bool matches = false;
                    for (int dy = -1; dy <= 1 && ! matches; ++dy)
                        for (int dx = -1; dx <= 1 && ! matches; ++dx)
                        {
                            const auto expected = drawn.getPixelAt (pixels.getX() + x + dx, pixels.getY() + y + dy);
                            // The tolerance bounds the sum over the three channels: 24 allows 8 on
                            // each, or 24 on one.
                            matches = std::abs (screen.getRed() - expected.getRed()) + std::abs (screen.getGreen() - expected.getGreen())
                                          + std::abs (screen.getBlue() - expected.getBlue())
                                      <= tolerance;
                        }
                    stale += matches ? 0 : 1;
                }
            XDestroyImage (shown);
            share = (double) stale / juce::jmax (1, pixels.getWidth() * pixels.getHeight());
        }
    }
    XCloseDisplay (display);
    return share;
}

void riffolo::test::SaveDesktopScreenshot (const juce::String& name)
{
    WaitForAnimationsToEnd();
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return;
    const int screen = DefaultScreen (display);
    const int width = DisplayWidth (display, screen), height = DisplayHeight (display, screen);
    const auto root = DefaultRootWindow (display);
    // A window manager that follows EWMH sets this property on the root window. With True the atom
    // is not created, so 0 means nobody has ever named it.
    const Atom check = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", True);
    bool managed = false;
    if (check != 0)
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty (display, root, check, 0, 1, False, XA_WINDOW, &type, &format, &items, &remaining, &data) == Success
            && data != nullptr)
        {
            managed = items == 1 && *reinterpret_cast<::Window*> (data) != 0;
            XFree (data);
        }
    }
    // Gives an empty vector when the grab fails; the loop below is then skipped and no file is
    // written.
    const auto grab = [&] {
        std::vector<juce::uint32> pixels;
        if (auto* grabbed = XGetImage (display, root, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap))
        {
            pixels.reserve ((size_t) width * (size_t) height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    pixels.push_back ((juce::uint32) XGetPixel (grabbed, x, y) | 0xff000000u);
            XDestroyImage (grabbed);
        }
        return pixels;
    };
    // The windows' last drawing reaches the screen a few frames after it was asked for: the
    // picture is taken once two grabs a little apart agree.
    auto shown = grab();
    // At most 50 rounds of 40 ms, about 2 s plus the grabs. If the screen never settles, the last
    // grab is saved.
    for (int attempt = 0; attempt < 50 && ! shown.empty(); ++attempt)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
        auto again = grab();
        const bool settled = again == shown;
        shown = std::move (again);
        if (settled)
            break;
    }
    if (! shown.empty())
    {
        juce::Image image (juce::Image::RGB, width, height, false);
        {
            // The inner scope ends the pixel access before the image is encoded.
            juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    pixels.setPixelColour (x, y, juce::Colour (shown[(size_t) y * (size_t) width + (size_t) x]));
        }
        // A name such as "desktop-1920x1080-wm-main.png" keeps runs with and without a window
        // manager apart.
        const auto file = ScreenshotFolder().getChildFile ("desktop-" + juce::String (width) + "x" + juce::String (height)
                                                          + (managed ? "-wm-" : "-bare-") + name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
    XCloseDisplay (display);
}

// Scales the stale share so that 1.0 is the limit: 0.2 % of the pixels unscaled, 1 % on a scaled
// desktop, which also gets the wider tolerance. Unscaled, 0.1 % stale gives 0.5, and an unreadable
// screen gives 500.
double riffolo::test::StaleShareOnScreen (juce::Component& window)
{
    const bool unscaled = juce::approximatelyEqual (juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f);
    return ShareOfStalePixels (window, {}, unscaled ? 24 : 60) / (unscaled ? 0.002 : 0.01);
}

bool riffolo::test::IsDrawnOnScreen (juce::Component& window)
{
    return StaleShareOnScreen (window) < 1.0;
}
