#include "tools/images/ImageAreas.h"

// The preferences window's pictures: the tab strip's background and the four tab icons (one row of
// three cells: normal, pointer over, pressed), each a small drawn symbol lit from the top left.
namespace
{
using Symbol = void (*) (juce::Graphics&, juce::Rectangle<float>, juce::Colour);

void gear (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    juce::Path p;
    const auto centre = r.getCentre();
    const float outer = r.getWidth() * 0.46f, inner = r.getWidth() * 0.34f;
    for (int i = 0; i < 16; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float) i / 16.0f;
        const float radius = (i / 2) % 2 == 0 ? outer : inner;
        const auto pt = centre.getPointOnCircumference (radius, a);
        i == 0 ? p.startNewSubPath (pt) : p.lineTo (pt);
    }
    p.closeSubPath();
    p.addEllipse (juce::Rectangle<float> (r.getWidth() * 0.28f, r.getWidth() * 0.28f).withCentre (centre));
    p.setUsingNonZeroWinding (false);
    g.setColour (c);
    g.fillPath (p);
}

void plug (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    // A jack plug: sleeve, tip and a cable.
    g.setColour (c);
    const float w = r.getWidth();
    g.fillRoundedRectangle (r.getX() + w * 0.38f, r.getY() + w * 0.30f, w * 0.24f, w * 0.36f, 2.0f);
    g.fillRect (r.getX() + w * 0.46f, r.getY() + w * 0.06f, w * 0.08f, w * 0.26f);
    g.fillEllipse (r.getX() + w * 0.44f, r.getY() + w * 0.02f, w * 0.12f, w * 0.08f);
    juce::Path cable;
    cable.startNewSubPath (r.getX() + w * 0.5f, r.getY() + w * 0.66f);
    cable.cubicTo (r.getX() + w * 0.5f, r.getY() + w * 0.9f, r.getX() + w * 0.2f, r.getY() + w * 0.8f,
                   r.getX() + w * 0.12f, r.getY() + w * 0.96f);
    g.strokePath (cable, juce::PathStrokeType (w * 0.07f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void record (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    g.setColour (c);
    g.drawEllipse (r.reduced (r.getWidth() * 0.08f), r.getWidth() * 0.07f);
    g.setColour (juce::Colour (0xffd8382c).interpolatedWith (c, 0.15f));
    g.fillEllipse (r.reduced (r.getWidth() * 0.26f));
}

void globe (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = r.reduced (r.getWidth() * 0.08f);
    const float t = r.getWidth() * 0.06f;
    g.setColour (c);
    g.drawEllipse (b, t);
    g.drawEllipse (b.reduced (b.getWidth() * 0.28f, 0.0f), t);
    g.drawLine (b.getX(), b.getCentreY(), b.getRight(), b.getCentreY(), t);
    g.drawLine (b.getCentreX(), b.getY(), b.getCentreX(), b.getBottom(), t);
}

void paintTab (juce::Graphics& g, const ImageEntry& e, Symbol symbol)
{
    for (int column = 0; column < 3; ++column)
    {
        const auto cell = juce::Rectangle<float> ((float) (column * e.width), 0.0f, (float) e.width, (float) e.height);
        const auto box = cell.withSizeKeepingCentre (30.0f, 30.0f);
        const auto colour = column == 1 ? juce::Colour (0xffffd27a) : column == 2 ? juce::Colour (0xffb07a10)
                                                                             : juce::Colour (0xffd0d0d0);
        // A soft shadow down and right, then the symbol.
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (juce::Point<int> (2, 2));
            symbol (g, box, juce::Colours::black.withAlpha (0.35f));
        }
        symbol (g, box, colour);
    }
}

void paintHeader (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) e.width, (float) e.height);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4a4a), 0.0f, 0.0f, juce::Colour (0xff262626), 0.0f,
                                             area.getBottom(), false));
    g.fillRect (area);
    juce::Random grain (7);
    for (int i = 0; i < e.width * e.height / 6; ++i)
    {
        g.setColour (juce::Colours::white.withAlpha (grain.nextFloat() * 0.03f));
        g.fillRect ((float) grain.nextInt (e.width), (float) grain.nextInt (e.height), 1.0f, 1.0f);
    }
    g.setColour (juce::Colour (0x40ffffff));
    g.drawHorizontalLine (0, 0.0f, area.getRight());
    g.setColour (juce::Colours::black);
    g.drawHorizontalLine (e.height - 1, 0.0f, area.getRight());
}
} // namespace

void AddPreferencesImages (ImageEntries& entries)
{
    AddImageEntry (entries, "BackgroundPreferencesHeader", ImageKind::Background, 620, 69).paint = paintHeader;
    AddImageEntry (entries, "PrefsTabButtonGeneral", ImageKind::ButtonStrip, 40, 39).paint =
        [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintTab (g, e, gear); };
    AddImageEntry (entries, "PrefsTabButtonHardware", ImageKind::ButtonStrip, 40, 39).paint =
        [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintTab (g, e, plug); };
    AddImageEntry (entries, "PrefsTabButtonRec", ImageKind::ButtonStrip, 40, 39).paint =
        [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintTab (g, e, record); };
    AddImageEntry (entries, "PrefsTabButtonNetwork", ImageKind::ButtonStrip, 40, 39).paint =
        [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintTab (g, e, globe); };
}
