/*
 * Runs a save-mode file browser inside a modal box and returns the browser's first file, or an
 * empty File when the box reports false.
 */
#include "ui/toolkit/SaveFileDialog.h"

#include "ui/toolkit/FileDialogBox.h"

namespace Riffolo
{
juce::File SaveFileDialog::Run (const juce::String& title, const juce::File& proposed, const juce::String& patterns)
{
    // The browser keeps a pointer to this filter, so the filter is declared first and outlives it.
    juce::WildcardFileFilter filter (FileDialogBox::PatternsOrAll (patterns), "*", {});
    juce::FileBrowserComponent browser (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                                        proposed, &filter, nullptr);
    FileDialogBox box (title, browser, true);
    if (! box.show())
        return {};
    return browser.getSelectedFile (0);
}
} // namespace Riffolo
