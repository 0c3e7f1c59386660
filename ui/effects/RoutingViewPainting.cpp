// The chain's background, cables, arrows and the modules' shadows, and the modules' animated moves.
#include "ui/effects/RoutingView.h"

#include "ui/effects/TiledBackground.h"
#include "ui/toolkit/RFColours.h"

CRFGroup::CRFGroup (const juce::String& name, const juce::String& text) : juce::GroupComponent (name, text) {}

// This replaces the inherited painting without calling it, so the group's text and outline are not
// drawn. The font is built just to be measured: its ascent less 3 pixels sets the panel's top
// edge.
void CRFGroup::paint (juce::Graphics& g)
{
    const juce::Font font ("Arial", 13.0f, juce::Font::bold);
    const int a = (int) font.getAscent();
    g.setColour (juce::Colour (Riffolo::SelectedColour).withAlpha (0.5f));
    // The jmax calls keep the size from going negative while the group is still smaller than its
    // margins.
    g.fillRoundedRectangle ((float) 3, (float) (a - 3), (float) juce::jmax (getWidth() - 6, 0),
                            (float) juce::jmax (getHeight() - (a - 3) - 3, 0), 3.0f);
}

namespace
{
constexpr int kShadowScale = 1; // a blur needs no finer picture
constexpr int kShadowRadius = 5;
constexpr int kShadowOffset = 4;
// Margin round a module's picture: 5 for the blur, 4 for the offset and 2 spare make 11 pixels a
// side. A larger radius or offset has to go through these constants, or the shadow is cut off at
// the image edge.
constexpr int kShadowPad = kShadowRadius + kShadowOffset + 2;
} // namespace

// Keeps one ready blurred picture per module, so that paintShadows() just draws images. A picture
// is made again when its key changes.
void RoutingView::updateShadows()
{
    for (int k = 0; k < kNumModules; ++k)
    {
        auto* module = m_apModules[k];
        auto& shadow = m_aShadows[(size_t) k];
        if (! module->isVisible() || module->getWidth() <= 0 || module->getHeight() <= 0)
        {
            // Clearing the key along with the picture forces a new shadow once the module is
            // visible with a size again.
            shadow = {};
            continue;
        }
        // Whatever changes the module's outline has to be part of this key, or the old shadow
        // stays.
        const auto key = module->m_sImageName + (module->IsConnected() ? "+" : "-") + juce::String (module->getWidth()) + "x"
                         + juce::String (module->getHeight());
        if (key == shadow.key)
            continue;
        const auto picture = module->createComponentSnapshot (module->getLocalBounds(), false, (float) kShadowScale);
        // A module of 100 by 60 gets an image of 122 by 82, cleared to transparent.
        juce::Image image (juce::Image::ARGB, picture.getWidth() + 2 * kShadowPad * kShadowScale,
                           picture.getHeight() + 2 * kShadowPad * kShadowScale, true);
        {
            juce::Graphics g (image);
            // Moves the picture to (11, 11), so the blur can also spread to the left and upwards.
            g.setOrigin ({ kShadowPad * kShadowScale, kShadowPad * kShadowScale });
            juce::DropShadow (juce::Colours::black, kShadowRadius * kShadowScale,
                              { kShadowOffset * kShadowScale, kShadowOffset * kShadowScale })
                .drawForImage (g, picture);
        }
        shadow = { key, image };
    }
}

void RoutingView::paintShadows (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    for (int k = 0; k < kNumModules; ++k)
    {
        const auto& shadow = m_aShadows[(size_t) k];
        auto* module = m_apModules[k];
        if (! shadow.image.isValid() || ! module->isVisible())
            continue;
        // The shadow follows the module's own alpha and fades along with it.
        g.setOpacity (module->getAlpha());
        // Starting 11 pixels left of and above the module undoes the margin, so the shadow lines
        // up with it.
        g.drawImage (shadow.image, juce::Rectangle<float> ((float) (module->getX() - kShadowPad), (float) (module->getY() - kShadowPad),
                                                           (float) shadow.image.getWidth() / kShadowScale,
                                                           (float) shadow.image.getHeight() / kShadowScale));
    }
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
}

// Both ways end at the same bounds; a duration of 0 or animation switched off gets there at once.
void RoutingView::moveTo (juce::Component& component, juce::Rectangle<int> bounds, int ms)
{
    if (ms <= 0 || ! m_bAnimate)
    {
        // An animation still running would go on moving the component after setBounds(). False
        // leaves it where it is instead of jumping to the old target.
        m_Animator.cancelAnimation (&component, false);
        component.setBounds (bounds);
        return;
    }
    // The animator moves a snapshot and hides the real component until the end, so paintShadows()
    // skips a module on its way.
    m_Animator.animateComponent (&component, bounds, 1.0f, ms, true, m_fStartSpeed, m_fEndSpeed);
}

void RoutingView::AnimateModules (bool immediate)
{
    // Fast animation halves the time: 300 ms becomes 150.
    const int ms = immediate ? 0 : (m_bFastAnimation ? m_iAnimationMs / 2 : m_iAnimationMs);
    for (int k = 0; k < kNumModules; ++k)
        if (isShown (k))
            moveTo (*m_apModules[k], m_apModules[k]->getLocalBounds().withPosition (GetModulePosition (k)), ms);
}

void RoutingView::AnimateLabelModels (bool immediate)
{
    const int ms = immediate ? 0 : (m_bFastAnimation ? m_iAnimationMs / 2 : m_iAnimationMs);
    for (int k = 0; k < kNumModules; ++k)
        if (isShown (k))
            moveTo (*m_apModelLabels[k], m_apModelLabels[k]->getLocalBounds().withPosition (GetLabelModelPosition (k)), ms);
}

// The arrows jump rather than glide. The paths are built here from m_aRoutingAreas and kept for
// PaintSignalArrows(), so this has to run again after the areas or the height change.
void RoutingView::AnimateSignalArrows (bool)
{
    // At a height of 200, a is 100 and b is 50: the tip lies at y 143 and the base runs from 135
    // to 152, centred on the cable that PaintSignalCables() draws from 141 to 146.
    const int a = (int) (getHeight() * 0.5);
    const int b = (int) (a * 0.5);
    for (int k = 0; k < kNumModules; ++k)
    {
        const auto& area = m_aRoutingAreas[(size_t) k];
        // An area at the left edge has no module before it, so its arrow is put at x -28 to -8,
        // out of sight. An area at x 100 gets one from 94 to 114.
        const float ax = area.getX() < 8 ? -20.0f : (float) (area.getX() + 2);
        juce::Path arrow;
        arrow.addTriangle (ax + 12.0f, (float) (a + b - 7), ax - 8.0f, (float) (a + b + 2), ax - 8.0f, (float) (a + b - 15));
        m_aArrowPaths[(size_t) k] = arrow;
    }
}

void RoutingView::paint (juce::Graphics& g)
{
    Riffolo::TileHorizontally (g, m_Background, getWidth(), getHeight());
    // A negative index means that no area is highlighted.
    if (m_iHighlightModule >= 0)
    {
        const auto& area = m_aRoutingAreas[(size_t) m_iHighlightModule];
        const float half = area.getHeight() * 0.5f;
        g.setColour (juce::Colours::white.withAlpha (m_fHighlightAlpha));
        if (m_bUpperHalf)
            g.fillRoundedRectangle ((float) area.getX(), (float) area.getY(), (float) area.getWidth(), half, 3.0f);
        else
            g.fillRoundedRectangle ((float) area.getX(), half, (float) area.getWidth(), (float) getHeight() - half, 3.0f);
    }
    // The order is the stacking: arrows cover the cable, and shadows fall on both.
    PaintSignalCables (g);
    PaintSignalArrows (g);
    paintShadows (g);
}

void RoutingView::PaintSignalCables (juce::Graphics& g)
{
    // Same arithmetic as in AnimateSignalArrows(); change both together or the arrows leave the
    // cable.
    const int a = (int) (getHeight() * 0.5);
    const int b = (int) (a * 0.5);
    const int top = a + b - 9;
    const int W = getWidth();
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRect (0, top, W, 5);
    // The path is left open at x 0, so the cable seems to come in from outside the view.
    juce::Path outline;
    outline.startNewSubPath (0.0f, (float) top);
    outline.lineTo ((float) (W - 2), (float) top);
    outline.lineTo ((float) (W - 2), (float) (a + b - 4));
    outline.lineTo (0.0f, (float) (a + b - 4));
    g.setColour (juce::Colours::white.withAlpha (0.2f));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}

void RoutingView::PaintSignalArrows (juce::Graphics& g)
{
    for (const auto& arrow : m_aArrowPaths)
    {
        g.setColour (juce::Colours::black.withAlpha (0.77f));
        g.fillPath (arrow);
        g.setColour (juce::Colours::white.withAlpha (0.3f));
        g.strokePath (arrow, juce::PathStrokeType (0.5f));
    }
}
