#pragma once

#include <juce_core/juce_core.h>

// The application's private folders, each owned by the user and open to nobody else (mode 0700):
// - the temporary folder, one per user under the system temporary folder, for intermediate files;
//   emptying it never touches anything outside it;
// - the capture folder, one per profile in the profile's data folder, for the raw takes being
//   recorded and those a failed conversion left behind, so that one profile never meets the
//   takes of another.
// Any thread.
class CRFTemporaryFolder
{
public:
    // The temporary folder, created when missing; a non-existent file when none could be made.
    static juce::File Get();

    // Deletes everything inside the temporary folder, the folder itself staying.
    static void Empty();

    // The capture folder of the current profile, created when missing; a non-existent file when
    // none could be made.
    static juce::File GetCaptures();

    // Captures a failed conversion left behind ("take*.pcm") in the capture folder, by name, to be
    // named to the user; each is marked as named. One that was named before and is older than
    // kKeptCaptureDays is deleted instead. Message thread, while no take is being recorded.
    static constexpr int kKeptCaptureDays = 30;
    static juce::Array<juce::File> TakeLeftoverCaptures (juce::Time now);

    // Where both folders are made (tests point them elsewhere; empty: the system temporary folder
    // and the profile's data folder).
    static void SetRootForTests (const juce::File& root);
};
