#pragma once

#include <juce_core/juce_core.h>

// Audio and metadata readers take only regular files: opening a FIFO or a device for reading
// can block for ever, or read something that is not a file at all. Stateless; any thread.
class CRegularFile
{
public:
    // True when the path (links followed) names an existing regular file.
    static bool Is (const juce::File& file);
    static bool Is (const char* utf8Path);

    // A read-only descriptor for a regular file, or -1. The open never waits on a FIFO or a
    // device: it is made without blocking and refused when the descriptor is not a regular file.
    static int OpenForReading (const char* utf8Path);
};
