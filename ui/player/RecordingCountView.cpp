/*
 * Counts a recording in, one beat() at a time, and paints the text that belongs to the current
 * beat. startBeat() takes the beats from the engine's clock when processing is enabled and from a
 * plain timer otherwise; timerCallback() serves both and can fall back from the first to the
 * second. The lead-in and tempo must be set before startBeat(), which derives the clock's length
 * and beat size from them. The last beat posts the start and exit messages, which
 * handleCommandMessage() turns into workflow events.
 */
#include "ui/player/RecordingCountView.h"

#include "base/CHVLResource.h"
#include "engine/CRFAudioProcessor.h"
#include "engine/CRFEffectManager.h"
#include "ui/player/FooterView.h"
#include "ui/player/OverlayView.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
RecordingCountView::RecordingCountView()
{
    setName ("RecordingCountView");
    setOpaque (false);
    m_closeButton.SetImage (Picture::Load ("CatalogButtonCancel"), 1);
    m_closeButton.setComponentID ("RecordingCountViewClose");
    m_closeButton.setWantsKeyboardFocus (false);
    m_closeButton.addListener (this);
    addAndMakeVisible (m_closeButton);
    setSize (1, 1);
}

namespace
{
constexpr double kEngineRate = 44100.0;

// Null when the engine's objects do not exist or processing is disabled; startBeat() then uses the
// timer alone.
CRFCountInClock* runningClock()
{
    auto* processor = CRFAudioProcessor::GetInstance();
    auto* effects = CRFEffectManager::GetInstance();
    if (processor == nullptr || effects == nullptr || ! processor->m_bProcessEnabled.load())
        return nullptr;
    return &effects->GetCountInClock();
}
} // namespace

RecordingCountView::~RecordingCountView() { stopBeat(); }

void RecordingCountView::startBeat (int periodMs)
{
    m_iPeriodMs = periodMs;
    m_bBeating = true;
    m_bOnClock = false;
    if (auto* clock = runningClock(); clock != nullptr && periodMs > 0)
    {
        // Frames in one beat: at 120 bpm 60 * 44100 / 120 = 22050. With no tempo set, the period
        // serves instead: 500 ms gives the same 22050.
        const double framesPerBeat = m_dTempo > 0.0 ? 60.0 * kEngineRate / m_dTempo : periodMs * kEngineRate / 1000.0;
        m_bOnClock = true;
        m_iBeatsTaken = 0;
        m_uClockStartMs = juce::Time::getMillisecondCounter();
        // The total must match the steps of beat(): a lead-in of 4 makes 10 beats. The returned
        // number is kept so that stopBeat() ends this count and no other.
        m_iClockCount = clock->Start (framesPerBeat, juce::jmax (0, m_iLeadIn + kBeatsAfterLeadIn));
        startTimer (kPollMs);
        return;
    }
    startTimer (periodMs);
}

void RecordingCountView::stopBeat()
{
    stopTimer();
    // A later count (another view's) runs on.
    if (m_bOnClock)
        if (auto* effects = CRFEffectManager::GetInstance())
            effects->GetCountInClock().Stop (m_iClockCount);
    m_bOnClock = false;
}

void RecordingCountView::timerCallback()
{
    if (! m_bOnClock)
    {
        beat();
        return;
    }
    auto* effects = CRFEffectManager::GetInstance();
    const int now = effects != nullptr ? effects->GetCountInClock().GetBeat() : -1;
    // The unsigned difference stays right when the millisecond counter wraps round.
    if (now < 0 && juce::Time::getMillisecondCounter() - m_uClockStartMs >= (juce::uint32) m_iPeriodMs)
    {
        // No block has come for a whole beat: no device runs. The clock is called off, so that
        // a device starting later cannot start the song, and the beat timer counts on.
        stopBeat();
        startTimer (m_iPeriodMs);
        beat();
        return;
    }
    // Every beat the clock has passed, in order; beat() stops the poll after the last.
    while (m_bOnClock && isTimerRunning() && m_iBeatsTaken < now)
    {
        // Catches up after a late poll: with 3 beats taken and the clock at 5, two beats are
        // counted in one callback.
        ++m_iBeatsTaken;
        beat();
    }
}

// With a lead-in of 4, beats 1 to 5 take m_iLeadIn from 4 to -1, and the fifth leaves the view
// blank. Beat 6 shows 4, beats 7 to 9 show 3, 2 and 1, and beat 10 brings the count to 0 and ends
// it.
void RecordingCountView::beat()
{
    if (m_iLeadIn >= 0)
    {
        --m_iLeadIn;
    }
    else if (m_bCounting)
    {
        if (--m_iCount == 0)
        {
            // Fired from messages, so that the workflow may remove this view in answer.
            postCommandMessage (kRecStartMessage);
            // Posted second, so the exit event follows the start event. JUCE drops the message if
            // the view has been deleted by then.
            postCommandMessage (kExitMessage);
            m_bCounting = false;
            stopTimer();
        }
    }
    else
    {
        m_bCounting = true;
        m_iCount = 4;
    }
    repaint();
}

juce::String RecordingCountView::getShownText() const
{
    if (m_bCounting)
        return juce::String (m_iCount);
    // The lead-in stays at -1 once it has run out, which blanks the beat before the count and the
    // view after it.
    if (m_iLeadIn >= 0 && m_bBeating)
        return "Are You Ready?";
    return {};
}

juce::Rectangle<int> RecordingCountView::getReadyRoom() const
{
    // Above the live input overlay when it lies beneath, so the words keep off its traces' labels.
    auto room = getLocalBounds();
    if (auto* parent = getParentComponent())
        for (auto* child : parent->getChildren())
            if (auto* overlay = dynamic_cast<OverlayView*> (child); overlay != nullptr && overlay->isVisible())
            {
                const int top = getLocalArea (parent, overlay->getBounds()).getY();
                // An overlay whose top lies at or above the view's top edge would leave no room,
                // so it is ignored.
                if (top > 0 && top < room.getBottom())
                    room.setBottom (top);
            }
    return room;
}

RecordingCountView::TextLayout RecordingCountView::layText() const
{
    TextLayout layout;
    layout.text = getShownText();
    if (layout.text.isEmpty())
        return layout;
    const auto room = m_bCounting ? getLocalBounds() : getReadyRoom();
    layout.font = juce::Font (FontManager::ResolveTypefaceName ("Arial Black"), m_bCounting ? 400.0f : 125.0f, juce::Font::bold);
    // A room too small for the text gets it smaller, never cut.
    const float wide = (float) room.getWidth() - 40.0f;
    // Scales in proportion, with 20 pixels free on each side: in a room 640 wide, text measuring
    // 900 at height 125 shrinks to 125 * 600 / 900, about 83.
    if (const float width = layout.font.getStringWidthFloat (layout.text); width > wide && wide > 0.0f)
        layout.font.setHeight (layout.font.getHeight() * wide / width);
    if (! m_bCounting && layout.font.getHeight() > (float) room.getHeight() && room.getHeight() > 0)
        layout.font.setHeight ((float) room.getHeight());
    const int tw = (int) std::ceil (layout.font.getStringWidthFloat (layout.text));
    const int th = juce::roundToInt (layout.font.getHeight());
    layout.bounds = { room.getX() + (room.getWidth() - tw) / 2, room.getY() + (room.getHeight() - th) / 2, tw, th };
    return layout;
}

juce::Rectangle<int> RecordingCountView::getTextBounds() const { return layText().bounds; }

void RecordingCountView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.3f));
    const auto layout = layText();
    if (layout.text.isEmpty())
        return;
    g.setFont (layout.font);
    g.setColour (juce::Colours::white);
    g.drawText (layout.text, layout.bounds, juce::Justification::centred, false);
}

// Walks the siblings from the one just beneath this view downwards. The first visible one
// containing the point decides: false, which lets the pointer through, only if the component hit
// there is a FooterView or lies inside one.
bool RecordingCountView::hitTest (int x, int y)
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return true;
    const auto at = parent->getLocalPoint (this, juce::Point<int> (x, y));
    for (int i = parent->getIndexOfChildComponent (this); --i >= 0;)
    {
        auto* below = parent->getChildComponent (i);
        if (! below->isVisible() || ! below->getBounds().contains (at))
            continue;
        auto* hit = below->getComponentAt (below->getLocalPoint (parent, at));
        return hit == nullptr
               || (dynamic_cast<FooterView*> (hit) == nullptr && hit->findParentComponentOfClass<FooterView>() == nullptr);
    }
    return true;
}

void RecordingCountView::resized()
{
    // Puts the button's centre 200 pixels below the view's centre, level with the lower edge of a
    // 400-high number.
    m_closeButton.setTopLeftPosition ((getWidth() - m_closeButton.getWidth()) / 2,
                                      (getHeight() - m_closeButton.getHeight()) / 2 + 200);
}

void RecordingCountView::handleCommandMessage (int number)
{
    if (number == kRecStartMessage)
        notifyStateUpdated ("RecordingCountViewRecStart");
    else if (number == kExitMessage)
        notifyStateUpdated ("RecordingCountViewExit");
}

// The component ID doubles as the event name, so changing the ID set in the constructor changes
// the event sent.
void RecordingCountView::buttonClicked (juce::Button* button) { notifyStateUpdated (button->getComponentID()); }
} // namespace Riffolo
