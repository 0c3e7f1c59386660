#pragma once

#include "app/ActionHost.h"

namespace Riffolo
{
// The recording workflow's actions reach the player, the drum player, the metronome, the overlay
// views and the file commands through the commands' host; a stand-in host derives from it.
using RecordingWorkflowHost = ActionHost;
} // namespace Riffolo
