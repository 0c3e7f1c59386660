/*
 * Hands zoom and time-range changes to the registered thumbnail when it is a ThumbnailWindow, then
 * broadcasts the matching notice to the listeners. The getters read from the same window and
 * return a fixed figure when there is none. Views unregister themselves through the withdraw
 * methods, and a separate list of views is told of mouse events that happened elsewhere.
 */
#include "ui/core/GuiManager.h"

#include "ui/toolkit/ThumbnailWindow.h"

namespace
{
// Null for a null pointer as well as for a component of another class, so callers need one check
// for both.
Riffolo::ThumbnailWindow* windowOf (juce::Component* thumbnail)
{
    return dynamic_cast<Riffolo::ThumbnailWindow*> (thumbnail);
}

// One figure of the thumbnail's window, the fallback without one.
double readWindow (juce::Component* thumbnail, double (Riffolo::ThumbnailWindow::*figure)() const, double fallback)
{
    auto* window = windowOf (thumbnail);
    return window != nullptr ? (window->*figure)() : fallback;
}
} // namespace

void GuiManager::withdrawThumbnail (juce::Component* thumbnail) noexcept
{
    // The comparison keeps a late withdrawal by an old view from clearing a newer one registered
    // since.
    if (m_pThumbnail == thumbnail)
        m_pThumbnail = nullptr;
}

void GuiManager::withdrawSongPositionSlider (juce::Component* slider) noexcept
{
    if (m_pSongPositionSlider == slider)
        m_pSongPositionSlider = nullptr;
}

void GuiManager::setThumbnailZoomFactor (double factor)
{
    if (auto* window = windowOf (m_pThumbnail))
    {
        window->setZoomFactor (factor);
        // Sent after the window has taken the factor, so a listener that reads it back gets the
        // window's new state.
        broadcast (&GuiManagerListener::thumbnailZoomChanged);
    }
}

void GuiManager::setThumbnailStartTime (double seconds)
{
    if (auto* window = windowOf (m_pThumbnail))
    {
        window->setStartTime (seconds);
        broadcast (&GuiManagerListener::thumbnailStartTimeChanged);
    }
}

void GuiManager::setThumbnailStartEndTime (double start, double end)
{
    if (auto* window = windowOf (m_pThumbnail))
    {
        window->setStartEndTime (start, end);
        // A new end time has no notice of its own here: listeners to the start time must read the
        // end again too.
        broadcast (&GuiManagerListener::thumbnailStartTimeChanged);
    }
}

double GuiManager::getThumbnailZoomFactor() const
{
    return readWindow (m_pThumbnail, &Riffolo::ThumbnailWindow::getZoomFactor, 0.0);
}

double GuiManager::getThumbnailStartTime() const
{
    return readWindow (m_pThumbnail, &Riffolo::ThumbnailWindow::getStartTime, 0.0);
}

double GuiManager::getThumbnailEndTime() const
{
    return readWindow (m_pThumbnail, &Riffolo::ThumbnailWindow::getEndTime, 0.0);
}

double GuiManager::getThumbnailDisplayedTime() const
{
    // Without a window this is 100.0, not 0.0 as in the other getters, so zero is no test for a
    // missing window.
    return readWindow (m_pThumbnail, &Riffolo::ThumbnailWindow::getDisplayedTime, 100.0);
}

void GuiManager::notifyThumnailSizeChanged() { broadcast (&GuiManagerListener::thumbnailSizeChanged); }

void GuiManager::registerEventTraveler (juce::Component* view) { m_apEventTravelers.add (view); }

// One call drops every entry of the view, even if it was registered more than once.
void GuiManager::withdrawEventTraveler (juce::Component* view) noexcept { m_apEventTravelers.removeAllInstancesOf (view); }

void GuiManager::mouseEventTraveler (const juce::MouseEvent& e)
{
    for (auto* view : m_apEventTravelers)
        if (auto* traveler = dynamic_cast<Riffolo::MouseEventTraveler*> (view))
            traveler->mouseDownByOthers (e);
}
