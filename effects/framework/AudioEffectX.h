#pragma once

#include "effects/framework/AudioEffect.h"

// The extended effect interface: names, version, latency, the vendor command channel and
// events sent to the host. The effect manager holds every unit as an AudioEffectX.
class AudioEffectX : public AudioEffect
{
public:
    static constexpr int kEffectNameSize = 32;
    static constexpr int kProductStringSize = 64;

    AudioEffectX (audioMasterCallback audioMaster, int numPrograms, int numParams);
    ~AudioEffectX() override;

    void setInitialDelay (int frames) noexcept { getAeffect()->initialDelay = frames; }
    int getInitialDelay() noexcept { return getAeffect()->initialDelay; }

    virtual bool getEffectName (char* name);
    virtual bool getProductString (char* text);
    virtual int getVendorVersion();
    // The host's command channel; returns 0 for a command the unit does not know.
    virtual long long vendorSpecific (int command, long long index, void* ptr, float opt);

    // Hands events to the host callback (opcode kHostOpcodeProcessEvents); false without a host.
    bool sendEventsToHost (AEffectEvents* events);
};
