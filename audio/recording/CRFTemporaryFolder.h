#pragma once

#include <juce_core/juce_core.h>

// The application's private temporary folder: a folder of its own under the system temporary
// folder, owned by the user and open to nobody else (mode 0700). Captures and intermediate files
// live here; emptying it never touches anything outside it. Any thread.
class CRFTemporaryFolder
{
public:
    // The folder, created when missing; a non-existent file when none could be made.
    static juce::File Get();

    // Deletes everything inside the folder, the folder itself staying.
    static void Empty();

    // Captures a failed conversion left behind ("take*.pcm"), by name, to be named to the user;
    // each is marked as named. One that was named before and is older than kKeptCaptureDays is
    // deleted instead. Message thread, while no take is being recorded.
    static constexpr int kKeptCaptureDays = 30;
    static juce::Array<juce::File> TakeLeftoverCaptures (juce::Time now);

    // Where the folder is made (tests point it elsewhere; empty: the system temporary folder).
    static void SetRootForTests (const juce::File& root);
};
