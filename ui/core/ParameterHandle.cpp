/*
 * Addresses one engine parameter by unit, module and number, and asks the effect manager afresh on
 * each call. Nothing is cached, so one handle can give another range, text or value once the
 * guitar program or its selected module changes.
 */
#include "ui/core/ParameterHandle.h"

#include "engine/CRFEffectManager.h"

namespace Riffolo
{
int ParameterHandle::module() const
{
    // A stored -1 follows the selection: with module 3 selected it yields 3, while a stored 2
    // stays 2. Other units get their stored number back, -1 included.
    if (m_iUnit == CRFEffectManager::kUnitGuitarChain && m_iModule == -1)
        return m_pEffects->GetCurrentGuitarProgram().selectedModule;
    return m_iModule;
}

int ParameterHandle::model() const
{
    if (m_iUnit != CRFEffectManager::kUnitGuitarChain)
        return -1;
    const int m = module();
    // The check covers negative and too large numbers before the module is used as an index.
    return juce::isPositiveAndBelow (m, (int) CRFEffectManager::kNumModules) ? m_pEffects->GetCurrentGuitarProgram().modules[(size_t) m].model : -1;
}

double ParameterHandle::minimum() const { return m_pEffects->GetMinValue (m_iUnit, m_iParam, module(), -1); }

double ParameterHandle::maximum() const { return m_pEffects->GetMaxValue (m_iUnit, m_iParam, module(), -1); }

double ParameterHandle::interval() const { return m_pEffects->GetIntervalValue (m_iUnit, m_iParam, module(), -1); }

double ParameterHandle::initial() const { return m_pEffects->GetInitValue (m_iUnit, m_iParam, module(), -1); }

int ParameterHandle::numItems() const { return m_pEffects->GetNumItems (m_iUnit, m_iParam, module()); }

double ParameterHandle::clamp (double value) const
{
    const double lowest = minimum();
    return value < lowest ? lowest : juce::jmin (value, maximum());
}

double ParameterHandle::value() const { return m_pEffects->GetParameter (m_iUnit, m_iParam, module()); }

juce::String ParameterHandle::text() const { return m_pEffects->GetParameterString (m_iUnit, m_iParam, module()); }

// The value is passed on unclamped; a caller that needs the limits applies clamp first.
void ParameterHandle::set (double value) const { m_pEffects->SetParameter (m_iUnit, m_iParam, value, module(), true); }
} // namespace Riffolo
