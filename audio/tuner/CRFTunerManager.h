#pragma once

#include "audio/tuner/CRFTunerManagerListener.h"
#include "base/CHVLListenerOwner.h"
#include "base/CHVLSingleton.h"
#include "engine/CRFEffectListener.h"

#include <juce_events/juce_events.h>

class AudioEffectX;

// Turns the tuner unit's raw readings into a calm needle: every 20 ms it reads the detected note and
// its deviation, moves the displayed cents a tenth of the way toward the measured value and tells
// its listeners when detection starts or stops, the note changes or the needle moves.
// Threads: everything on the message thread; the unit's two readings are written by the audio
// thread as single 32-bit words and read here without a lock.
class CRFTunerManager : public CHVLSingleton<CRFTunerManager>,
                        public CHVLListenerOwner<CRFTunerManagerListener>,
                        public CRFEffectListener,
                        private juce::Timer
{
public:
    static constexpr int kTimerPeriodMs = 20;
    static constexpr float kRestingCent = -50.0f;

    // Reads the given unit and joins the effect manager's listeners (either may be null).
    CRFTunerManager (CRFEffectManager* effectManager, AudioEffectX* tunerUnit);
    ~CRFTunerManager() override;

    juce::CriticalSection& ObtainCriticalSection() override { return CHVLSingleton<CRFTunerManager>::sm_mCritical; }

    // One poll; the timer calls it every 20 ms.
    void timerCallback() override;

    bool IsDetecting() const noexcept { return m_bDetecting; }
    int GetNote() const noexcept { return m_iNote; }
    float GetDisplayedCent() const noexcept { return m_fDisplayedCent; }

    void OnRFEffectModulePassed (CRFEffectManager*, int) override {}
    void OnRFEffectModuleBypassed (CRFEffectManager*, int) override {}
    void OnRFEffectSelectedModuleChanged (CRFEffectManager*, int, int) override {}

private:
    friend class CHVLSingleton<CRFTunerManager>;
    // The application's instance: the effect manager singleton and its tuner unit.
    CRFTunerManager();

    float ReadValue (int index) const;

    CRFEffectManager* m_pEffectManager;
    AudioEffectX* m_pTuner;
    int m_iNote = -1;
    int m_iPreviousNote = -1;
    float m_fDisplayedCent = kRestingCent;
    float m_fPreviousDisplayedCent = kRestingCent;
    int m_iDirection = 0;
    bool m_bDetecting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFTunerManager)
};
