#pragma once

#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ToolkitHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// One horizontal bar of lit segments: rises at once to a reading, falls 0.4 dB per 20-ms tick, and
// holds its peak mark for 100 ticks. Levels run from -40 to +10 dB.
//
// Threads: message thread only.
class SegmentedLevelMeter : public juce::Component, public GuiManagerListener
{
public:
    static constexpr double kFloorDb = -40.0;
    static constexpr double kCeilingDb = 10.0;
    static constexpr double kDecayDb = 0.4;
    static constexpr int kHoldTicks = 100;

    SegmentedLevelMeter (const juce::Image& offImage, const juce::Image& onImage, int numSegments);
    ~SegmentedLevelMeter() override;

    // A linear peak amplitude; readings that are not finite are ignored.
    void setValue (double amplitude);
    void reset();
    void guiIdle20() override;
    void paint (juce::Graphics&) override;

    // The lit width of a bar `width` wide of `segments` segments at `levelDb`: whole segments only,
    // and never all but one below 0 dB.
    static int LitWidth (int width, int segments, double levelDb);

private:
    // The lit width and the peak mark's x (-1 without a mark) the meter's state draws.
    struct Drawn
    {
        int litWidth;
        int peakX;
    };
    Drawn drawn() const;
    void repaintChanges (const Drawn& before);

    juce::Image m_imgOff;
    juce::Image m_imgOn;
    int m_iNumSegments;
    double m_dLevel = kFloorDb;
    double m_dPeak = kFloorDb;
    int m_iHold = 0;
    ScopedGuiManagerRegistration m_registration;

    int litSegments() const;

    friend struct SegmentedLevelMeterTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SegmentedLevelMeter)
};
} // namespace Riffolo
