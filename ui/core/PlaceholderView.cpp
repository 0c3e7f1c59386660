/*
 * Paints a framed box with a caption in place of a real view, at the size its creator gives, and
 * lets clicks pass through.
 */
#include "ui/core/PlaceholderView.h"

#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFColours.h"

namespace Riffolo
{
PlaceholderView::PlaceholderView (const juce::String& componentName, const juce::String& caption, int width,
                                  int height)
    : juce::Component (componentName), m_sCaption (caption)
{
    setOpaque (true);
    setInterceptsMouseClicks (false, false);
    setSize (width, height);
}

void PlaceholderView::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds();
    // An opaque component has to cover its whole area, so the fill depends on the flag; with the
    // flag cleared, what lies behind shows through.
    if (isOpaque())
        g.fillAll (juce::Colour (Riffolo::PlaceholderColour));
    g.setColour (juce::Colour (Riffolo::PlaceholderEdgeColour));
    g.drawRect (area.reduced (3), 1);
    g.setColour (juce::Colour (Riffolo::PlaceholderTextColour));
    g.setFont (FontManager::preferredFont1 (14.0f));
    g.drawFittedText (m_sCaption, area.reduced (8), juce::Justification::centred, 2);
}
} // namespace Riffolo
