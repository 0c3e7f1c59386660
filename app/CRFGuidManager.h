#pragma once

#include "base/CHVLSingleton.h"

#include <juce_core/juce_core.h>

// Issues the identifiers of library nodes, searches, markers and uploads: random 128-bit values
// written as 32 lower-case hexadecimal digits, never the same one twice in a row.
// Threads: any; the comparison with the last identifier and its update are one step under the
// class lock.
class CRFGuidManager : public CHVLSingleton<CRFGuidManager>
{
public:
    juce::Uuid GenerateNewID();

private:
    friend class CHVLSingleton<CRFGuidManager>;
    CRFGuidManager() = default;
    ~CRFGuidManager() override = default;

    juce::Uuid m_uLastID;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFGuidManager)
};
