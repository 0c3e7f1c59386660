/*
 * Answers the extended queries with "not supported" (false or 0) until a unit overrides them, and
 * forwards events to the host callback.
 */
#include "effects/framework/AudioEffectX.h"

AudioEffectX::AudioEffectX (audioMasterCallback audioMaster, int numPrograms, int numParams)
    : AudioEffect (audioMaster, numPrograms, numParams)
{
}

AudioEffectX::~AudioEffectX() = default;

bool AudioEffectX::getEffectName (char*)
{
    return false;
}

bool AudioEffectX::getProductString (char*)
{
    return false;
}

int AudioEffectX::getVendorVersion()
{
    return 0;
}

long long AudioEffectX::vendorSpecific (int, long long, void*, float)
{
    return 0;
}

bool AudioEffectX::sendEventsToHost (AEffectEvents* events)
{
    const audioMasterCallback host = getAudioMaster();
    if (host == nullptr || events == nullptr)
        return false;
    // Runs synchronously on the caller's thread; true means the callback was called, as its result
    // is dropped.
    host (getAeffect(), kHostOpcodeProcessEvents, 0, 0, events, 0.0f);
    return true;
}
