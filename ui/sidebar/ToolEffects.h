#pragma once

#include "engine/CRFEffectManager.h"

namespace Riffolo
{
// The effect manager a sidebar or header control works on: the one given, else the application's.
inline CRFEffectManager* ToolEffects (CRFEffectManager* effects)
{
    auto* manager = effects != nullptr ? effects : CRFEffectManager::GetInstance();
    jassert (manager != nullptr);
    return manager;
}
} // namespace Riffolo
