#pragma once

#include "ui/extraction/ToggledContainer.h"

namespace Riffolo
{
// The small region whose click turns the page.
struct ToggledContainerTestAccess
{
    static juce::Component& getToggleRegion (ToggledContainer& c) { return c.m_region; }
};
} // namespace Riffolo
