#include "ui/toolkit/FileDialogBox.h"

#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/RFColours.h"

namespace Riffolo
{
FileDialogBox::FileDialogBox (const juce::String& title, juce::FileBrowserComponent& browser, bool warnAboutOverwriting)
    : juce::FileChooserDialogBox (title, {}, browser, warnAboutOverwriting, juce::Colour (BackgroundColour))
{
    // The "file:" label beside the name box takes the framework's black otherwise.
    for (auto* child : browser.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            label->setColour (juce::Label::textColourId, juce::Colour (TextColour));
}

void FileDialogBox::paintOverChildren (juce::Graphics& g)
{
    CRFLookAndFeel::DrawMenuFrame (g, getWidth(), getHeight());
}
} // namespace Riffolo
