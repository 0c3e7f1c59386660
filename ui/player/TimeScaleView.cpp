/*
 * Draws the time ruler above the waveform for the window that GuiManager reports, from its start
 * to its end time in seconds. MarkFor ranks a whole second by tick and label; PaintRuler draws the
 * ticks from it, and PlaceLabels uses it to pick the labels that fit, so both agree on what a
 * second gets. Song changes set an atomic flag that decides whether the ruler is painted, while
 * changes of the window only ask for a refresh.
 */
#include "ui/player/TimeScaleView.h"

#include "app/RFCommon.h"
#include "ui/player/BackgroundSize.h"
#include "ui/toolkit/RFColours.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "library/TimeConverter.h"
#include "ui/core/GuiManager.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

#include <cmath>
#include <limits>

namespace Riffolo
{
TimeScaleView::TimeScaleView() : m_pPlayer (CRFAudioPlayerManager::GetInstance()) {}

TimeScaleView::~TimeScaleView() = default;

int TimeScaleView::getDefaultWidth() { return BackgroundWidth (*this); }
int TimeScaleView::getDefaultHeight() { return BackgroundHeight (*this); }

void TimeScaleView::customize()
{
    // Registering comes before the flag is read, so a song change in between still reaches the
    // callback.
    m_listening.add (m_pPlayer, this);
    if (m_pPlayer != nullptr)
        m_bSongLoaded = ! m_pPlayer->isSongEmpty (false);
    m_listening.add (GuiManager::GetInstance(), this);
}

void TimeScaleView::OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager* player)
{
    m_bSongLoaded = player != nullptr && ! player->isSongEmpty (false);
    refresh (true);
}

// The tests run from the coarsest step to the finest and the first match wins. In a window of 100
// seconds, 30 gets a long tick with a strong label, 45 a short tick with a weak one, 10 a bare
// short tick and 7 nothing.
TimeScaleView::Mark TimeScaleView::MarkFor (int i, int n, double span) noexcept
{
    if (i % 60 == 0)
        return { Tick::longTick, Label::strong };
    if (i % 30 == 0)
        return n > 179 ? Mark { Tick::shortTick, Label::weak } : Mark { Tick::longTick, Label::strong };
    if (n >= 60 && n <= 179 && i % 15 == 0)
        return { Tick::shortTick, Label::weak };
    if (i % 10 == 0)
        return { Tick::shortTick, n <= 59 ? Label::strong : Label::none };
    if (n <= 179 && i % 5 == 0)
        return { Tick::shortTick, n <= 29 ? Label::strong : Label::none };
    if (span < 30.0)
        return { Tick::shortTick, n <= 14 ? Label::strong : Label::none };
    return {};
}

void TimeScaleView::setLabelStart (int x)
{
    if (x != m_iLabelStart)
    {
        m_iLabelStart = x;
        repaint();
    }
}

juce::Font TimeScaleView::LabelFont()
{
    return juce::Font (FontManager::ResolveTypefaceName ("Helvetica"), 10.0f, juce::Font::bold);
}

std::vector<TimeScaleView::LabelPlace> TimeScaleView::PlaceLabels (double s, double e, int w, int labelStart, const juce::Font& font)
{
    std::vector<LabelPlace> places;
    const double d = e - s;
    if (d <= 0.0 || w <= 0)
        return places;
    const int i0 = (int) std::round (s), i1 = (int) std::round (e);
    const int n = i1 - i0;
    // The lowest int lets the first label pass the spacing test wherever it starts.
    int freeFrom = std::numeric_limits<int>::min();
    for (int i = i0; i < i1; ++i)
    {
        const auto mark = MarkFor (i, n, d);
        if (mark.tick == Tick::none || mark.label == Label::none)
            continue;
        // Rounding can put the first second before the window: a start of 10.4 gives 10 and a
        // negative tick. Without the skip below, jmax would pull that label into view at
        // labelStart.
        const int tick = (int) ((i - s) / d * w);
        if (tick < 0)
            continue;
        const int x = juce::jmax (tick + 2, labelStart);
        const auto text = TimeConverter::ConvertSecondToTimeString (i, 0);
        const int right = x + (int) std::ceil (font.getStringWidthFloat (text));
        // A label left out does not move freeFrom, so the next one is measured against the last
        // label really placed.
        if (x < freeFrom || right > w - kLabelEndGap)
            continue;
        places.push_back ({ x, text, mark.label == Label::strong });
        freeFrom = right + kLabelSpacing;
    }
    return places;
}

void TimeScaleView::paint (juce::Graphics& g)
{
    auto* views = GuiManager::GetInstance();
    const auto key = views != nullptr ? std::tuple { views->getThumbnailStartTime(), views->getThumbnailEndTime(), m_bSongLoaded.load() }
                                      : std::tuple { 0.0, 0.0, false };
    m_cache.draw (g, getWidth(), getHeight(), key, [this] (juce::Graphics& cached) { paintUncached (cached); });
}

void TimeScaleView::paintChildren (juce::Graphics& g)
{
    auto* views = GuiManager::GetInstance();
    if (m_bSongLoaded && views != nullptr)
        PaintRuler (g, views->getThumbnailStartTime(), views->getThumbnailEndTime(), getWidth(), getHeight(), m_iLabelStart);
}

void TimeScaleView::PaintRuler (juce::Graphics& g, double s, double e, int w, int height, int labelStart)
{
    const double d = e - s;
    if (d <= 0.0 || w <= 0)
        return;

    const int i0 = (int) std::round (s), i1 = (int) std::round (e);
    const int n = i1 - i0;
    for (int i = i0; i < i1; ++i)
    {
        const auto mark = MarkFor (i, n, d);
        if (mark.tick == Tick::none)
            continue;
        const int x = (int) ((i - s) / d * w);
        const bool isLong = mark.tick == Tick::longTick;
        // Both kinds of tick end at y 21, 9 + 12 and 15 + 6, so they share a baseline.
        const int y = isLong ? 9 : 15, h = isLong ? 12 : 6;
        g.setColour (juce::Colours::white.withAlpha (0.2f));
        g.fillRect (x, y, 1, h);
        g.setColour (juce::Colours::black);
        g.fillRect (x + 1, y, 1, h);
    }
    // PlaceLabels must measure with the font set here, or its spacing would not match the drawn
    // text.
    const auto font = LabelFont();
    g.setFont (font);
    const juce::Colour text (TextColour);
    for (const auto& label : PlaceLabels (s, e, w, labelStart, font))
    {
        g.setColour (text.withAlpha (label.strong ? 0.9f : 0.5f));
        g.drawFittedText (label.text, label.x, 3, 100, 10, juce::Justification::centredLeft, 1);
    }
    g.setColour (juce::Colours::white.withAlpha (0.2f));
    g.fillRect (0, height - 1, w, 1);
}
} // namespace Riffolo
