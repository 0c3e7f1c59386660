#include "ui/sidebar/SegmentedLevelMeter.h"
#include "ui/toolkit/RFPicture.h"

#include <cmath>

namespace Riffolo
{
SegmentedLevelMeter::SegmentedLevelMeter (const juce::Image& offImage, const juce::Image& onImage, int numSegments)
    : juce::Component (juce::String()), m_imgOff (offImage), m_imgOn (onImage), m_iNumSegments (juce::jmax (1, numSegments))
{
    setSize (Picture::Width (m_imgOff), Picture::Height (m_imgOff));
    setInterceptsMouseClicks (false, false);
    m_registration.Register (this);
}

SegmentedLevelMeter::~SegmentedLevelMeter() = default;

void SegmentedLevelMeter::setValue (double amplitude)
{
    if (! std::isfinite (amplitude))
        return;
    const double db = 10.0 * std::log10 (amplitude * amplitude);
    const double v = juce::jlimit (kFloorDb, kCeilingDb, std::isnan (db) ? m_dLevel : juce::jmax (db, m_dLevel));
    if (v >= m_dPeak)
    {
        m_dPeak = v;
        m_iHold = kHoldTicks;
    }
    if (v != m_dLevel)
    {
        m_dLevel = v;
        repaint();
    }
}

void SegmentedLevelMeter::reset()
{
    m_iHold = 0;
    m_dLevel = m_dPeak = kFloorDb;
    repaint();
}

void SegmentedLevelMeter::guiIdle20()
{
    if (m_iHold > 0 && --m_iHold == 0)
    {
        m_dPeak = kFloorDb;
        repaint();
    }
    const double level = juce::jmax (m_dLevel - kDecayDb, kFloorDb);
    if (level != m_dLevel)
    {
        m_dLevel = level;
        repaint();
    }
}

int SegmentedLevelMeter::LitWidth (int width, int segments, double levelDb)
{
    const int e = width / segments;
    if (e <= 0)
        return 0;
    const int f = (int) ((double) width * ((levelDb + 40.0) / 40.0 + 0.01));
    const int r = f % e;
    int x = f - r + (r > e / 2 ? e : 0);
    if (levelDb < 0.0 && x == e * (segments - 1))
        x = e * (segments - 2);
    return juce::jlimit (0, width, x);
}

int SegmentedLevelMeter::litSegments() const
{
    const int e = getWidth() / m_iNumSegments;
    return e > 0 ? juce::jmin (m_iNumSegments, LitWidth (getWidth(), m_iNumSegments, m_dLevel) / e) : 0;
}

void SegmentedLevelMeter::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int e = w / m_iNumSegments;
    const int h = Picture::Height (m_imgOn);
    Picture::Draw (g, m_imgOff, 0, 0);
    const int x = LitWidth (w, m_iNumSegments, m_dLevel);
    if (x > 0)
        Picture::DrawPart (g, m_imgOn, { x, h }, { x, h });
    if (m_iHold > 0)
    {
        const int peak = LitWidth (w, m_iNumSegments, m_dPeak);
        if (peak > 0 && peak + e <= w)
            Picture::DrawPart (g, m_imgOn, { peak, 0, e, h }, { peak, 0, e, h });
    }
}
} // namespace Riffolo
