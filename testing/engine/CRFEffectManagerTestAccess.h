#pragma once

#include "engine/CRFEffectManager.h"

// Reaches the effect manager's program and chain slots: tests place probe units in the chain, the
// harnesses disconnect it.
struct CRFEffectManagerTestAccess
{
    static CRFGuitarProgram& program (CRFEffectManager& m) { return m.CurrentProgram(); }
    static CRFPickupSettings& pickup (CRFEffectManager& m) { return m.m_cPickupSettings; }
    static int pendingApply (CRFEffectManager& m) { return m.m_iPendingApply.load(); }
    static bool connected (CRFEffectManager& m, int module) { return m.m_abConnected[(size_t) module].load(); }
    static juce::CriticalSection& lock (CRFEffectManager& m) { return m.m_mEffectCritical; }
    static AudioEffectX* active (CRFEffectManager& m, int module) { return m.m_apActiveUnit[(size_t) module].load(); }

    // The unit becomes the module's instance at the next apply.
    static void place (CRFEffectManager& m, int module, AudioEffectX* unit)
    {
        const juce::ScopedLock hold (m.m_mEffectCritical);
        m.m_apStandbyUnit[(size_t) module] = unit;
        m.m_abPendingSwitch[(size_t) module] = true;
    }

    // Every module connected, the pickup simulator as it was: the whole chain runs from the next apply.
    static void connectAll (CRFEffectManager& m)
    {
        const juce::ScopedLock hold (m.m_mEffectCritical);
        for (auto& module : m.CurrentProgram().modules)
            module.connected = true;
    }

    // Nothing connected, pickup simulator off: the chain passes the guitar through.
    static void disconnectAll (CRFEffectManager& m)
    {
        const juce::ScopedLock hold (m.m_mEffectCritical);
        for (auto& module : m.CurrentProgram().modules)
            module.connected = false;
        m.m_cPickupSettings.bypass = true;
    }
};
