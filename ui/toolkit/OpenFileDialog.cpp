/*
 * Runs the framework's file browser in a modal box and returns the picked file, or an empty one on
 * cancel. Run wraps the name box's Return handler so that a typed path can end the dialog
 * directly.
 */
#include "ui/toolkit/OpenFileDialog.h"

#include "ui/toolkit/FileDialogBox.h"

namespace Riffolo
{
juce::TextEditor* OpenFileDialog::FindNameBox (juce::FileBrowserComponent& browser)
{
    // The browser's only text box of its own is the name box.
    for (auto* child : browser.getChildren())
        if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
            return editor;
    return nullptr;
}

juce::File OpenFileDialog::Run (const juce::String& title, const juce::File& folder, const juce::String& patterns)
{
    juce::WildcardFileFilter filter (FileDialogBox::PatternsOrAll (patterns), "*", {});
    juce::FileBrowserComponent browser (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                        folder, &filter, nullptr);
    FileDialogBox box (title, browser, false);

    juce::File typed;
    if (auto* name = FindNameBox (browser))
    {
        auto frameworkReturn = name->onReturnKey;
        name->onReturnKey = [name, frameworkReturn, &browser, &box, &typed] {
            const auto text = name->getText().trim();
            // An absolute path replaces the root here, while "sub/a.wav" resolves under it. A bare
            // "a.wav" has no separator and goes to the framework's handler.
            const auto file = browser.getRoot().getChildFile (text);
            if (text.containsChar (juce::File::getSeparatorChar()) && file.existsAsFile() && browser.isFileSuitable (file))
            {
                typed = file;
                box.exitModalState (1);
                return;
            }
            if (frameworkReturn)
                frameworkReturn();
        };
    }

    if (! box.show())
        return {};
    // A typed path wins, since the browser's own selection need not have followed it.
    return typed != juce::File() ? typed : browser.getSelectedFile (0);
}
} // namespace Riffolo
