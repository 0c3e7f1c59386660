#pragma once

#include "ui/core/TemplateView.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
// Where the timeline's two program-change lanes go: the empty lanes at their height, until the
// lanes themselves arrive. Message thread only.
class AutoChangeLanes : public TemplateView
{
public:
    AutoChangeLanes() { setName ("AutoChangeView"); }

    void update() override {}
    void customize() override {}
    juce::String getBackgroundName() override { return "BackgroundAutoChange"; }
    int getDefaultWidth() override { return getBackgroundImage().isValid() ? Picture::Width (getBackgroundImage()) : 1; }
    int getDefaultHeight() override { return getBackgroundImage().isValid() ? Picture::Height (getBackgroundImage()) : 1; }
};
} // namespace Riffolo
