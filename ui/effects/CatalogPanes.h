#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Riffolo
{
// The model catalog pane of a catalog kind (0 first pedal … 7 reverb), built and initialised with
// its settings store enabled; null for a kind without a pane. Message thread only.
std::unique_ptr<juce::Component> CreateCatalogPane (int kind);
} // namespace Riffolo
