#pragma once

#include <juce_core/juce_core.h>

// How an import loop reports to whoever shows it: a progress window, or a test. Called on the
// import's own thread.
class CRFImportProgress
{
public:
    virtual ~CRFImportProgress() = default;

    virtual bool ShouldStop() = 0;
    virtual void SetProgress (double proportion) = 0;
    virtual void SetStatus (const juce::String& text) = 0;
};
