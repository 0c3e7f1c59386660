#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// The dialog that picks one existing file to open, on the framework's own file browser in the
// interface's look-and-feel. It starts in the given folder with no name typed; a full path typed
// into the name box opens that file on the first Return (the framework's box only moves to its
// folder). Message thread; runs modally.
class OpenFileDialog
{
public:
    // The chosen file, or none when the dialog was cancelled. patterns: "*.wav;*.mp3" and so on.
    static juce::File Run (const juce::String& title, const juce::File& folder, const juce::String& patterns);

    // The dialog's name box, for tests and for the handling above.
    static juce::TextEditor* FindNameBox (juce::FileBrowserComponent& browser);
};
} // namespace Riffolo
