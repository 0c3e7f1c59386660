/*
 * Sizes and paints small picture widgets. The two image components take their size from their
 * pictures and shrink to 1 × 1 when one is missing, which their paint() matches by drawing
 * nothing. The meter has a fixed size: SetValue() turns a position into a count of lit rows, and
 * paint() stacks that many from the bottom up over the background.
 */
#include "ui/toolkit/CRFImageComponents.h"

#include "base/CHVLResource.h"
#include "ui/toolkit/RFPicture.h"

CRFGeneralImageComponent::CRFGeneralImageComponent (const juce::Image& image)
    : m_image (image)
{
    setName ("RFGeneralImageComponent");
    if (image.isValid())
        setSize (Riffolo::Picture::Width (image), Riffolo::Picture::Height (image));
    else
        setSize (1, 1);
}

void CRFGeneralImageComponent::paint (juce::Graphics& g)
{
    if (m_image.isValid())
        Riffolo::Picture::Draw (g, m_image, 0, 0);
}

CRFCombiImageComponent::CRFCombiImageComponent (const juce::Image& first, const juce::Image& second)
    : m_imgFirst (first),
      m_imgSecond (second)
{
    setName ("CombiImageComponent");
    setSize (1, 1);
    UpdateSize();
}

void CRFCombiImageComponent::UpdateSize()
{
    if (! m_imgFirst.isValid() || ! m_imgSecond.isValid())
    {
        setSize (1, 1);
        return;
    }

    const auto first = Riffolo::Picture::Bounds (m_imgFirst), second = Riffolo::Picture::Bounds (m_imgSecond);
    // Pictures of 100 × 80 and 60 × 120 give a height of 120, offsets (0, 20) and (100, 0), and a
    // size of 160 × 120. paint() uses these stored offsets.
    const int height = juce::jmax (first.getHeight(), second.getHeight());
    m_ptFirst = { 0, (height - first.getHeight()) / 2 };
    m_ptSecond = { first.getWidth(), (height - second.getHeight()) / 2 };
    setSize (first.getWidth() + second.getWidth(), height);
}

void CRFCombiImageComponent::paint (juce::Graphics& g)
{
    if (! m_imgFirst.isValid() || ! m_imgSecond.isValid())
        return;
    Riffolo::Picture::Draw (g, m_imgFirst, m_ptFirst.x, m_ptFirst.y);
    Riffolo::Picture::Draw (g, m_imgSecond, m_ptSecond.x, m_ptSecond.y);
}

// Two green pixels: a lit LED row.
const unsigned char CRFExpPedalMeter::expPedalMeterLed_png[] {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xa8, 0xf9, 0xef, 0xf5, 0xdf, 0xea, 0x84, 0xd6, 0x7f, 0x00, 0x16, 0x2c, 0x04,
    0xf0, 0x9b, 0x74, 0x3f, 0xfd, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};
// Taken here, where the array's length is known; the header declares it without a bound, so sizeof
// would not compile there.
const int CRFExpPedalMeter::expPedalMeterLed_pngSize = (int) sizeof (CRFExpPedalMeter::expPedalMeterLed_png);

CRFExpPedalMeter::CRFExpPedalMeter()
{
    setName ("ExpPedalMeter");
    // The cache finds the picture by the array's address, so several meters can share one decoded
    // image.
    m_imgLed = juce::ImageCache::getFromMemory (expPedalMeterLed_png, expPedalMeterLed_pngSize);
    m_imgBack = Riffolo::Picture::Load ("ExpPedalMeterBack");
    setSize (7, 94);
}

void CRFExpPedalMeter::SetValue (int value)
{
    value = juce::jlimit (0, 127, value);
    // The cast rounds down: 127 lights all 45 rows, 64 lights 22, and 1 or 2 light none.
    m_iLeds = (int) ((double) value / 127.0 * (double) kMaxLeds);
    repaint();
}

void CRFExpPedalMeter::paint (juce::Graphics& g)
{
    // Set before both pictures, so a disabled meter dims its background and its rows alike.
    g.setOpacity (isEnabled() ? 1.0f : 0.5f);
    if (m_imgBack.isValid())
        Riffolo::Picture::DrawInto (g, m_imgBack, getLocalBounds());
    // Rows are two apart and one high, which leaves a gap between them. At height 94 the first
    // sits at y = 90 and the 45th at y = 2, so a full column still fits.
    if (m_imgLed.isValid())
        for (int i = 0; i < m_iLeds; ++i)
            g.drawImageAt (m_imgLed, 2, getHeight() - 4 - 2 * i);
}
