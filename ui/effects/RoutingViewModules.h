#pragma once

#include "engine/CRFEffectManager.h"

// The guitar chain's module indexes the routing view's source files name; not part of the view's interface.
namespace RoutingViewModules
{
inline constexpr int kGain = CRFEffectManager::kModuleGain, kAmp = CRFEffectManager::kModuleAmp,
                     kCabinet = CRFEffectManager::kModuleCabinet, kNoiseReduction = CRFEffectManager::kModuleNoiseReduction;
} // namespace RoutingViewModules
