#include "ui/player/TimeScaleView.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "library/TimeConverter.h"
#include "ui/core/GuiManager.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

#include <cmath>

namespace Riffolo
{
TimeScaleView::TimeScaleView() : m_pPlayer (CRFAudioPlayerManager::GetInstance()) {}

TimeScaleView::~TimeScaleView()
{
    if (m_pPlayer != nullptr)
        m_pPlayer->RemoveListener (this);
    if (auto* views = GuiManager::GetInstance())
        views->RemoveListener (this);
}

int TimeScaleView::getDefaultWidth() { return getBackgroundImage().isValid() ? Picture::Width (getBackgroundImage()) : 1; }
int TimeScaleView::getDefaultHeight() { return getBackgroundImage().isValid() ? Picture::Height (getBackgroundImage()) : 1; }

void TimeScaleView::customize()
{
    if (m_pPlayer != nullptr)
    {
        m_pPlayer->AddListener (this);
        m_bSongLoaded = ! m_pPlayer->isSongEmpty (false);
    }
    if (auto* views = GuiManager::GetInstance())
        views->AddListener (this);
}

void TimeScaleView::OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager* player)
{
    m_bSongLoaded = player != nullptr && ! player->isSongEmpty (false);
    refresh (true);
}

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
        PaintRuler (g, views->getThumbnailStartTime(), views->getThumbnailEndTime(), getWidth(), getHeight());
}

void TimeScaleView::PaintRuler (juce::Graphics& g, double s, double e, int w, int height)
{
    const double d = e - s;
    if (d <= 0.0 || w <= 0)
        return;

    const int i0 = (int) std::round (s), i1 = (int) std::round (e);
    const int n = i1 - i0;
    g.setFont (juce::Font (FontManager::ResolveTypefaceName ("Helvetica"), 10.0f, juce::Font::bold));
    const juce::Colour text (TextColour);
    for (int i = i0; i < i1; ++i)
    {
        const auto mark = MarkFor (i, n, d);
        if (mark.tick == Tick::none)
            continue;
        const int x = (int) ((i - s) / d * w);
        const bool isLong = mark.tick == Tick::longTick;
        const int y = isLong ? 9 : 15, h = isLong ? 12 : 6;
        g.setColour (juce::Colours::white.withAlpha (0.2f));
        g.fillRect (x, y, 1, h);
        g.setColour (juce::Colours::black);
        g.fillRect (x + 1, y, 1, h);
        if (mark.label != Label::none)
        {
            g.setColour (text.withAlpha (mark.label == Label::strong ? 0.9f : 0.5f));
            g.drawFittedText (TimeConverter::ConvertSecondToTimeString (i, 0), x + 2, 3, 100, 10,
                              juce::Justification::centredLeft, 1);
        }
    }
    g.setColour (juce::Colours::white.withAlpha (0.2f));
    g.fillRect (0, height - 1, w, 1);
}
} // namespace Riffolo
