/*
 * Fills the generic machine with the recording workflow's transition rows, then names three groups
 * of states so that callers can ask about several states with one query.
 */
#include "app/RecordingState.h"

#include <iterator>

namespace Riffolo
{
namespace
{
const char* anyRecordingStates[] = {
    "RecordingRecording",
    "RecordingOnlyGuitarRecording",
    "RecordingWithMetronomeRecording",
    "RecordingWithDrumRecording",
};

// Holds ordinary playback and the preview playback of each recording variant, so a query for
// "AnyPlaying" is true in both.
const char* anyPlayingStates[] = {
    "Playing",
    "RecordingPreviewPlay",
    "RecordingOnlyGuitarPreviewPlay",
    "RecordingWithMetronomePreviewPlay",
    "RecordingWithDrumPreviewPlay",
};

const char* anyCountingStates[] = {
    "RecordingCounting",
};
} // namespace

RecordingState::RecordingState()
{
    // The first row makes "Initial" state 0, the initial state.
    registerStateInfo (sm_aTransitionRows, sm_iNumTransitionRows);

    addStateGroupInfo ("AnyRecording", anyRecordingStates, (int) std::size (anyRecordingStates));
    addStateGroupInfo ("AnyPlaying", anyPlayingStates, (int) std::size (anyPlayingStates));
    addStateGroupInfo ("AnyCounting", anyCountingStates, (int) std::size (anyCountingStates));
}
} // namespace Riffolo
