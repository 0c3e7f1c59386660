#pragma once

// The guitar chain's module indexes the routing view's source files name; not part of the view's interface.
namespace RoutingViewModules
{
inline constexpr int kGain = 0, kAmp = 3, kCabinet = 4, kNoiseReduction = 5;
} // namespace RoutingViewModules
