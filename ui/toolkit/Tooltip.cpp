/*
 * Each timer tick runs Tick(), which picks a component, the forced one first and otherwise the one
 * under the mouse, and reads its text into m_sText. It calls show() only when the text or offset
 * differs from what was last shown. show() places the window and records the text and its
 * component; hide() clears that record through reset(), so the same tip can appear again later.
 * The timer callback compares the poll state before and after Tick() to decide when to stop the
 * timer, and wake() starts it again.
 */
#include "ui/toolkit/Tooltip.h"

#include "ui/toolkit/TooltipCustomizer.h"
#include "ui/toolkit/WindowRepaint.h"

namespace
{
juce::String tipOf (juce::Component* component)
{
    auto* client = dynamic_cast<juce::TooltipClient*> (component);
    return client != nullptr ? client->getTooltip() : juce::String();
}

bool isCustomisedClient (juce::Component* component)
{
    // Both bases are needed: TooltipClient supplies the text, TooltipCustomizer the offset, delay
    // and counter. A null component gives false.
    return dynamic_cast<juce::TooltipClient*> (component) != nullptr && dynamic_cast<TooltipCustomizer*> (component) != nullptr;
}
} // namespace

Tooltip::Tooltip (juce::Component* parent, int)
{
    setName ("RFTooltip");
    setAlwaysOnTop (true);
    setOpaque (true);
    // Never a target: a drop or a click under a tip goes to what lies below it.
    setInterceptsMouseClicks (false, false);

    if (parent != nullptr)
    {
        parent->addChildComponent (this);
        toFront (false);
    }
    else
    {
        // A placeholder size; show() sets the real bounds from the text.
        setSize (1, 1);
        m_bOwnWindow = true;
    }

    if (auto* host = ToolkitHost::Get())
    {
        // Read once here. Later changes arrive through setPreferencesWindows() and
        // tooltipOnOffChanged().
        m_pMainWindow = host->GetMainWindow();
        m_pPreferencesWindow = host->GetPreferencesWindow();
        m_bTooltipsEnabled = host->IsTooltipEnabled();
    }

    m_registration.Register (this);
    juce::Desktop::getInstance().addGlobalMouseListener (&m_mouseWaker);
    startTimer (kTimerInterval);
}

Tooltip::~Tooltip()
{
    // The wakers go before the timer stops: a mouse event or a switch change calls wake(), which
    // would start the timer again.
    juce::Desktop::getInstance().removeGlobalMouseListener (&m_mouseWaker);
    m_registration.Reset();
    stopTimer();
}

void Tooltip::tooltipOnOffChanged()
{
    if (auto* host = ToolkitHost::Get())
        m_bTooltipsEnabled = host->IsTooltipEnabled();
    // While tips are off a tick changes nothing, so the poll may be asleep when they are switched
    // on.
    wake();
}

void Tooltip::visibilityChanged()
{
    // A hidden window on the desktop would keep its native window and the framework's frame clock.
    if (! m_bOwnWindow)
        return;
    if (isVisible() && ! isOnDesktop())
        addToDesktop (juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowHasDropShadow
                      | juce::ComponentPeer::windowIgnoresMouseClicks);
    else if (! isVisible() && isOnDesktop())
        removeFromDesktop();
}

void Tooltip::wake()
{
    m_iQuietTicks = 0;
    // A running timer is left alone, because startTimer() resets its countdown and a dense stream
    // of mouse moves would keep putting the tick off.
    if (! isTimerRunning())
        startTimer (kTimerInterval);
}

std::tuple<juce::Component*, juce::Component*, bool, int, juce::String> Tooltip::pollState() const
{
    // A deleted component reads as null through its SafePointer, so its loss counts as a change
    // too.
    return { m_pLastComponent.getComponent(), m_pForcedComponent.getComponent(), m_bDelayStarted, m_iDelayCounter, m_sText };
}

void Tooltip::paint (juce::Graphics& g)
{
    getLookAndFeel().drawTooltip (g, m_sText, getWidth(), getHeight());
}

void Tooltip::timerCallback()
{
    const auto before = pollState();
    Tick();
    // Nothing shown, nothing counting, the same component under the mouse: only a mouse event or a
    // forced display can change that.
    if (isVisible() || m_pForcedComponent != nullptr || pollState() != before)
        m_iQuietTicks = 0;
    else if (++m_iQuietTicks >= kQuietTicksBeforeSleep)
        stopTimer();
}

juce::Component* Tooltip::FindComponentUnderMouse()
{
    return juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
}

bool Tooltip::IsApplicationActive()
{
    return (m_pMainWindow != nullptr && m_pMainWindow->isActiveWindow())
           || (m_pPreferencesWindow != nullptr && m_pPreferencesWindow->isActiveWindow());
}

juce::Rectangle<int> Tooltip::GetDisplayArea (juce::Point<int> point)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (point);
    // An empty rectangle means no display was found; show() then leaves the position unadjusted.
    return display != nullptr ? display->totalArea : juce::Rectangle<int>();
}

juce::Component* Tooltip::GetActiveWindow()
{
    return juce::TopLevelWindow::getActiveTopLevelWindow();
}

bool Tooltip::isInFrontWindow (juce::Component* component)
{
    auto* window = component->getTopLevelComponent();
    // Only components in these two windows depend on which window is active; those in another
    // top-level window pass.
    if (window != m_pMainWindow && window != m_pPreferencesWindow)
        return true;
    return window == GetActiveWindow();
}

void Tooltip::reset()
{
    m_pForcedComponent = nullptr;
    m_pShownComponent = nullptr;
    m_sText.clear();
    // With no last text, the next non-empty text counts as new and is shown, even if it is the
    // same as before.
    m_sLastShownText.clear();
    m_bDelayStarted = false;
    m_iDelayCounter = 0;
    m_iLastOffsetX = -1;
    m_iLastOffsetY = -1;
}

void Tooltip::Tick()
{
    if (! (m_bTooltipsEnabled && IsApplicationActive()))
    {
        if (isVisible())
        {
            reset();
            hideWindow();
        }
        // A hover countdown already begun is kept and goes on once tips may show again.
        return;
    }

    auto* underMouse = FindComponentUnderMouse();

    // A tip whose component went (a deleted marker) or whose window went behind goes with it.
    if (isVisible())
    {
        auto* shown = m_pShownComponent.getComponent();
        if (shown == nullptr || ! isInFrontWindow (shown))
        {
            reset();
            hideWindow();
            return;
        }
    }

    if (auto* forced = m_pForcedComponent.getComponent())
    {
        // Hovering another component with a tip ends the forced display.
        if (underMouse != nullptr && underMouse != forced && tipOf (underMouse).isNotEmpty())
        {
            // The tip stays up for now; the next tick takes the normal hover path.
            m_pForcedComponent = nullptr;
            return;
        }
        if (! isCustomisedClient (forced))
            return;
        // One count per tick: a tip forced for 3 ticks passes here three times, and the fourth
        // tick hides it.
        if (! dynamic_cast<TooltipCustomizer*> (forced)->DecreaseCounter())
        {
            hide (forced);
            return;
        }
        // The text is read again each tick, so a tip showing a value follows the widget as it
        // changes.
        m_sText = tipOf (forced);
        if (m_sText != m_sLastShownText && m_sText.isNotEmpty())
            show (forced);
        return;
    }

    // hide() returns early while no tip is visible, so crossing components during the delay does
    // not reset the countdown.
    if (underMouse != m_pLastComponent.getComponent())
        hide (m_pLastComponent.getComponent());
    m_pLastComponent = underMouse;
    if (underMouse == nullptr)
        return;

    auto* customiser = dynamic_cast<TooltipCustomizer*> (underMouse);
    // The order matters: isCustomisedClient() must pass before customiser, which may be null, is
    // used.
    if (underMouse->isCurrentlyBlockedByAnotherModalComponent() || ! isCustomisedClient (underMouse)
        || ! customiser->IsTooltipVisible() || ! isInFrontWindow (underMouse))
    {
        hide (underMouse);
        return;
    }

    // Hover time: the first qualifying tick arms the count, the 61st shows the tip.
    if (! customiser->IsTooltipShownForciblyIfInterval() && customiser->m_bDelayBeforeShowing)
    {
        if (! m_bDelayStarted)
        {
            m_iDelayCounter = kDelayTicks;
            m_bDelayStarted = true;
            return;
        }
        if (m_iDelayCounter > 0)
        {
            // Tick 2 takes the count from 60 to 59, tick 60 from 2 to 1, and tick 61 finds 1, sets
            // 0 and falls through: 60 intervals of 15 ms, about 900 ms. At 0 later ticks go
            // straight on until reset() clears the flag.
            const bool reachedZero = m_iDelayCounter == 1;
            --m_iDelayCounter;
            if (! reachedZero)
                return;
        }
    }

    m_sText = tipOf (underMouse);
    if (m_sText.isEmpty())
    {
        hide (underMouse);
        return;
    }

    // Zero first, because GetTooltipOffset() adds to what it is given.
    int offsetX = 0;
    int offsetY = 0;
    customiser->GetTooltipOffset (offsetX, offsetY);
    if (m_sText != m_sLastShownText || offsetX != m_iLastOffsetX || offsetY != m_iLastOffsetY)
        show (underMouse);
    m_iLastOffsetX = offsetX;
    m_iLastOffsetY = offsetY;
}

void Tooltip::show (juce::Component* component)
{
    if (component == nullptr)
        return;
    // No empty frame: a tip without text is no tip.
    if (m_sText.isEmpty() || ! isInFrontWindow (component))
    {
        hide (component);
        return;
    }

    if (auto* customiser = dynamic_cast<TooltipCustomizer*> (component))
    {
        // Only the size is used; the position comes from the component's corner below.
        const auto size = getLookAndFeel().getTooltipBounds (m_sText, {}, {});
        const int w = size.getWidth();
        const int h = size.getHeight();

        // A visible tip otherwise keeps its place, and a new text changes only its size.
        if (! isVisible() || customiser->m_bRepositionOnEveryShow)
        {
            const auto screen = component->getScreenBounds();
            m_iX = screen.getRight();
            m_iY = screen.getBottom();
            customiser->GetTooltipOffset (m_iX, m_iY);

            // Kept inside the display that holds the component's corner.
            const auto display = GetDisplayArea (screen.getBottomRight());
            if (! display.isEmpty())
            {
                // With a display ending at 1920, a tip 80 wide at x 1900 would reach 1980, so it
                // moves to 1920 - 80 - 5 = 1835.
                if (display.getRight() < m_iX + w)
                    m_iX = display.getRight() - w - 5;
                // Too low, it goes above the component: top 1050 and height 20 give y 1030, and
                // the vertical offset is dropped.
                if (display.getBottom() < m_iY + h)
                    m_iY = screen.getY() - h;
            }
        }

        // Taken before the move, so that the windows below can redraw the area the tip leaves.
        const auto before = getScreenBounds();
        setBounds (m_iX, m_iY, w, h);
        if (isVisible() && isOnDesktop())
            Riffolo::RepaintWindowsUnder (*this, before);
    }

    // The bounds are set first, because setVisible() puts an own window on the desktop through
    // visibilityChanged().
    if (! isVisible())
        setVisible (true);
    toFront (false);
    repaint();
    m_sLastShownText = m_sText;
    m_pShownComponent = component;
}

void Tooltip::hide (juce::Component* component)
{
    if (! isVisible())
        return;

    // The mouse is still on this component, so its skip-the-delay flag is cleared and the next tip
    // waits again.
    if (component != nullptr && component == FindComponentUnderMouse())
        if (auto* customiser = dynamic_cast<TooltipCustomizer*> (component))
            customiser->ShowTooltipForciblyIfInterval (false);

    reset();
    hideWindow();
}

void Tooltip::hideWindow()
{
    // Both are read before hiding, since visibilityChanged() takes an own window off the desktop
    // and isOnDesktop() would then be false.
    const auto covered = getScreenBounds();
    const bool ownWindow = isOnDesktop();
    // Hiding takes the window off the desktop as well.
    setVisible (false);
    // As a window of its own, it leaves what it covered to be drawn again.
    if (ownWindow)
        Riffolo::RepaintWindowsUnder (*this, covered);
}

void Tooltip::UpdateTextWithoutTimer (const juce::String&)
{
    if (! isVisible())
        return;

    auto* underMouse = FindComponentUnderMouse();
    if (dynamic_cast<juce::TooltipClient*> (underMouse) == nullptr)
        return;

    // show() is called without comparing texts; if the text is now empty, it hides the tip.
    m_sText = tipOf (underMouse);
    show (underMouse);
}
