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

    // Where the folder is made (tests point it elsewhere; empty: the system temporary folder).
    static void SetRootForTests (const juce::File& root);
};
