/*
 * Stacks four placeholder tools in a column over a background picture repeated downwards. The
 * tools are created before the size is set, so the resized() that follows finds them all.
 */
#include "ui/main/RFSidebarView.h"

#include "ui/main/RFLocalizedText.h"

namespace Riffolo
{
SidebarView::SidebarView() : juce::Component (juce::String())
{
    initialize();
}

void SidebarView::initialize()
{
    m_imgBackground = LoadPicture ("BackgroundSidebar");

    // The tools' own views arrive with the sidebar tools; these keep their places and heights.
    struct Tool
    {
        const char* name;
        const char* caption;
        int height;
    };
    // The order here is the order on screen, and the heights add up to 440.
    static const Tool kTools[] {
        { "TunerView", "Tuner", 130 },
        { "PickupSelectorView", "Pickup selector", 70 },
        { "MetronomeView", "Metronome", 130 },
        { "DrumPlayerView", "Drum player", 110 },
    };
    for (const auto& tool : kTools)
    {
        auto* view = m_apTools.add (new PlaceholderView (tool.name, tool.caption, kWidth, tool.height));
        view->setOpaque (false);
        addAndMakeVisible (view);
    }
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    setSize (kWidth, kHeight);
}

juce::Array<int> SidebarView::GetTileOrigins (int viewHeight, int tileHeight)
{
    juce::Array<int> origins;
    if (tileHeight <= 0)
        return origins;
    // The count includes one extra step to cover a partly filled end: height 440 with a tile of
    // 100 gives 0, 100, 200, 300 and 400.
    for (int k = 0; k <= viewHeight / tileHeight; ++k)
        origins.add (k * tileHeight);
    return origins;
}

void SidebarView::paint (juce::Graphics& g)
{
    if (m_imgBackground.isNull())
        return;
    for (int y : GetTileOrigins (getHeight(), m_imgBackground.getHeight()))
        g.drawImageAt (m_imgBackground, 0, y);
}

void SidebarView::resized()
{
    int y = 0;
    for (auto* tool : m_apTools)
    {
        // Each tool keeps its height and takes the full width; heights of 130, 70, 130 and 110
        // start at 0, 130, 200 and 330.
        tool->setBounds (0, y, getWidth(), tool->getHeight());
        y += tool->getHeight();
    }
}
} // namespace Riffolo
