// The library lists: row icons by item type and place, the number column's state pictures (two
// frames stacked: normal, then selected in a focused table) and the empty-search picture.
#include "tools/images/ImageAreas.h"

namespace
{
constexpr juce::uint32 kAccent = 0xffffac00;

// A note on a small dark disc: a song.
void paintSong (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    const float w = (float) e.width, h = (float) e.height;
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillEllipse (2.0f, 2.0f, w - 3.0f, h - 3.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a5a5a), 0, 0, juce::Colour (0xff2a2a2a), 0, h, false));
    g.fillEllipse (1.0f, 1.0f, w - 3.0f, h - 3.0f);
    g.setColour (juce::Colour (0xffcccccc));
    g.fillEllipse (w * 0.28f, h * 0.58f, w * 0.26f, h * 0.2f);
    g.fillRect (w * 0.48f, h * 0.22f, 1.5f, h * 0.46f);
    g.fillRect (w * 0.48f, h * 0.22f, w * 0.22f, 1.5f);
}

// A folder-like house for local items, a globe for online ones.
void paintPlace (juce::Graphics& g, const ImageEntry& e, bool online)
{
    const float w = (float) e.width, h = (float) e.height;
    if (online)
    {
        g.setColour (juce::Colour (0xff3a8fd8));
        g.fillEllipse (2.0f, 2.0f, w - 4.0f, h - 4.0f);
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.drawEllipse (2.0f, 2.0f, w - 4.0f, h - 4.0f, 1.0f);
        g.drawEllipse (w * 0.35f, 2.0f, w * 0.3f, h - 4.0f, 1.0f);
        g.drawHorizontalLine ((int) (h / 2), 2.0f, w - 2.0f);
    }
    else
    {
        juce::Path house;
        house.addTriangle (w / 2, 2.0f, w - 2.0f, h * 0.45f, 2.0f, h * 0.45f);
        house.addRectangle (w * 0.22f, h * 0.45f, w * 0.56f, h * 0.45f);
        g.setColour (juce::Colour (0xffb0b0b0));
        g.fillPath (house);
        g.setColour (juce::Colour (0xff323232));
        g.fillRect (w * 0.42f, h * 0.62f, w * 0.16f, h * 0.28f);
    }
}

// A state picture: the frame drawn twice, the lower copy on the selection's lit ground.
void paintTwoFrames (juce::Graphics& g, const ImageEntry& e, const std::function<void (juce::Graphics&, float, float, bool)>& frame)
{
    const float w = (float) e.width, fh = (float) e.height / 2.0f;
    for (int i = 0; i < 2; ++i)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::translation (0.0f, fh * (float) i));
        g.reduceClipRegion (0, 0, (int) w, (int) fh);
        frame (g, w, fh, i == 1);
    }
}

void paintSpeaker (juce::Graphics& g, const ImageEntry& e, int waves)
{
    paintTwoFrames (g, e, [waves] (juce::Graphics& gg, float w, float h, bool selected) {
        const auto c = selected ? juce::Colours::white : juce::Colour (kAccent);
        juce::Path body;
        body.addRectangle (1.0f, h * 0.36f, w * 0.2f, h * 0.28f);
        body.addTriangle (1.0f + w * 0.18f, h * 0.36f, w * 0.55f, h * 0.12f, w * 0.55f, h * 0.5f);
        body.addTriangle (1.0f + w * 0.18f, h * 0.64f, w * 0.55f, h * 0.88f, w * 0.55f, h * 0.5f);
        body.addRectangle (1.0f + w * 0.18f, h * 0.36f, w * 0.37f - 1.0f, h * 0.28f);
        gg.setColour (c);
        gg.fillPath (body);
        for (int i = 0; i < waves; ++i)
        {
            juce::Path arc;
            const float r = h * (0.18f + 0.15f * (float) i);
            arc.addCentredArc (w * 0.55f, h * 0.5f, r, r, 0.0f, 0.6f, 2.55f, true);
            gg.strokePath (arc, juce::PathStrokeType (1.2f));
        }
    });
}

void paintProgramMark (juce::Graphics& g, const ImageEntry& e, bool pennant)
{
    paintTwoFrames (g, e, [pennant] (juce::Graphics& gg, float w, float h, bool selected) {
        const auto c = selected ? juce::Colours::white : juce::Colour (pennant ? 0xff00a1e9 : 0xfff29300);
        juce::Path flag;
        if (pennant)
            flag.addTriangle (3.0f, 2.0f, w - 1.0f, h * 0.4f, 3.0f, h * 0.75f);
        else
            flag.addRoundedRectangle (3.0f, 2.0f, w - 4.0f, h * 0.55f, 1.0f);
        gg.setColour (juce::Colours::black.withAlpha (0.35f));
        gg.fillPath (flag, juce::AffineTransform::translation (1.0f, 1.0f));
        gg.setColour (c);
        gg.fillPath (flag);
        gg.fillRect (1.0f, 2.0f, 1.5f, h - 3.0f);
    });
}

void paintMissing (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    paintTwoFrames (g, e, [] (juce::Graphics& gg, float w, float h, bool selected) {
        gg.setColour (selected ? juce::Colours::white : juce::Colour (0xffe04040));
        gg.fillEllipse (1.0f, 1.0f, w - 2.0f, h - 2.0f);
        gg.setColour (juce::Colour (0xff202020));
        gg.drawLine (w * 0.32f, h * 0.32f, w * 0.68f, h * 0.68f, 1.6f);
        gg.drawLine (w * 0.68f, h * 0.32f, w * 0.32f, h * 0.68f, 1.6f);
    });
}

// A magnifier over an empty page.
void paintNotFound (juce::Graphics& g, const ImageEntry& e, const ImageStyle&)
{
    const float w = (float) e.width, h = (float) e.height;
    g.setColour (juce::Colour (0xff4a4a4a));
    g.fillRoundedRectangle (w * 0.18f, h * 0.1f, w * 0.5f, h * 0.66f, 3.0f);
    g.setColour (juce::Colour (0xff5c5c5c));
    for (int i = 0; i < 4; ++i)
        g.fillRect (w * 0.25f, h * (0.2f + 0.1f * (float) i), w * 0.36f, 2.0f);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.drawEllipse (w * 0.44f, h * 0.42f, w * 0.32f, h * 0.32f, 4.0f);
    g.setColour (juce::Colour (0xffcccccc));
    g.drawEllipse (w * 0.42f, h * 0.4f, w * 0.32f, h * 0.32f, 4.0f);
    g.drawLine (w * 0.7f, h * 0.68f, w * 0.88f, h * 0.88f, 6.0f);
}
} // namespace

void AddLibraryImages (ImageEntries& entries)
{
    AddImageEntry (entries, "ListIconSong", ImageKind::Icon, 16, 16).paint = paintSong;
    AddImageEntry (entries, "ListIconLocal", ImageKind::Icon, 16, 16).paint
        = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintPlace (g, e, false); };
    AddImageEntry (entries, "ListIconOnline", ImageKind::Icon, 16, 16).paint
        = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintPlace (g, e, true); };
    AddImageEntry (entries, "ListIconMissing", ImageKind::Icon, 12, 24).paint = paintMissing;
    for (int i = 0; i < 3; ++i)
        AddImageEntry (entries, "ListIconSpeaker" + juce::String (i), ImageKind::Icon, 14, 24).paint
            = [i] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintSpeaker (g, e, i + 1); };
    AddImageEntry (entries, "ListIconSelectedEffect", ImageKind::Icon, 12, 24).paint
        = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintProgramMark (g, e, false); };
    AddImageEntry (entries, "ListIconSelectedPSR", ImageKind::Icon, 12, 24).paint
        = [] (juce::Graphics& g, const ImageEntry& e, const ImageStyle&) { paintProgramMark (g, e, true); };
    AddImageEntry (entries, "IconNotFound", ImageKind::Icon, 64, 64).paint = paintNotFound;
}
