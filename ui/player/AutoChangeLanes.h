#pragma once

#include "ui/core/TemplateView.h"
#include "ui/player/BackgroundSize.h"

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
    int getDefaultWidth() override { return BackgroundWidth (*this); }
    int getDefaultHeight() override { return BackgroundHeight (*this); }
};
} // namespace Riffolo
