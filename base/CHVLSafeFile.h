#pragma once

#include <juce_core/juce_core.h>

// Writes a file the user would miss: into a temporary file in the same folder, flushed to disk,
// then renamed over the target, so an interrupted or failed write leaves the old file whole.
class CHVLSafeFile
{
public:
    // The file is created readable and writable by its owner only (mode 0600). False when the
    // target was not replaced.
    static bool WriteOwnerOnly (const juce::File& target, const void* data, size_t numBytes);
};
