#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// The column of sidebar tools (tuner, pickup selector, metronome, drum player) stacked from the top
// on a tiled background; the tools need the effect manager. Message thread only.
class SidebarView : public juce::Component
{
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 440;

    SidebarView();

    void paint (juce::Graphics& g) override;
    void resized() override;
    // The y of each copy of the background tile for a view of this height (the last may reach past
    // the bottom); none for an empty tile.
    static juce::Array<int> GetTileOrigins (int viewHeight, int tileHeight);

private:
    void initialize();

    juce::OwnedArray<juce::Component> m_apTools;
    juce::Image m_imgBackground;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidebarView)
};
} // namespace Riffolo
