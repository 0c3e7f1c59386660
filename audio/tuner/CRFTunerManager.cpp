/*
 * Polls the tuner unit on a timer and turns its two raw readings into a note number, a smoothed
 * cent position and listener events. Each tick checks the readings, moves the needle part of the
 * way to its target, then compares note and cents with those of the previous tick to choose what
 * to announce. The previous values are overwritten last, so listeners can be given old and new
 * together.
 */
#include "audio/tuner/CRFTunerManager.h"

#include "effects/framework/AudioEffectX.h"
#include "engine/CRFEffectManager.h"

#include <cmath>

namespace
{
// The tuner unit answers its readings through command 4 of its command channel.
constexpr int kGetDspValue = 4;
constexpr int kNoteIndex = 1;
constexpr int kDeviationIndex = 2;
} // namespace

CRFTunerManager::CRFTunerManager()
    : CRFTunerManager (CRFEffectManager::GetInstance(),
                       CRFEffectManager::GetInstance() != nullptr ? CRFEffectManager::GetInstance()->GetVstInstance (CRFEffectManager::kUnitTuner, -1, -1) : nullptr)
{
}

CRFTunerManager::CRFTunerManager (CRFEffectManager* effectManager, AudioEffectX* tunerUnit)
    : m_pEffectManager (effectManager), m_pTuner (tunerUnit)
{
    m_uuidID = juce::Uuid::null();

    if (m_pEffectManager != nullptr)
        m_pEffectManager->AddListener (this);

    startTimer (kTimerPeriodMs);
}

CRFTunerManager::~CRFTunerManager()
{
    const juce::ScopedLock hold (ObtainCriticalSection());

    if (m_pEffectManager != nullptr)
        m_pEffectManager->RemoveListener (this);

    stopTimer();
}

float CRFTunerManager::ReadValue (int index) const
{
    // These presets stand when there is no unit: note -1 means no pitch, and deviation -0.5 equals
    // the resting -50 cents.
    float value = index == kNoteIndex ? -1.0f : -0.5f;
    if (m_pTuner != nullptr)
        m_pTuner->vendorSpecific (kGetDspValue, index, &value, -1.0f);
    return value;
}

void CRFTunerManager::timerCallback()
{
    const float noteReading = ReadValue (kNoteIndex);
    const float deviation = ReadValue (kDeviationIndex);

    // A reading that is not a finite pitch class counts as no pitch, so one bad value never
    // leaves the needle stuck.
    const bool valid = std::isfinite (noteReading) && noteReading >= 0.0f && noteReading < 12.0f && std::isfinite (deviation);
    // The range check guards the cast, which drops the fraction: 11.7 becomes note 11, and NaN is
    // never converted.
    m_iNote = valid ? static_cast<int> (noteReading) : -1;

    const float target = m_iNote == -1 ? kRestingCent : deviation * 100.0f;

    if (target != m_fPreviousDisplayedCent)
        m_iDirection = target > m_fPreviousDisplayedCent ? 0 : 1;

    // m_fDisplayedCent still equals the previous value here, so a tick covers a tenth of the gap:
    // from -50 toward 10 the step is 6, giving -44, then 5.4, giving -38.6.
    const float step = std::abs (m_fPreviousDisplayedCent - target) * (m_iDirection == 0 ? 0.1f : -0.1f);
    m_fDisplayedCent = juce::jlimit (-50.0f, 50.0f, m_fDisplayedCent + step);

    if (m_iNote != m_iPreviousNote)
    {
        if (m_iPreviousNote == -1)
        {
            m_bDetecting = true;
            CallListeners ([this] (CRFTunerManagerListener& l) { l.OnRFTunerDetectionStarted (this); });
            CallListeners ([this] (CRFTunerManagerListener& l) { l.OnRFTunerNoteChanged (this, m_iNote, m_iPreviousNote); });
            CallListeners ([this] (CRFTunerManagerListener& l) { l.OnRFTunerCentChanged (this, m_fDisplayedCent, m_fPreviousDisplayedCent); });
        }
        else if (m_iNote == -1)
        {
            // Losing the pitch raises no note change; the needle glides back to -50 over the
            // following ticks through the cent event below.
            m_bDetecting = false;
            CallListeners ([this] (CRFTunerManagerListener& l) { l.OnRFTunerDetectionStopped (this); });
        }
        else
        {
            CallListeners ([this] (CRFTunerManagerListener& l) { l.OnRFTunerNoteChanged (this, m_iNote, m_iPreviousNote); });
        }
    }

    if (m_fDisplayedCent != m_fPreviousDisplayedCent)
        CallListeners ([this] (CRFTunerManagerListener& l) { l.OnRFTunerCentChanged (this, m_fDisplayedCent, m_fPreviousDisplayedCent); });

    m_iPreviousNote = m_iNote;
    m_fPreviousDisplayedCent = m_fDisplayedCent;
}
