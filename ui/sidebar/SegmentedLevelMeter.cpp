/*
 * Turns amplitude readings into a bar that jumps up, sinks with the idle ticks and leaves a peak
 * mark for a while. setValue(), reset() and guiIdle20() take drawn() before changing the state and
 * pass it to repaintChanges() afterwards, so a change that moves no segment repaints nothing.
 * LitWidth() sets the widths for painting and repainting alike.
 */
#include "ui/sidebar/SegmentedLevelMeter.h"
#include "ui/toolkit/RFPicture.h"

#include <cmath>

namespace Riffolo
{
// The count is kept at 1 or more because widths are divided by it.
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
    const Drawn before = drawn();
    // Squaring drops the sign; 0.1 gives -20 dB. Zero gives minus infinity, and jmax() then keeps
    // the present level, so a quieter reading leaves the bar where it is.
    const double db = 10.0 * std::log10 (amplitude * amplitude);
    const double v = juce::jlimit (kFloorDb, kCeilingDb, std::isnan (db) ? m_dLevel : juce::jmax (db, m_dLevel));
    if (v >= m_dPeak)
    {
        m_dPeak = v;
        m_iHold = kHoldTicks;
    }
    m_dLevel = v;
    repaintChanges (before);
}

void SegmentedLevelMeter::reset()
{
    const Drawn before = drawn();
    m_iHold = 0;
    m_dLevel = m_dPeak = kFloorDb;
    repaintChanges (before);
}

void SegmentedLevelMeter::guiIdle20()
{
    const Drawn before = drawn();
    if (m_iHold > 0 && --m_iHold == 0)
        m_dPeak = kFloorDb;
    m_dLevel = juce::jmax (m_dLevel - kDecayDb, kFloorDb);
    repaintChanges (before);
}

SegmentedLevelMeter::Drawn SegmentedLevelMeter::drawn() const
{
    const int w = getWidth();
    const int e = w / m_iNumSegments;
    Drawn d { LitWidth (w, m_iNumSegments, m_dLevel), -1 };
    if (m_iHold > 0)
    {
        const int peak = LitWidth (w, m_iNumSegments, m_dPeak);
        // The mark takes the segment just after the peak's lit width, so there is none when that
        // would pass the right edge.
        if (peak > 0 && peak + e <= w)
            d.peakX = peak;
    }
    return d;
}

void SegmentedLevelMeter::repaintChanges (const Drawn& before)
{
    // Only the segments that went on or off: the bar's moved end and the peak mark's two places.
    const Drawn after = drawn();
    const int h = getHeight();
    if (after.litWidth != before.litWidth)
        repaint (juce::jmin (before.litWidth, after.litWidth), 0, std::abs (after.litWidth - before.litWidth), h);
    if (after.peakX != before.peakX)
    {
        const int e = getWidth() / m_iNumSegments;
        for (int x : { before.peakX, after.peakX })
            if (x >= 0)
                repaint (x, 0, e, h);
    }
}

int SegmentedLevelMeter::LitWidth (int width, int segments, double levelDb)
{
    const int e = width / segments;
    if (e <= 0)
        return 0;
    // For 12 segments in a width of 120, -18 dB gives 67, which rounds to 70; -3 dB gives 112,
    // rounds to 110 and is put back to 100.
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
    // Leftover width can hold extra segments: 119 wide with 12 segments, 0 dB gives 117 / 9 = 13,
    // cut to 12.
    return e > 0 ? juce::jmin (m_iNumSegments, LitWidth (getWidth(), m_iNumSegments, m_dLevel) / e) : 0;
}

void SegmentedLevelMeter::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int e = w / m_iNumSegments;
    const int h = Picture::Height (m_imgOn);
    Picture::Draw (g, m_imgOff, 0, 0);
    const Drawn d = drawn();
    if (d.litWidth > 0)
        Picture::DrawPart (g, m_imgOn, { d.litWidth, h }, { d.litWidth, h });
    if (d.peakX >= 0)
        Picture::DrawPart (g, m_imgOn, { d.peakX, 0, e, h }, { d.peakX, 0, e, h });
}
} // namespace Riffolo
