#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// The framework's file dialog box in the interface's look: the title over the list, the frame of
// the menus and alerts round it, and the browser's own label in the interface's text colour. The
// open and save dialogs are built on it. Message thread; runs modally through show().
class FileDialogBox : public juce::FileChooserDialogBox
{
public:
    FileDialogBox (const juce::String& title, juce::FileBrowserComponent& browser, bool warnAboutOverwriting);

    void paintOverChildren (juce::Graphics&) override;

    // Patterns "*.wav;*.mp3" and so on; every file when empty.
    static juce::String PatternsOrAll (const juce::String& patterns) { return patterns.isEmpty() ? juce::String ("*") : patterns; }
};
} // namespace Riffolo
