#pragma once

#include "app/TaskFirer.h"
#include "ui/player/GreyModalFrame.h"
#include "ui/toolkit/CRFTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// The take preview panel over the main pane while the player previews a new take: "Re-Take",
// "Export", "Folder", "Close" and a close box. It decides nothing; each button fires the workflow
// event named by its component id, and the workflow's table decides what follows. The view manager
// keeps one panel for the run and hands it the dispatcher each time it shows or hides it.
// Message thread only.
class PreviewController : public juce::Component, public juce::Button::Listener, public TaskFirer
{
public:
    PreviewController();
    ~PreviewController() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    // The button that fires the event, or null; the close box is "CloseBox".
    juce::Button* findButton (const juce::String& componentId);

private:
    CRFTextButton m_retake { "Re-Take", "Re-Take" };
    CRFTextButton m_export { "Export", "Export" };
    CRFTextButton m_close { "Close", "Close" };
    CRFTextButton m_folder { "Folder", "Folder" };
    CRFTextButton m_closeBox;
    GreyModalFrame m_frame;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreviewController)
};
} // namespace Riffolo
