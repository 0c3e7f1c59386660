/*
 * Builds the tool column and paints its tiled background. The tools exist only if the effect
 * manager did when the view was made; otherwise the column stays empty and just the background
 * shows. The array owns the tools, and its order is their order from top to bottom.
 */
#include "ui/main/SidebarView.h"

#include "engine/CRFEffectManager.h"
#include "ui/main/LocalizedText.h"
#include "ui/sidebar/DrumPlayerView.h"
#include "ui/sidebar/MetronomeView.h"
#include "ui/sidebar/PickupSelectorView.h"
#include "ui/sidebar/TunerView.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
SidebarView::SidebarView() : juce::Component (juce::String())
{
    initialize();
}

void SidebarView::initialize()
{
    m_imgBackground = Picture::Load ("BackgroundSidebar");

    if (CRFEffectManager::GetInstance() != nullptr)
    {
        auto* tuner = new TunerView();
        auto* pickup = new PickupSelectorView();
        auto* metronome = new MetronomeView();
        auto* drums = new DrumPlayerView();
        for (auto* tool : std::initializer_list<juce::Component*> { tuner, pickup, metronome, drums })
            m_apTools.add (tool);
        // The pickup selector is not in this list and gets no initialize() call. The others get
        // theirs before they are added to the view.
        for (auto* tool : std::initializer_list<SidebarTemplateView*> { tuner, metronome, drums })
            tool->initialize();
        for (auto* tool : m_apTools)
            addAndMakeVisible (tool);
    }
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    setSize (kWidth, kHeight);
}

juce::Array<int> SidebarView::GetTileOrigins (int viewHeight, int tileHeight)
{
    juce::Array<int> origins;
    // Also keeps the division below from dividing by zero.
    if (tileHeight <= 0)
        return origins;
    // A height of 400 with a tile of 100 gives five origins, the last one right at the bottom
    // edge.
    for (int k = 0; k <= viewHeight / tileHeight; ++k)
        origins.add (k * tileHeight);
    return origins;
}

void SidebarView::paint (juce::Graphics& g)
{
    if (m_imgBackground.isNull())
        return;
    for (int y : GetTileOrigins (getHeight(), Picture::Height (m_imgBackground)))
        Picture::Draw (g, m_imgBackground, 0, y);
}

void SidebarView::resized()
{
    int y = 0;
    // The heights are the tools' own; only position and width are set here.
    for (auto* tool : m_apTools)
    {
        tool->setBounds (0, y, getWidth(), tool->getHeight());
        y += tool->getHeight();
    }
}
} // namespace Riffolo
