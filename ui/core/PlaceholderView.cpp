#include "ui/core/PlaceholderView.h"

#include "ui/toolkit/FontManager.h"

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
    if (isOpaque())
        g.fillAll (juce::Colour (0xff2f2f2f));
    g.setColour (juce::Colour (0xff4a4a4a));
    g.drawRect (area.reduced (3), 1);
    g.setColour (juce::Colour (0xff9a9a9a));
    g.setFont (FontManager::preferredFont1 (14.0f));
    g.drawFittedText (m_sCaption, area.reduced (8), juce::Justification::centred, 2);
}
} // namespace Riffolo
