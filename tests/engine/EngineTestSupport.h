#pragma once

#include "engine/CRFEffectManager.h"

#include <vector>

// Reaches the effect manager's program and chain slots so tests can place probe units.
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

    // Nothing connected, pickup simulator off: the chain passes the guitar through.
    static void disconnectAll (CRFEffectManager& m)
    {
        const juce::ScopedLock hold (m.m_mEffectCritical);
        for (auto& module : m.CurrentProgram().modules)
            module.connected = false;
        m.m_cPickupSettings.bypass = true;
    }
};

// A unit that records the first sample of each channel it receives and marks its output: mono
// units add `tag` to the left channel, stereo units add `tag` left and 2 x `tag` right.
class ProbeUnit : public AudioEffectX
{
public:
    ProbeUnit (float tagValue, bool isStereo) : AudioEffectX (nullptr, 1, 0), tag (tagValue), stereo (isStereo) {}

    void processReplacing (float** in, float** out, int n) override
    {
        seenLeft = n > 0 ? in[0][0] : 0.0f;
        seenRight = n > 0 ? in[1][0] : 0.0f;
        seenSide = stereo && n > 0 ? in[2][0] : 0.0f;
        ++calls;
        order = ++sm_iClock;
        for (int i = 0; i < n; ++i)
        {
            out[0][i] = in[0][i] + tag;
            if (stereo)
                out[1][i] = in[1][i] + 2.0f * tag;
        }
    }

    float tag;
    bool stereo;
    float seenLeft = 0.0f, seenRight = 0.0f, seenSide = 0.0f;
    int calls = 0;
    int order = 0;
    inline static int sm_iClock = 0;
};
