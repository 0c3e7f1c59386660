#pragma once

#include <juce_core/juce_core.h>

// A long piece of work on a thread of its own, as a progress host sees it.
// Threads: the getters may be called from any thread while the job runs.
class CRFProgressJob
{
public:
    virtual ~CRFProgressJob() = default;

    virtual juce::Thread& GetJobThread() = 0;
    // 0 ... 1.
    virtual double GetJobProgress() const = 0;
    virtual juce::String GetJobStatus() const = 0;
};
