#pragma once

#include "audio/converter/CRFProgressJob.h"

// Runs a job behind whatever shows its progress: the views use a modal progress window with a
// cancel button; a console program or a test runs it without one.
// Threads: RunJob on the controlling thread (the message thread for a window).
class CRFProgressHost
{
public:
    virtual ~CRFProgressHost() = default;

    // Starts the job's thread at the priority given and returns once it has ended: true when it
    // ended by itself, false when it was cancelled (the host asked the thread to exit and waited up
    // to cancelTimeoutMs for it).
    virtual bool RunJob (CRFProgressJob& job, int priority, const juce::String& cancelText, int cancelTimeoutMs) = 0;

    // The classic 0 ... 10 priority scale (5 the default) on JUCE's priorities.
    static juce::Thread::Priority PriorityFromLevel (int level) noexcept
    {
        if (level > 8)
            return juce::Thread::Priority::highest;
        if (level > 5)
            return juce::Thread::Priority::high;
        if (level == 5)
            return juce::Thread::Priority::normal;
        return level > 2 ? juce::Thread::Priority::low : juce::Thread::Priority::background;
    }
};
