/*
 * Runs a lane of time markers over a song, each marker tied by ID to an entry in the player's
 * list. Player events become posted commands; the refresh they lead to places the markers and
 * gathers the coloured regions that paint draws. The player holds the entries, so edits by mouse,
 * key or drop go to it, and the lane is rebuilt from what it then reports. During a drag, the
 * dragged marker and its time are kept until endDrag clears them. initialize has to run first,
 * because it fills the marker array that the other methods walk through.
 */
#include "ui/extraction/AutoChange.h"

#include "app/CRFUtilities.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLResource.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryManager.h"
#include "library/TimeConverter.h"
#include "ui/core/DialogManager.h"
#include "ui/core/GuiManager.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

#include <cmath>

namespace Riffolo
{
const juce::uint32 AutoChange::m_colours[5] = { LaneColours[0], LaneColours[1], LaneColours[2], LaneColours[3], LaneColours[4] };

namespace
{
constexpr int kTimeFormat = TimeConverter::kHundredths;

juce::String timeText (double seconds)
{
    return TimeConverter::ConvertSecondToTimeString (seconds, kTimeFormat);
}

// Stored lists may carry colour indexes outside the table: they wrap round it.
int colourIndex (int colour)
{
    // In C++ the remainder keeps the sign of the dividend, hence the second step: -1 gives -1 + 5
    // = 4, and 7 gives 2 + 5 = 7, then 2.
    return ((colour % 5) + 5) % 5;
}
} // namespace

AutoChange::AutoChange() : m_pPlayer (CRFAudioPlayerManager::GetInstance()) {}

AutoChange::~AutoChange()
{
    // The slots are empty until initialize has run, hence the null test. The lane takes itself off
    // as listener while the markers still exist.
    for (auto& marker : m_apMarkers)
        if (marker != nullptr)
        {
            marker->removeKeyListener (this);
            marker->removeMouseListener (this);
        }
}

void AutoChange::initialize()
{
    // Only the hint: a drag's tip is set when the drag comes.
    setTooltip ({});
    m_bRepositionOnEveryShow = true;
    setWantsKeyboardFocus (true);

    m_imgCursor = Riffolo::Picture::Load (getMouseCursorName());

    for (int i = 0; i < kNumMarkers; ++i)
    {
        auto marker = std::make_unique<Marker>();
        addAndMakeVisible (*marker);
        // A provisional order: refresh renumbers the bound markers by their entries.
        marker->setExplicitFocusOrder (i);
        marker->SetListener (this);
        marker->setButtonText ({});
        marker->setColour (juce::TextButton::buttonColourId, juce::Colour (LaneMarkerColour));
        // A marker stays hidden until a refresh finds it an entry inside the displayed span.
        marker->setVisible (false);
        marker->addKeyListener (this);
        // The marker's mouse events also reach the lane's own handlers, which therefore tell the
        // two apart by eventComponent. False leaves out the marker's children.
        marker->addMouseListener (this, false);
        marker->setWantsKeyboardFocus (true);
        marker->setMouseClickGrabsKeyboardFocus (true);
        marker->m_bDelayBeforeShowing = false;
        marker->m_bRepositionOnEveryShow = true;
        m_apMarkers[(size_t) i] = std::move (marker);
    }
    setSize (1, 1);

    // Listening starts once all markers exist, because takeOverSong and rebindMarkers use the
    // slots without a null test.
    m_listening.add (GuiManager::GetInstance(), this);
    m_listening.add (m_pPlayer, this);
    // Leaves the first binding to the next guiIdle100 call, so a song that is already loaded is
    // picked up without a change event.
    m_bPending = true;
    m_bInitialized = true;
}

// --- Reading ---

Marker* AutoChange::getMarker (int index) const
{
    return juce::isPositiveAndBelow (index, kNumMarkers) ? m_apMarkers[(size_t) index].get() : nullptr;
}

// Searches only the slots that can have an entry; a component that is no marker, or a marker past
// the list's count, gives null. A result also proves that there is a player, since without one the
// count is 0, and callers rely on this when they use m_pPlayer untested.
Marker* AutoChange::findBoundMarker (const juce::Component* component) const
{
    const int count = m_pPlayer != nullptr ? juce::jmin (kNumMarkers, m_pPlayer->GetNumSeqData (false)) : 0;
    for (int i = 0; i < count; ++i)
        if (m_apMarkers[(size_t) i].get() == component)
            return m_apMarkers[(size_t) i].get();
    return nullptr;
}

// Goes by ID and not by slot, so a marker stays with its entry when the list order changes. A null
// ID means an unbound marker. Callers must test the result before they read entry.
bool AutoChange::getEntry (Marker* marker, tagRFSeqData& entry) const
{
    return marker != nullptr && m_pPlayer != nullptr && ! marker->GetID().isNull()
        && m_pPlayer->GetSeqDataByID (marker->GetID(), entry);
}

double AutoChange::spanStart() const
{
    auto* views = GuiManager::GetInstance();
    return views != nullptr ? views->getThumbnailStartTime() : 0.0;
}

double AutoChange::spanEnd() const
{
    auto* views = GuiManager::GetInstance();
    return views != nullptr ? views->getThumbnailEndTime() : 0.0;
}

// Without a GuiManager this is 100 while start and end are both 0: getTimeAt can still scale, but
// getPosition answers -1 for every time.
double AutoChange::span() const
{
    auto* views = GuiManager::GetInstance();
    return views != nullptr ? views->getThumbnailDisplayedTime() : 100.0;
}

double AutoChange::songLength() const
{
    return m_pPlayer != nullptr ? m_pPlayer->GetTotalTimeAsSecond() : m_dSongLength;
}

// Turns a time into a pixel by its share of the displayed span, dropping the fraction; -1 means
// not shown. With 10 s to 30 s over 400 pixels, 15 s lands at 400 × 5 / 20 = 100 and 31 s gives
// -1. Both ends count as shown, so 30 s gives 400.
int AutoChange::getPosition (double time) const
{
    const double start = spanStart(), end = spanEnd();
    if (end <= start || time < start || time > end)
        return -1;
    return (int) (getWidth() * (time - start) / (end - start));
}

// Goes the other way from getPosition but checks no range: with 10 s to 30 s over 400 pixels, x =
// 450 gives 10 + 20 × 450 / 400 = 32.5 s. Callers that need a time within the song limit it
// themselves. A lane of no width gives the start, which avoids a division by zero.
double AutoChange::getTimeAt (double x) const
{
    return getWidth() > 0 ? spanStart() + span() * x / getWidth() : spanStart();
}

// 12.346 becomes 1234.6, rounds to 1235 and gives 12.35.
double AutoChange::RoundToHundredths (double seconds)
{
    return std::round (seconds * 100.0) / 100.0;
}

// Returns the time of the first ordinary entry, in marker order, that lies less than one second
// away; exactly one second is too far. For 10.0 s, an entry at 10.8 s qualifies and one at 11.0 s
// does not. The answer for none is -1, and callers test for >= 0 because 0 is a valid entry time.
double AutoChange::getSnapTime (double time)
{
    const int count = m_pPlayer != nullptr ? juce::jmin (kNumMarkers, m_pPlayer->GetNumSeqData (false)) : 0;
    for (int i = 0; i < count; ++i)
    {
        auto* marker = m_apMarkers[(size_t) i].get();
        tagRFSeqData entry;
        if (! getEntry (marker, entry) || ! entry.IsOrdinary())
            continue;
        if (isInterestedInSnap (marker) && std::abs (time - entry.Time) < 1.0)
            return entry.Time;
    }
    return -1.0;
}

// Accepts exactly one library item: text that yields no XML, another root tag or any other number
// of children gives null. The child is deep-copied because it is destroyed with root on return.
std::unique_ptr<juce::XmlElement> AutoChange::ParseDraggedItem (const juce::String& description)
{
    auto root = CRFUtilities::CreateDragSourceDescriptionToXml (description);
    if (root == nullptr || ! root->hasTagName ("LibraryItems") || root->getNumChildElements() != 1)
        return nullptr;
    return std::make_unique<juce::XmlElement> (*root->getFirstChildElement());
}

// --- Song, binding and refresh ---

void AutoChange::postRebind()
{
    // Set before posting, so that the refresh finds it. Several requests made before that refresh
    // end in one rebind.
    m_bRebindPending = true;
    postRefresh();
}

// Last step of a song change: the player's event posts a command, handleCommandMessage sets the
// flag, and the work is done here on the next idle call. The flag is cleared first so that a
// request made during the takeover is kept for the next call.
void AutoChange::guiIdle100()
{
    if (m_bPending)
    {
        m_bPending = false;
        takeOverSong();
    }
}

void AutoChange::OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*)
{
    // Forgets the last index, so the next report of index 0 or above counts as a change even if
    // the new song starts at the same one.
    m_iLastCurrent = -1;
    postCommandMessage (kCommandSongPending);
}

void AutoChange::OnRFAudioPlayerSeqPlayerChanged (CRFAudioPlayerManager*)
{
    m_iLastCurrent = -1;
    postRefresh();
}

void AutoChange::OnRFAudioPlayerSeqCurDataIndexChanged (CRFAudioPlayerManager*, int index, juce::Uuid)
{
    // The exchange stores the new index and returns the old one in a single step, so a repeated
    // index posts nothing.
    if (m_iLastCurrent.exchange (index) != index)
        postRefresh();
}

void AutoChange::takeOverSong()
{
    m_dSongLength = m_pPlayer != nullptr ? m_pPlayer->GetTotalTimeAsSecond() : 0.0;
    // The markers still carry the IDs of the former song until the rebind, so they are hidden and
    // disabled meanwhile.
    for (auto& marker : m_apMarkers)
    {
        marker->setVisible (false);
        marker->setEnabled (false);
    }
    postRebind();
}

// Ties slot i to entry i of the list by storing the entry's ID. With 3 entries, slots 0 to 2 are
// bound and the rest are cleared and hidden; entries beyond kNumMarkers get no marker.
void AutoChange::rebindMarkers()
{
    const int count = m_pPlayer != nullptr ? juce::jmin (kNumMarkers, m_pPlayer->GetNumSeqData (false)) : 0;
    for (int i = 0; i < kNumMarkers; ++i)
    {
        auto* marker = m_apMarkers[(size_t) i].get();
        if (i >= count)
        {
            marker->SetID (juce::Uuid::null());
            marker->setVisible (false);
            continue;
        }
        tagRFSeqData entry;
        // Cleared first, so that a failed lookup leaves the marker unbound and not tied to its
        // former entry.
        marker->SetID (juce::Uuid::null());
        // Reached only for i below count, which is 0 without a player, so m_pPlayer is not null
        // here.
        if (m_pPlayer->GetSeqDataByIndex (i, entry))
            marker->SetID (entry.ID);
    }
}

// JUCE delivers posted commands on the message thread, so an event that only posts need not touch
// components on the thread it came from.
void AutoChange::handleCommandMessage (int command)
{
    if (command == kCommandSongPending)
    {
        m_bPending = true;
        return;
    }
    if (command == kCommandRefresh)
    {
        repaint();
        refresh();
    }
}

// Makes two passes. The first goes by marker slot and colours, places and shows the markers. The
// second goes by list index, and gathers the regions from the markers the first pass made visible,
// so the passes cannot be swapped. A pending rebind comes before both, because it gives the
// markers their IDs.
void AutoChange::refresh()
{
    if (! m_bInitialized)
        return;
    // Takes and clears the request in one step; a request that arrives during the rebind sets the
    // flag again and waits for the next refresh.
    if (m_bRebindPending.exchange (false))
        rebindMarkers();

    const int count = m_pPlayer != nullptr ? juce::jmin (kNumMarkers, m_pPlayer->GetNumSeqData (false)) : 0;
    const bool enabled = m_pPlayer != nullptr && m_pPlayer->IsAutoChangeEnabled();
    for (int i = 0; i < count; ++i)
    {
        auto* marker = m_apMarkers[(size_t) i].get();
        tagRFSeqData entry;
        const bool hasEntry = getEntry (marker, entry);
        const int x = hasEntry ? getPosition (entry.Time) : -1;
        if (hasEntry && entry.IsOrdinary())
        {
            if (isInterested (marker))
                marker->SetImage (getImage (colourIndex (entry.Colour)), 1);
            // For an entry outside the span x is -1, which does no harm because the marker is
            // hidden below. Vertically it is centred: a lane of 30 and a marker of 20 give 5.
            marker->setTopLeftPosition (x, (getHeight() - marker->getHeight()) / 2);
            // During a drag the tip shows the time the drop would give, and writing the stored
            // time here would replace it.
            if (m_pDragged == nullptr)
                updateMarkerTooltip (marker, entry, {});
        }
        marker->setEnabled (enabled);
        marker->setVisible (hasEntry && isInterested (marker) && x != -1);
    }

    // Regions and the focus order follow the time order of the entries.
    m_aiRegionX.clear();
    m_aiRegionColour.clear();
    m_abRegionSelected.clear();
    m_iLeftColour = -1;
    const double start = spanStart();
    int focusOrder = 1;
    for (int i = 0; i < count; ++i)
    {
        tagRFSeqData entry;
        if (! m_pPlayer->GetSeqDataByIndex (i, entry))
            continue;
        Marker* marker = nullptr;
        // Once the list order has changed, entry i may belong to another slot than i, so the bound
        // slots are searched by ID.
        for (int m = 0; m < count && marker == nullptr; ++m)
            if (m_apMarkers[(size_t) m]->GetID() == entry.ID)
                marker = m_apMarkers[(size_t) m].get();
        if (marker == nullptr)
            continue;
        // Counted from 1, because JUCE takes a focus order of 0 as no explicit order.
        marker->setExplicitFocusOrder (focusOrder++);
        // False raises the selected marker above its neighbours without giving it the keyboard
        // focus.
        if (entry.selected)
            marker->toFront (false);
        if (! isInterested (marker))
            continue;
        if (marker->isVisible())
        {
            // The three vectors run in parallel and must grow together, as paint reads them with
            // one index.
            m_aiRegionX.push_back (marker->getX());
            m_aiRegionColour.push_back (colourIndex (entry.Colour));
            m_abRegionSelected.push_back (entry.selected);
        }
        else if (entry.Time < start && m_aiRegionX.empty())
        {
            // Each earlier entry replaces the one before, so the colour of the last entry before
            // the span remains. With entries at 2 s, 5 s and 12 s and a span from 10 s, the one at
            // 5 s colours the left edge. This relies on the list being in time order.
            m_iLeftColour = colourIndex (entry.Colour);
        }
    }
    repaint();
}

// A region runs from its marker to the next one, and the last to the lane's right edge: markers at
// 50 and 120 in a lane of 300 give widths of 70 and 180. The drop indicator is drawn last, over
// the regions.
void AutoChange::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    auto fillBox = [&g] (int colour, float alpha, int x, int y, int bw, int bh) {
        g.setColour (juce::Colour (m_colours[colour]).withAlpha (alpha));
        g.fillRect (x, y, bw, bh);
    };
    if (m_aiRegionX.empty())
    {
        // With no marker in view, an earlier entry covers the whole lane. Only the top and bottom
        // lines are drawn, since neither end of its region is in view.
        if (m_iLeftColour != -1)
        {
            fillBox (m_iLeftColour, 0.1f, 0, 0, w, h);
            fillBox (m_iLeftColour, 0.2f, 0, 0, w, 1);
            fillBox (m_iLeftColour, 0.2f, 0, h - 1, w, 1);
        }
    }
    else
    {
        const size_t n = m_aiRegionX.size();
        if (m_iLeftColour != -1)
        {
            const float fill = m_abRegionSelected[0] ? 0.3f : 0.1f;
            const float line = m_abRegionSelected[0] ? 1.0f : 0.2f;
            const int x0 = m_aiRegionX[0];
            fillBox (m_iLeftColour, fill, 0, 0, x0, h);
            fillBox (m_iLeftColour, line, 0, 0, x0, 1);
            fillBox (m_iLeftColour, line, 0, h - 1, x0, 1);
            fillBox (m_iLeftColour, line, x0 - 1, 0, 1, h);
        }
        for (size_t i = 0; i < n; ++i)
        {
            const int x = m_aiRegionX[i];
            const int right = i + 1 < n ? m_aiRegionX[i + 1] : w;
            // Markers closer together than kMinRegionWidth still get a region of that width; the
            // next region is then painted over the surplus.
            const int width = juce::jmax (kMinRegionWidth, right - x);
            const float fill = m_abRegionSelected[i] ? 0.3f : 0.1f;
            const float line = m_abRegionSelected[i] ? 1.0f : 0.2f;
            fillBox (m_aiRegionColour[i], fill, x, 0, width, h);
            g.setColour (juce::Colour (m_colours[m_aiRegionColour[i]]).withAlpha (line));
            g.drawRect (x, 0, width, h, 1);
        }
    }
    if (m_bDropIndicator)
    {
        g.setColour (juce::Colour (SelectedColour));
        g.fillRect (m_rDropIndicator);
    }
}

// --- Tooltips ---

int AutoChange::tooltipWidth (const juce::String& text)
{
    if (text.isEmpty())
        return 0;
    // Measured through the look and feel, which lays out tooltips in JUCE, so the width includes
    // its margins.
    const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);
    return juce::jmax (0, getLookAndFeel().getTooltipBounds (text, {}, screen).getWidth());
}

juce::String AutoChange::markerTooltipText (Marker* marker, const tagRFSeqData& entry, const juce::String& time)
{
    // The last line says what a drop does while the marker is dragged, else how to move or copy it.
    const auto how = marker != nullptr && marker->IsDragging() ? getBehaviorText (marker->IsCopying() ? 2 : 1)
                                                                : getBehaviorText (kHintMoveOrCopy);
    return getProgramName (marker) + "\n" + (time.isNotEmpty() ? time : timeText (entry.Time)) + "\n" + how + "\n";
}

void AutoChange::updateMarkerTooltip (Marker* marker, const tagRFSeqData& entry, const juce::String& time)
{
    const auto text = markerTooltipText (marker, entry, time);
    marker->setTooltip (text);
    // A tip of 120 over a marker of 20 gives -50 - 20 = -70. Counted from the marker's right edge,
    // that centres the tip on the marker.
    marker->SetTooltipOffset (-(tooltipWidth (text) - marker->getWidth()) / 2 - marker->getWidth(), 25);
}

// Emptying the text matters as much as hiding it: for the lane, an empty text is what lets
// getTooltip return the hint again.
void AutoChange::hideTooltip (TooltipCustomizer& customizer, juce::SettableTooltipClient& client)
{
    customizer.SetTooltipVisible (false);
    client.setTooltip ({});
}

juce::String AutoChange::getBehaviorText (int type)
{
    // Callers pass positions in this table as plain numbers, so the order must not change: 1 and 2
    // are used for a dragged marker, 3 for a drop on the lane, 5 and 6 for a drop on a marker.
    static const char* const keys[] = {
        "Hint_Marker_MarkerInformation",
        "Hint_Marker_DragMove_MoveMarker",
        "Hint_Marker_DragMove_CopyMarker",
        "Hint_Marker_DragMove_CreateMarker",
        "Hint_Marker_DragMove_OverwriteMarker",
        "Hint_Marker_DragMove_OverwriteGuitarProgramOfMarker",
        "Hint_Marker_DragMove_SetGuitarProgramToMarker",
        "Hint_Marker_DragMove_Snap_MoveMarkerAtPlaybackPosition",
        "Hint_Marker_DragMove_Snap_CopyMarkerAtPlaybackPosition",
        "Hint_Marker_DragMove_Snap_CreateMarkerAtPlaybackPosition",
        "Hint_Marker_DragMove_Snap_OverwriteMarkerOfPlaybackPosition",
        "Hint_Marker_DragMove_Snap_OverwriteGuitarProgramOfPlaybackPosition",
        "Hint_Marker_DragToMoveOrCopy",
    };
    if (! juce::isPositiveAndBelow (type, (int) std::size (keys)))
        return {};
    // The copying gesture is the platform's.
    return CHVLResource::Text (keys[type]).replace ("%copydrag%", Marker::CopyDragName());
}

juce::String AutoChange::getTooltipText (int type, const juce::String& time, juce::XmlElement* item, Marker* marker)
{
    const auto name = item != nullptr ? item->getStringAttribute ("Name") : juce::String();
    auto text = getBehaviorText (type) + "\n";
    // These two describe a drop on a marker, which changes its program but not its time, so the
    // tip shows old and new program and no time.
    if (type == 5 || type == 6)
        return text + getProgramName (marker) + "  >  " + name + "\n";
    return text + CHVLResource::Text ("Hint_Marker_GuitarProgram") + name + "\n"
         + CHVLResource::Text ("Hint_Marker_Time") + time + "\n";
}

// Hides the drop's tip and clears its text, then allows tips again at once, so that the lane's own
// hint can come back.
void AutoChange::hideLibraryTip()
{
    hideTooltip (*this, *this);
    SetTooltipVisible (true);
}

juce::String AutoChange::getHint()
{
    return TranslateLinefeed (CHVLResource::Text ("Hint_AutoChange_" + getType()));
}

// A text set by a drag comes first. While a marker's tip is being forced on show the lane stays
// silent, so that two tips do not compete; otherwise the hint is given.
juce::String AutoChange::getTooltip()
{
    const auto tip = juce::SettableTooltipClient::getTooltip();
    if (tip.isNotEmpty())
        return tip;
    for (auto& marker : m_apMarkers)
        if (marker != nullptr && marker->GetForcedDisplayCounter() > 0)
            return {};
    return getHint();
}

void AutoChange::showLibraryTip (const juce::String& tip, int x)
{
    setTooltip (tip);
    // With x = 200, a tip of 100 and a lane of 400 this is 200 - 50 - 400 = -250, which, counted
    // from the lane's right edge, centres the tip on x.
    SetTooltipOffset (x - tooltipWidth (tip) / 2 - getWidth(), -85);
    SetTooltipVisible (true);
    ShowTooltipForciblyIfNotUnuderMouseComp (100);
}

// --- Mouse and keys ---

juce::Uuid AutoChange::storeProgram (CRFItemData* copy)
{
    // Uses up the caller's reference either way: the list takes it, or it is released below.
    // Callers must not use copy afterwards, and a null ID tells them that nothing was stored. A
    // null copy ends here without an alert.
    if (copy == nullptr)
        return juce::Uuid::null();
    if (auto* xml = copy->GetXml())
        xml->setAttribute ("AutoChange", 1);

    // The list takes the copy's reference; a refused copy is ours to let go.
    auto* library = CRFLibraryManager::GetInstance();
    juce::Uuid storedId = juce::Uuid::null();
    if (library != nullptr)
    {
        // Held while the item is added and its ID is read, and given up before the alert, so the
        // dialog does not block others that wait for the tree.
        const juce::ScopedLock tree (library->GetTreeLock());
        if (auto* stored = library->AddItem (copy, library->GetMasterSourceList (getType(), nullptr), true, true))
            storedId = stored->GetID();
    }
    if (storedId.isNull())
    {
        copy->Release();
        DialogManager::alertItemNotCompatible();
    }
    return storedId;
}

// The program is stored first because the entry refers to it by ID; if there is none or the
// library refuses it, no marker is added. The player must exist, which mouseDown checks before the
// call.
void AutoChange::addMarkerAt (double time)
{
    auto* copy = getProgram();
    if (copy == nullptr)
        return;
    const auto storedId = storeProgram (copy);
    if (storedId.isNull())
        return;

    const double snap = getSnapTime (time);
    // alertSnap is called only when an entry is near; if it returns false, the time stays as
    // given.
    if (snap >= 0.0 && alertSnap())
        time = snap;
    addSeqData (time, storedId);

    // The new entry is the one carrying the stored program at that time.
    const int count = m_pPlayer->GetNumSeqData (false);
    for (int i = count - 1; i >= 0; --i)
    {
        tagRFSeqData entry;
        // The stored ID may be in either program field, so both are compared.
        if (m_pPlayer->GetSeqDataByIndex (i, entry) && (entry.EffectID == storedId || entry.VuskID == storedId))
        {
            m_pPlayer->SelectSeqData (i, true);
            break;
        }
    }
}

void AutoChange::mouseDown (const juce::MouseEvent& e)
{
    // mouseDrag sets this, and mouseUp reads it to tell a click from a drag.
    m_bMoved = false;
    if (m_pPlayer == nullptr)
        return;
    // A press on a bound marker only selects its entry; a new marker comes from a press on the
    // lane itself.
    if (auto* marker = findBoundMarker (e.eventComponent))
    {
        m_pPlayer->SelectSeqData (m_pPlayer->GetSeqDataIndex (marker->GetID()), true);
        return;
    }
    if (e.eventComponent != this)
        return;
    addMarkerAt (getTimeAt (e.getEventRelativeTo (this).position.x));
}

void AutoChange::mouseDrag (const juce::MouseEvent&)
{
    m_bMoved = true;
}

void AutoChange::mouseUp (const juce::MouseEvent& e)
{
    if (auto* marker = findBoundMarker (e.eventComponent); marker != nullptr && ! m_bMoved && m_pPlayer != nullptr)
    {
        tagRFSeqData entry;
        // A click without a drag moves playback to the entry. The extra microsecond puts the
        // position just past the entry's time, so a small rounding loss cannot leave it before.
        if (getEntry (marker, entry))
            m_pPlayer->SetCurPositionBySecond (juce::jlimit (0.0, songLength(), entry.Time + 0.000001));
    }
    m_bMoved = false;
}

void AutoChange::mouseEnter (const juce::MouseEvent& e)
{
    if (e.eventComponent == this && m_imgCursor.isValid())
        setMouseCursor (Riffolo::Picture::Cursor (m_imgCursor, 0, 0));
}

void AutoChange::mouseMove (const juce::MouseEvent& e)
{
    // The hint hangs just under the lane, centred on the pointer.
    if (e.eventComponent == this && juce::SettableTooltipClient::getTooltip().isEmpty())
        SetTooltipOffset (e.x - tooltipWidth (getHint()) / 2 - getWidth(), 4);
}

void AutoChange::mouseExit (const juce::MouseEvent& e)
{
    if (e.eventComponent == this)
        setMouseCursor (juce::MouseCursor::NormalCursor);
}

bool AutoChange::keyPressed (const juce::KeyPress& key, juce::Component* component)
{
    auto* marker = findBoundMarker (component);
    tagRFSeqData entry;
    // Also returns when there is no player, as no marker is bound then, so m_pPlayer can be used
    // below.
    if (marker == nullptr || ! getEntry (marker, entry))
        return false;
    const int index = m_pPlayer->GetSeqDataIndex (entry.ID);
    const int code = key.getKeyCode();

    if (code == juce::KeyPress::backspaceKey || code == juce::KeyPress::deleteKey)
    {
        // The tip goes first, since the marker has no entry to describe after the removal.
        hideTooltip (*marker, *marker);
        m_pPlayer->RemoveSeqData (index);
        postRefresh();
        return true;
    }

    const auto mods = key.getModifiers();
    // These combinations are not handled here; false lets JUCE offer the key elsewhere.
    if (mods.isShiftDown() || mods.isCommandDown())
        return false;
    double step = 0.0;
    if (code == juce::KeyPress::upKey)
        step = 1.0;
    else if (code == juce::KeyPress::downKey)
        step = -1.0;
    else if (code == juce::KeyPress::leftKey)
        step = -0.01;
    else if (code == juce::KeyPress::rightKey)
        step = 0.01;
    else
        return false;

    // Left from 0.004 s would give -0.006 s and stops at 0; steps at the end stop at the song's
    // length.
    const double time = juce::jlimit (0.0, songLength(), entry.Time + step);
    m_pPlayer->ChangeSeqDataTime (index, time);
    // The local copy takes the new time so that the tip need not read the list again.
    entry.Time = time;
    updateMarkerTooltip (marker, entry, timeText (time));
    // The pointer may be elsewhere while keys are used, so the tip is forced to show.
    marker->ShowTooltipForciblyIfNotUnuderMouseComp (100);
    postRefresh();
    return true;
}

// --- Drag and drop ---

void AutoChange::endDrag()
{
    // With no dragged marker, refresh writes the marker tips again. The empty time text tells
    // itemDropped that no move has set a time.
    m_pDragged = nullptr;
    m_sDragTime.clear();
    m_dDragTime = 0.0;
}

void AutoChange::itemDragMove (const SourceDetails& details)
{
    const int x = details.localPosition.x;
    // One of the lane's own markers shows its tip with the time it would get; a library item shows
    // the lane's tip and a drop indicator. Neither changes an entry before the drop.
    if (auto* source = findBoundMarker (details.sourceComponent.get()))
    {
        tagRFSeqData entry;
        if (! getEntry (source, entry))
            return;
        m_pDragged = source;
        // Kept as a number, so that the drop starts from the time shown in the tip.
        m_dDragTime = RoundToHundredths (juce::jlimit (0.0, songLength(), getTimeAt (x)));
        m_sDragTime = timeText (m_dDragTime);
        const auto text = markerTooltipText (source, entry, m_sDragTime);
        source->setTooltip (text);
        const int w = source->getWidth();
        // With x = 200, a marker at 150 of width 20 and a tip of 120 this is 200 - 150 - 20 - 10 -
        // 50 = -30. Counted from the marker's right edge at 170, the tip runs from 140 to 260,
        // centred on the pointer.
        source->SetTooltipOffset (x - source->getX() - w - w / 2 - (tooltipWidth (text) - w) / 2, 25);
        source->SetTooltipVisible (true);
        return;
    }

    auto item = ParseDraggedItem (details.description.toString());
    if (item == nullptr || ! isInteredtedInXml (item.get()))
        return;
    const double time = getTimeAt (x);
    showLibraryTip (getTooltipText (3, timeText (time), item.get(), nullptr), x);
    // JUCE holds the drag source weakly, so it may be gone by now; the indicator then has no size.
    const auto* source = details.sourceComponent.get();
    m_rDropIndicator = { x, getY(), source != nullptr ? source->getWidth() : 0, source != nullptr ? source->getHeight() : 0 };
    m_bDropIndicator = true;
    repaint();
}

void AutoChange::itemDragExit (const SourceDetails& details)
{
    if (auto* source = findBoundMarker (details.sourceComponent.get()))
    {
        if (source->IsTooltipVisible())
            hideTooltip (*source, *source);
    }
    else
    {
        m_bDropIndicator = false;
        repaint();
        hideLibraryTip();
    }
    endDrag();
}

void AutoChange::itemDropped (const SourceDetails& details)
{
    const int x = details.localPosition.x;
    if (auto* source = findBoundMarker (details.sourceComponent.get()))
    {
        if (source->IsCopying())
        {
            // The copy gets a program of its own, as a click does: a marker's program goes with it.
            const double time = juce::jlimit (0.0, songLength(), getTimeAt (juce::jlimit (0, getWidth(), x)));
            if (auto* item = getItem (source))
            {
                auto* node = CRFLibData::CreateCopy (item->GetOriginal(), juce::Uuid::null());
                // A node of another type gives null here and is released below; a fitting copy
                // goes to storeProgram, which uses up the reference.
                auto* copy = dynamic_cast<CRFItemData*> (node);
                if (copy == nullptr && node != nullptr)
                    node->Release();
                if (const auto storedId = storeProgram (copy); ! storedId.isNull())
                    addSeqData (time, storedId);
            }
            else
            {
                addSeqData (time, juce::Uuid::null());
            }
        }
        else
        {
            // The time the tooltip showed, rounded to hundredths as a number (59.997 s is 1:00.00).
            double time = m_sDragTime.isNotEmpty() ? m_dDragTime : RoundToHundredths (getTimeAt (x));
            const double snap = getSnapTime (time);
            if (snap >= 0.0 && alertSnap())
                time = snap;
            // The index is looked up by ID, since a marker's slot need not match its place in the
            // list. The limit comes last, so it also covers a snapped time.
            m_pPlayer->ChangeSeqDataTime (m_pPlayer->GetSeqDataIndex (source->GetID()), juce::jlimit (0.0, songLength(), time));
        }
        hideTooltip (*source, *source);
    }
    else
    {
        hideLibraryTip();
        // The entry takes the library item's own ID; unlike a copied marker, no new program is
        // stored.
        if (auto item = ParseDraggedItem (details.description.toString()); item != nullptr && isInteredtedInXml (item.get()))
            addSeqData (getTimeAt (x), juce::Uuid (item->getStringAttribute ("ID")));
        m_bDropIndicator = false;
    }
    // Must follow the marker branch, which still reads the time kept from the drag.
    endDrag();
    postRefresh();
}

void AutoChange::OnRFMarkerComponentItemDragMove (const juce::String& description, Marker* target, juce::Component* sourceComponent,
                                                  int x, int)
{
    if (target == nullptr)
        return;
    // x counts from the target's left edge: 8 over a marker at 150 is 158 in the lane.
    const int lx = x + target->getX();
    if (auto* source = findBoundMarker (sourceComponent))
    {
        tagRFSeqData entry;
        if (! isInterested (target) || ! getEntry (source, entry))
            return;
        m_pDragged = source;
        // Half a marker is taken off because a marker's time belongs to its left edge: the pointer
        // at 158 with a width of 20 gives the time at 148.
        const double time = juce::jlimit (0.0, songLength(), getTimeAt (lx - target->getWidth() / 2.0));
        const auto text = markerTooltipText (source, entry, timeText (time));
        source->setTooltip (text);
        source->SetTooltipOffset (lx - source->getX() - tooltipWidth (text) / 2 - target->getWidth(), 25);
        source->SetTooltipVisible (true);
        return;
    }

    auto item = ParseDraggedItem (description);
    if (item == nullptr || ! isInteredtedInXml (item.get()))
        return;
    const double time = juce::jlimit (0.0, songLength(), getTimeAt (lx));
    // A target that already counts for this lane has its program overwritten (5); another one is
    // given a program (6).
    showLibraryTip (getTooltipText (isInterested (target) ? 5 : 6, timeText (time), item.get(), target), lx);
}

void AutoChange::OnRFMarkerComponentItemDragExit (const juce::String&, Marker*, juce::Component*)
{
    hideLibraryTip();
    endDrag();
}

void AutoChange::OnRFMarkerComponentItemDropped (const juce::String& description, Marker* target, juce::Component* sourceComponent,
                                                 int x, int)
{
    if (target != nullptr)
    {
        if (auto* source = findBoundMarker (sourceComponent))
        {
            // Limited in pixels before the conversion, so the new time stays within the displayed
            // span.
            const int lx = juce::jlimit (0, getWidth(), x + target->getX() - (int) (source->getWidth() * 0.5));
            m_pPlayer->ChangeSeqDataTime (m_pPlayer->GetSeqDataIndex (source->GetID()), getTimeAt (lx));
            hideTooltip (*source, *source);
        }
        else if (auto item = ParseDraggedItem (description); item != nullptr && isInteredtedInXml (item.get()))
        {
            setSeqItemID (target->GetID(), juce::Uuid (item->getStringAttribute ("ID")));
        }
    }
    hideLibraryTip();
    endDrag();
    postRefresh();
}
} // namespace Riffolo
