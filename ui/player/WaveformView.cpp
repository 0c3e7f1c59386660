/*
 * Shows the player's song as a waveform and turns mouse gestures on it into loop edits, zoom steps
 * and seeks. customize() builds the thumbnail and must run before the methods that use it. A song
 * change sets a flag and posts a message, and commandMessageReceived() then loads the file. A drag
 * passes through mouseDown(), mouseDrag() and mouseUp(): its first event picks what is dragged,
 * later ones settle the direction, and the release writes the final edges to the player. The
 * anchor and current points carry the drag between these methods and paintLoopRegion().
 */
#include "ui/player/WaveformView.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/recording/CRFAudioPlayerRecording.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFSongData.h"
#include "ui/core/GuiManager.h"
#include "ui/player/TimelineView.h"

#include <cmath>

namespace Riffolo
{
WaveformView::WaveformView()
    : m_pPlayer (CRFAudioPlayerManager::GetInstance()), m_pLibrary (CRFLibraryManager::GetInstance())
{
}

WaveformView::~WaveformView()
{
    // Unregistering comes first, so that no player or view callback arrives while the thumbnail is
    // being withdrawn.
    m_listening.removeAll();
    if (auto* views = GuiManager::GetInstance())
        views->withdrawThumbnail (m_pThumbnail.get());
    if (m_pThumbnail != nullptr)
        m_pThumbnail->removeMouseListener (this);
}

double WaveformView::GrabTolerance (double zoom) noexcept
{
    // Falls with the zoom from 2 s at factor 0 to a floor of 0.2 s, reached at about 0.9: a factor
    // of 0.4 gives 2.0 * 0.6 = 1.2 s. The jmin keeps a negative factor from widening it past 2 s.
    return 1.0 - zoom < 0.1 ? 0.2 : 2.0 * juce::jmin (1.0, 1.0 - zoom);
}

// x is not clamped, so a pointer outside the view gives a time outside the shown span. With a
// start of 10 s, 20 s shown and a width of 400, x = 100 gives 10 + 100 * 20 / 400 = 15 s. Without
// a width the start time is returned, which avoids a division by zero.
double WaveformView::timeAt (double x) const
{
    const int w = getWidth();
    const double s = m_pThumbnail->getStartTime();
    return w > 0 ? s + x * m_pThumbnail->getDisplayedTime() / w : s;
}

// Inverse of timeAt(), rounded to the nearest pixel: in the same window 15 s gives 5 / 20 * 400 =
// 100. A time outside the span gives a negative x or one past the width; an empty span gives 0.
int WaveformView::pixelOf (double t) const
{
    const double d = m_pThumbnail->getDisplayedTime();
    return d > 0.0 ? juce::roundToInt ((t - m_pThumbnail->getStartTime()) / d * getWidth()) : 0;
}

bool WaveformView::isPreviewing() const
{
    auto* take = m_pPlayer != nullptr ? m_pPlayer->GetRecording() : nullptr;
    return take != nullptr && take->IsPreviewing();
}

void WaveformView::customize()
{
    m_pThumbnail = std::make_unique<Thumbnail>();
    addAndMakeVisible (*m_pThumbnail);
    if (auto* views = GuiManager::GetInstance())
        views->setThumbnail (m_pThumbnail.get());
    // The thumbnail fills the view and so takes the mouse; listening to it brings its events here.
    // Both have the same origin, so an event's x can go straight to timeAt().
    m_pThumbnail->addMouseListener (this, false);
    m_listening.add (m_pPlayer, this);
    if (m_pPlayer != nullptr)
    {
        m_pPlayer->EnableAB (false);
        m_pPlayer->SetRepeatMode (2);
    }
    m_listening.add (GuiManager::GetInstance(), this);
    setSize (1, 1);
    // A song the player opened before this view existed (the one restored at start) is shown as
    // one opened later: its change was told before this view listened.
    if (m_pPlayer != nullptr && ! m_pPlayer->isSongEmpty (false))
        OnRFAudioPlayerManagerSongChanged (m_pPlayer);
}

void WaveformView::update()
{
    // Others learn of a new span or width through the view manager.
    const double span = m_pThumbnail->getDisplayedTime();
    if (span != m_dLastSpan || getWidth() != m_iLastWidth)
    {
        // Stored before the others are told, so a nested update() with the same span and width
        // stops at the test above.
        m_dLastSpan = span;
        m_iLastWidth = getWidth();
        if (auto* views = GuiManager::GetInstance())
            views->notifyThumnailSizeChanged();
    }
}

void WaveformView::resized()
{
    // Sizing can come before customize() has made the thumbnail.
    if (m_pThumbnail != nullptr)
        m_pThumbnail->setBounds (getLocalBounds());
}

void WaveformView::commandMessageReceived (int number)
{
    switch (number)
    {
        case kLoadSong:
        {
            // Cleared before the look-ups, so that a song without a usable library item does not
            // leave the previous waveform on show.
            m_pThumbnail->clear();
            if (m_pPlayer == nullptr || m_pLibrary == nullptr)
                return;
            auto song = m_pPlayer->GetSong();
            CRFItemData* item = nullptr;
            // The original ID is tried first; the player's song ID serves when there is no song
            // object or the library finds nothing under the original one.
            if (song != nullptr)
                item = m_pLibrary->GetItem (song->GetOriginalID(), "Music", nullptr, true);
            if (item == nullptr)
                item = m_pLibrary->GetItem (m_pPlayer->GetSongID(), "Music", nullptr, true);
            auto* songItem = dynamic_cast<CRFSongData*> (item);
            if (songItem == nullptr)
                return;
            m_pThumbnail->setFile (juce::File (songItem->GetPath()));
            m_pThumbnail->setColour (isPreviewing() ? juce::Colour (SelectedColour) : juce::Colours::white.withAlpha (0.7f));
            // 59 s gives factor 0.0, 60 s gives 0.4. It is set on the view manager, from which
            // thumbnailZoomChanged() reads it back.
            if (auto* views = GuiManager::GetInstance())
                views->setThumbnailZoomFactor (m_pPlayer->GetTotalTimeAsSecond() < 60.0 ? 0.0 : 0.4);
            refresh (true);
            break;
        }
        case kSongStopped:
            m_pThumbnail->setStartTime (0.0);
            break;
        case kWelcomeChanged:
            if (auto* views = GuiManager::GetInstance())
                m_pThumbnail->setHintShown (! views->isWelcomeToRiffoloShown());
            m_pThumbnail->repaint();
            break;
        default:
            break;
    }
}

void WaveformView::OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager* player)
{
    // mouseDrag() and mouseUp() test this flag, so gestures start or cease to count at once,
    // before the posted load has run.
    m_bSongLoaded = player != nullptr && ! player->isSongEmpty (false);
    postCommandMessage (kLoadSong);
}

void WaveformView::thumbnailZoomChanged()
{
    // The view manager's factor is the one that counts and the thumbnail gets a copy. update()
    // comes afterwards because the new factor can change the shown span.
    if (auto* views = GuiManager::GetInstance())
        m_pThumbnail->setZoomFactor (views->getThumbnailZoomFactor());
    repaint();
    update();
}

void WaveformView::thumbnailStartTimeChanged()
{
    repaint();
    update();
}

void WaveformView::previewControllerViewChanged()
{
    m_pThumbnail->setColour (isPreviewing() ? juce::Colour (SelectedColour) : juce::Colours::transparentBlack);
    m_pThumbnail->repaint();
}

TimelineView* WaveformView::findTimeline() const { return findParentComponentOfClass<TimelineView>(); }

void WaveformView::refreshTimeline()
{
    if (auto* timeline = findTimeline())
        timeline->refresh (false);
}

// m_eCursor is more than a cache: mouseDrag() reads it to tell whether an edge drag still stands,
// so cursor changes have to go through here.
void WaveformView::setCursor (juce::MouseCursor::StandardCursorType type)
{
    if (type == m_eCursor)
        return;
    m_eCursor = type;
    m_pThumbnail->setMouseCursor (type);
}

// The tolerance is in seconds, not pixels, and the limits are exclusive: at zoom 0.4 an edge at 30
// s is near between 28.8 and 31.2 s.
bool WaveformView::isNear (double t, double edge) const
{
    const double h = GrabTolerance (m_pThumbnail->getZoomFactor());
    return edge - h < t && t < edge + h;
}

void WaveformView::mouseEnter (const juce::MouseEvent&) { setCursor (juce::MouseCursor::NormalCursor); }
void WaveformView::mouseExit (const juce::MouseEvent&) { setCursor (juce::MouseCursor::NormalCursor); }

// Uses the same isNear() test as the start of a drag, so the resize cursor shows where an edge
// would be grabbed.
void WaveformView::mouseMove (const juce::MouseEvent& e)
{
    if (m_pPlayer == nullptr || ! m_pPlayer->IsABEnabled())
        return;
    const double t = timeAt (e.x);
    const bool near = isNear (t, m_pPlayer->GetABStartPositionAsSecond()) || isNear (t, m_pPlayer->GetABEndPositionAsSecond());
    setCursor (near ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::NormalCursor);
}

// A press that never settles on a direction stays undecided, and mouseUp() treats it as a click.
// resetGesture() leaves m_eGesture alone, so it has to start afresh here.
void WaveformView::mouseDown (const juce::MouseEvent&) { m_eGesture = Gesture::undecided; }

// Called on every horizontal event of a new loop but acts once per drag; resetGesture() arms it
// again.
void WaveformView::setLoopStart()
{
    if (! m_bLoopStartPending)
        return;
    m_bLoopStartPending = false;
    const double t = timeAt (m_ptAnchor.x);
    m_pPlayer->EnableAB (true);
    // The loop is opened to the whole song before its start goes to t, so an old end before t
    // cannot remain. In a 60 s song with an old loop of 10 to 20 s and t = 30, the steps give 0 to
    // 20, 0 to 60, then 30 to 60.
    m_pPlayer->SetABStartPositionBySecond (0.0);
    m_pPlayer->SetABEndPositionBySecond (m_pPlayer->GetTotalTimeAsSecond(), false);
    m_pPlayer->SetABStartPositionBySecond (t);
    // The play head goes to the loop start as well; auto-scrolling later takes the anchor's x from
    // it.
    m_pPlayer->SetCurPositionBySecond (t);
    refreshTimeline();
}

void WaveformView::mouseDrag (const juce::MouseEvent& e)
{
    if (m_pPlayer == nullptr || ! m_bSongLoaded || m_bAbandoned)
        return;

    if (! m_bDragging)
    {
        // Without a loop, or away from both edges, the drag draws a new one. The start is tested
        // first, so it wins where the grab zones of a short loop overlap.
        m_eTarget = Target::newLoop;
        if (m_pPlayer->IsABEnabled())
        {
            const double t = timeAt (e.x);
            if (isNear (t, m_pPlayer->GetABStartPositionAsSecond()))
                m_eTarget = Target::loopStart;
            else if (isNear (t, m_pPlayer->GetABEndPositionAsSecond()))
                m_eTarget = Target::loopEnd;
            setCursor (m_eTarget == Target::newLoop ? juce::MouseCursor::NormalCursor : juce::MouseCursor::LeftRightResizeCursor);
        }
        m_bDragging = true;
        m_bAutoScrolling = false;
        // The press position, not this event's, so that a new loop begins where the button went
        // down.
        m_ptAnchor = e.getMouseDownPosition().toInt();
        m_ptCurrent = m_ptAnchor;
        m_iLastY = m_ptAnchor.y;
    }
    else
    {
        // Compares the older two of three stored points, so the fourth drag event is the first
        // that can decide. (100, 50) then (103, 50) is horizontal, (100, 50) then (100, 47) is
        // vertical; a diagonal or unmoved pair leaves it open for the next pair. Once settled, the
        // direction holds until the next press.
        if (m_eGesture == Gesture::undecided && m_aLastPoints.size() >= 3)
        {
            const auto a = m_aLastPoints[0], b = m_aLastPoints[1];
            if (a.x != b.x && a.y == b.y)
            {
                m_eGesture = Gesture::horizontal;
                m_bFirstHorizontalMove = true;
            }
            else if (a.x == b.x && a.y != b.y)
            {
                m_eGesture = Gesture::vertical;
            }
        }

        if (m_eGesture == Gesture::vertical)
        {
            // One step per event whose y has changed, however far it moved: up adds 0.04, down
            // takes 0.04 off. m_iLastY still holds the previous event's y, as storeMouseStatus()
            // runs last.
            if (e.y != m_iLastY)
                if (auto* views = GuiManager::GetInstance())
                    views->setThumbnailZoomFactor (views->getThumbnailZoomFactor() + (e.y < m_iLastY ? kZoomStep : -kZoomStep));
        }
        else if (m_eGesture == Gesture::horizontal)
        {
            const int w = getWidth();
            switch (m_eTarget)
            {
                case Target::newLoop:
                {
                    setLoopStart();
                    auto* timeline = findTimeline();
                    auto* bar = timeline != nullptr ? &timeline->getScrollBar() : nullptr;
                    if (bar != nullptr && e.x > w)
                    {
                        // Scrolls in proportion to the overshoot: 20 px past the right side with a
                        // visible range of 30 adds 20 * 30 * 0.0005 = 0.3. The anchor goes left by
                        // those 20 px, as the content moves under it.
                        const auto range = bar->getCurrentRange();
                        bar->setCurrentRangeStart (range.getStart() + (e.x - w) * range.getLength() * 0.0005, juce::sendNotificationAsync);
                        m_ptAnchor.x -= e.x - w;
                        m_bAutoScrolling = true;
                    }
                    else if (bar != nullptr && e.x < 0)
                    {
                        // e.x is negative here, so adding it scrolls back.
                        const auto range = bar->getCurrentRange();
                        bar->setCurrentRangeStart (range.getStart() + e.x * range.getLength() * 0.0005, juce::sendNotificationAsync);
                        m_ptAnchor.x = timeline->getMarkerX();
                        m_bAutoScrolling = true;
                    }
                    else
                    {
                        m_bAutoScrolling = false;
                    }
                    break;
                }
                case Target::loopStart:
                case Target::loopEnd:
                    if (m_bFirstHorizontalMove)
                    {
                        m_bFirstHorizontalMove = false;
                        // The first event set the resize cursor for an edge. If it is normal again
                        // by now, as after mouseExit(), the drag is dropped and mouseUp() leaves
                        // the loop as it was.
                        if (m_eCursor == juce::MouseCursor::NormalCursor)
                        {
                            m_bAbandoned = true;
                            return;
                        }
                        // Puts the edge that stays into the current point, so that mouseUp() can
                        // tell by comparing x values whether the dragged edge has crossed it.
                        const double edge = m_eTarget == Target::loopStart ? m_pPlayer->GetABEndPositionAsSecond()
                                                                           : m_pPlayer->GetABStartPositionAsSecond();
                        const double d = m_pThumbnail->getDisplayedTime();
                        const int x = d > 0.0 ? (int) ((edge - m_pThumbnail->getStartTime()) / d * w) : 0;
                        m_ptCurrent = { x, m_ptAnchor.y };
                    }
                    break;
                case Target::none:
                default:
                    break;
            }
        }
    }
    storeMouseStatus (e);
}

// Which point follows the pointer depends on the target: the anchor for an edge drag, the current
// point for a new loop. The other one stays as the fixed end.
void WaveformView::storeMouseStatus (const juce::MouseEvent& e)
{
    const juce::Point<int> point (e.x, e.getDistanceFromDragStartY());
    if (m_eTarget == Target::loopStart || m_eTarget == Target::loopEnd)
        m_ptAnchor = point;
    else if (m_eTarget == Target::newLoop)
        m_ptCurrent = point;
    m_aLastPoints.add (e.getPosition());
    while (m_aLastPoints.size() > 3)
        m_aLastPoints.remove (0);
    m_iLastY = e.y;
    repaint();
}

void WaveformView::mouseUp (const juce::MouseEvent& e)
{
    if (m_pPlayer != nullptr && m_bSongLoaded && ! m_bAbandoned)
    {
        // Both edges are read before a setter runs, because the crossed cases below need the old
        // values.
        const double a = m_pPlayer->GetABStartPositionAsSecond();
        const double b = m_pPlayer->GetABEndPositionAsSecond();
        const int ax = m_ptAnchor.x, cx = m_ptCurrent.x;
        switch (m_eGesture)
        {
            case Gesture::undecided:
            {
                const double t = timeAt (e.getMouseDownX());
                if (e.mods.isShiftDown())
                {
                    if (! m_pPlayer->IsABEnabled())
                        m_pPlayer->EnableAB (true);
                    // A click outside the loop moves the edge on that side, and a tie goes to the
                    // start. For a loop of 10 to 20 s, t = 5, 14 and 15 move the start, 17 and 25
                    // the end.
                    const bool moveStart = t < a || (t <= b && t - a <= b - t);
                    if (moveStart)
                    {
                        m_pPlayer->SetABStartPositionBySecond (t);
                        m_pPlayer->SetCurPositionBySecond (t);
                    }
                    else
                    {
                        m_pPlayer->SetABEndPositionBySecond (t, true);
                    }
                }
                else
                {
                    m_pPlayer->EnableAB (false);
                    m_pPlayer->SetCurPositionBySecond (t);
                }
                break;
            }
            case Gesture::horizontal:
                if (ax > cx)
                {
                    if (m_eTarget == Target::newLoop)
                    {
                        // Drawn from right to left, so the current point is the start and the
                        // anchor the end. The start goes first: setLoopStart() left it at the
                        // press, and setting the end there before moving it would make the loop
                        // empty for a moment.
                        m_pPlayer->SetABStartPositionBySecond (timeAt (cx));
                        m_pPlayer->SetABEndPositionBySecond (timeAt (ax), true);
                    }
                    else if (m_eTarget == Target::loopEnd)
                    {
                        m_pPlayer->SetABEndPositionBySecond (timeAt (ax), true);
                    }
                    else if (m_eTarget == Target::loopStart)
                    {
                        // The start was pulled past the end, so the old end becomes the start: a
                        // loop of 10 to 20 s with its start dropped at 25 s becomes 20 to 25 s.
                        m_pPlayer->SetABStartPositionBySecond (b);
                        m_pPlayer->SetABEndPositionBySecond (timeAt (ax), true);
                    }
                }
                else
                {
                    if (m_eTarget == Target::loopEnd)
                    {
                        // The mirror case: the end of a loop of 10 to 20 s dropped at 5 s gives 5
                        // to 10 s.
                        m_pPlayer->SetABEndPositionBySecond (a, true);
                        m_pPlayer->SetABStartPositionBySecond (timeAt (ax));
                    }
                    else if (m_eTarget == Target::loopStart)
                    {
                        m_pPlayer->SetABStartPositionBySecond (timeAt (ax));
                    }
                    else if (m_eTarget == Target::newLoop)
                    {
                        // The start has been in place since setLoopStart(), so only the end is
                        // set.
                        m_pPlayer->SetABEndPositionBySecond (timeAt (cx), false);
                    }
                }
                break;
            case Gesture::vertical:
            default:
                break;
        }
    }
    // Also runs after an abandoned drag, whose flags would otherwise block the next one.
    resetGesture();
    refreshTimeline();
    repaint();
}

void WaveformView::resetGesture()
{
    m_bDragging = false;
    m_bLoopStartPending = true;
    m_bFirstHorizontalMove = false;
    m_eTarget = Target::none;
    m_aLastPoints.clear();
    m_bAbandoned = false;
    m_bAutoScrolling = false;
}

// Drawn after the children, because the thumbnail fills the view and would cover it.
void WaveformView::paintOverChildren (juce::Graphics& g) { paintLoopRegion (g); }

void WaveformView::paintLoopRegion (juce::Graphics& g)
{
    if (m_pPlayer == nullptr)
        return;
    int x0 = 0, x1 = 0;
    // A dragged edge reaches the player only on release, so until then it is drawn from the drag's
    // points.
    if (m_bDragging && m_eGesture == Gesture::horizontal && m_eTarget != Target::none)
    {
        if (m_eTarget == Target::loopStart)
        {
            x0 = m_ptAnchor.x;
            x1 = pixelOf (m_pPlayer->GetABEndPositionAsSecond());
        }
        else if (m_eTarget == Target::loopEnd)
        {
            x0 = m_ptAnchor.x;
            x1 = pixelOf (m_pPlayer->GetABStartPositionAsSecond());
        }
        else
        {
            // While scrolling, the loop start's x changes even under a still pointer, so each
            // paint takes it again from the play head. mouseUp() then works with this anchor too.
            if (m_bAutoScrolling)
                if (auto* timeline = findTimeline())
                    m_ptAnchor.x = timeline->getMarkerX();
            x0 = m_ptAnchor.x;
            x1 = m_ptCurrent.x;
        }
    }
    else if (m_pPlayer->IsABEnabled())
    {
        x0 = pixelOf (m_pPlayer->GetABStartPositionAsSecond());
        x1 = pixelOf (m_pPlayer->GetABEndPositionAsSecond());
    }
    else
    {
        return;
    }
    // The edges may have crossed during the drag, and the width below must not be negative.
    if (x1 < x0)
        std::swap (x0, x1);
    g.setColour (juce::Colour (SelectedColour).withAlpha (0.3f));
    g.fillRect (x0, 0, x1 - x0, getHeight());
}
} // namespace Riffolo
