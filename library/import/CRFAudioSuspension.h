#pragma once

#include <atomic>

// Keeps the audio processor silent while it lives: long imports and rips hold one. Holders are
// counted, so processing resumes only when the last one goes; the main window's periodic
// re-enabling asks IsAnyHeld() first.
//
// Threads: constructed and destroyed on the message thread; IsAnyHeld from any thread.
class CRFAudioSuspension
{
public:
    CRFAudioSuspension();
    ~CRFAudioSuspension();

    static bool IsAnyHeld() noexcept;

private:
    static std::atomic<int> sm_nHolders;

    CRFAudioSuspension (const CRFAudioSuspension&) = delete;
    CRFAudioSuspension& operator= (const CRFAudioSuspension&) = delete;
};
