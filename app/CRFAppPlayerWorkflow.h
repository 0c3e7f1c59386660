#pragma once

#include "audio/player/CRFAudioPlayerWorkflow.h"

namespace Riffolo
{
class TaskDispatcher;
}

// The song player's workflow events ("PlayerReachEOF") handed to the application's task
// dispatcher, the one the view manager drives the recording workflow with. Message thread only.
class CRFAppPlayerWorkflow final : public CRFAudioPlayerWorkflow
{
public:
    void SetDispatcher (Riffolo::TaskDispatcher* dispatcher) noexcept { m_pDispatcher = dispatcher; }

    void pushNotifyStateUpdated (const juce::String& event) override;

private:
    Riffolo::TaskDispatcher* m_pDispatcher = nullptr;
};
