#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// The song window of the waveform: what the view manager forwards its thumbnail operations to.
// Message thread only.
class ThumbnailWindow
{
public:
    virtual ~ThumbnailWindow() = default;

    virtual void setZoomFactor (double factor) = 0;
    virtual double getZoomFactor() const = 0;
    virtual void setStartTime (double seconds) = 0;
    virtual void setStartEndTime (double start, double end) = 0;
    virtual double getStartTime() const = 0;
    virtual double getEndTime() const = 0;
    // End minus start, in seconds.
    virtual double getDisplayedTime() const = 0;
};

// A view that reacts to mouse-downs other views pass on through the view manager.
class MouseEventTraveler
{
public:
    virtual ~MouseEventTraveler() = default;
    virtual void mouseDownByOthers (const juce::MouseEvent& e) = 0;
};
} // namespace Riffolo
