#pragma once

#include "base/CHVLSingleton.h"

#include <juce_events/juce_events.h>

// Deletes thread objects that cannot delete themselves, once they have stopped: every 500 ms the
// timer deletes the handed-over threads that no longer run.
// Threads: AddDeadThread from any thread (usually the ending thread itself); the timer, construction
// and destruction on the message thread. The list is guarded by the class lock.
class CRFTaskManager : public CHVLSingleton<CRFTaskManager>, private juce::Timer
{
public:
    static constexpr int kIntervalMs = 500;

    // Takes ownership of a thread that is about to end (or has ended); never null, handed over once.
    void AddDeadThread (juce::Thread* thread);
    // Deletes every listed thread that is not running; running ones stay for a later tick.
    void DeleteDeadThreads();
    int GetNumPendingThreads();

private:
    friend class CHVLSingleton<CRFTaskManager>;
    CRFTaskManager();
    ~CRFTaskManager() override;

    void timerCallback() override { DeleteDeadThreads(); }

    juce::OwnedArray<juce::Thread> m_apThreads;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFTaskManager)
};
