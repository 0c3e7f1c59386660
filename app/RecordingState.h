#pragma once

#include "app/GenericStateMachine.h"

namespace Riffolo
{
// The recording workflow's vocabulary and transition table: 27 states (those beginning with an
// underscore are transient), 26 events and the groups "AnyRecording", "AnyPlaying", "AnyCounting".
// Actions are supplied by a subclass. Message thread only.
class RecordingState : public GenericStateMachine
{
public:
    RecordingState();
    ~RecordingState() override = default;

    static const RegisterInfo sm_aTransitionRows[];
    static const int sm_iNumTransitionRows;
};
} // namespace Riffolo
