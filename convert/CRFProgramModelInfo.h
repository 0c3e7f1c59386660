#pragma once

#include <juce_core/juce_core.h>

// The effect manager's names, versions and parameter counts that program migration and the
// legacy import write into programs. A model beyond a module's last model is clamped to it.
class CRFProgramModelInfo
{
public:
    virtual ~CRFProgramModelInfo() = default;

    virtual juce::String GetModuleFullName (int module) = 0;
    virtual juce::String GetModelFullName (int module, int model) = 0;
    virtual int GetVersion (int chain, int module, int model) = 0;
    virtual int GetNumUserParams (int chain, int module, int model) = 0;
    virtual int GetNumVstParams (int module, int model) = 0;

    // The effect manager's tables and, when the manager exists, its units.
    static CRFProgramModelInfo& GetDefault();
    // Replaces the default (tests, tools); null restores it.
    static void SetCurrent (CRFProgramModelInfo* info);
    static CRFProgramModelInfo& GetCurrent();
};
