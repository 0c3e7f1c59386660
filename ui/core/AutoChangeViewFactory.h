#pragma once

#include <functional>
#include <memory>

namespace Riffolo
{
class TemplateView;

// The timeline's program-change strip is built by a view layer above the player views: that layer
// installs its maker here at start-up, and the timeline asks for one when it builds its sub-views.
// Message thread only.
using AutoChangeViewMaker = std::function<std::unique_ptr<TemplateView>()>;

// Installs the maker (an empty one removes it).
void SetAutoChangeViewMaker (AutoChangeViewMaker maker);
// A new strip from the installed maker; null when none is installed.
std::unique_ptr<TemplateView> CreateAutoChangeView();
} // namespace Riffolo
