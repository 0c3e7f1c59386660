#pragma once

#include <juce_core/juce_core.h>

class CRFEffectManager;

namespace Riffolo
{
// One parameter of the effect manager's units, named by its unit and parameter index (and, in the
// guitar chain, its module: -1 is the selected module, read at each call). Range, value and text
// are the unit's own; set stores the value through the manager and compares the program.
//
// Threads: message thread (a -1 module reads the current program).
class ParameterHandle
{
public:
    ParameterHandle() = default;
    ParameterHandle (CRFEffectManager& effects, int unit, int param, int module = -1) noexcept
        : m_pEffects (&effects), m_iUnit (unit), m_iParam (param), m_iModule (module)
    {
    }

    CRFEffectManager& effects() const noexcept { return *m_pEffects; }
    int unit() const noexcept { return m_iUnit; }
    int param() const noexcept { return m_iParam; }

    // The module the calls address: for the guitar chain a -1 module is the selected one.
    int module() const;
    // The current model of that module in the guitar chain; -1 for the other units.
    int model() const;

    double minimum() const;
    double maximum() const;
    double interval() const;
    double initial() const;
    // The number of entries of a list parameter.
    int numItems() const;
    // The value pulled into the range: below it the minimum, above it the maximum.
    double clamp (double value) const;

    double value() const;
    juce::String text() const;
    void set (double value) const;

private:
    CRFEffectManager* m_pEffects = nullptr;
    int m_iUnit = 0;
    int m_iParam = 0;
    int m_iModule = -1;
};
} // namespace Riffolo
