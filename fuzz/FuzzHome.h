#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

// A private home for the process under $TMPDIR (its application data folder, music folder and
// keyring-less account file live there) with the source tree's bundle; made on the first call,
// emptied by none. Returns the home.
juce::File FuzzHome (const char* name);


// Writes the input to file, replacing what was there.
void FuzzWrite (const juce::File& file, const uint8_t* data, size_t size);
