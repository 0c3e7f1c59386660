#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Riffolo
{
// Shows a popup menu synchronously at a component and returns the chosen item id (0 when
// dismissed). Tests replace the runner to read the menu and answer it. Message thread only.
namespace MenuRunner
{
using Runner = std::function<int (const juce::PopupMenu&, juce::Component*)>;

int Show (const juce::PopupMenu& menu, juce::Component* target);
// An empty runner restores the real one.
void Set (Runner runner);
} // namespace MenuRunner
} // namespace Riffolo
