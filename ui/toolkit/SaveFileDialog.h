#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// The dialog that names a file to save, on the framework's own file browser in the interface's
// look-and-feel. It starts in the proposed file's folder with its name typed, and asks before
// the name of an existing file is taken. Message thread; runs modally.
class SaveFileDialog
{
public:
    // The chosen file, or none when the dialog was cancelled. patterns: "*.rfg" and so on.
    static juce::File Run (const juce::String& title, const juce::File& proposed, const juce::String& patterns);
};
} // namespace Riffolo
