#pragma once

#include "base/CHVLListenerOwner.h"
#include "base/CHVLSingleton.h"

// Listeners of the Riv Eza manager; it raises no events yet.
class RivEzaManagerListener
{
public:
    virtual ~RivEzaManagerListener() = default;
};

// Holds the place of the Riv Eza manager from start-up to shut-down; it does nothing yet.
// Message thread.
class RivEzaManager : public CHVLSingleton<RivEzaManager>, public CHVLListenerOwner<RivEzaManagerListener>
{
public:
    juce::CriticalSection& ObtainCriticalSection() override { return sm_mCritical; }

private:
    friend class CHVLSingleton<RivEzaManager>;
    RivEzaManager() = default;
    ~RivEzaManager() override = default;
};
