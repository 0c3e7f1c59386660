#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A real modal dialog window with the system's title bar (the login dialog). Its constructor runs
// the modal loop and returns when it has ended; the caller then deletes it. Escape and Ctrl+W end
// the loop with 0; other keys go to the application's key handler and are reported unconsumed.
// Menu commands reach the application's command target while it is up. The panes hidden for it come
// back when it is deleted.
//
// Threads: message thread only.
class CRFModalNativeWindow : public juce::DialogWindow, public juce::ApplicationCommandTarget
{
public:
    // The URL is opened in the browser only when it is a well-formed http or https address.
    CRFModalNativeWindow (juce::Component* content, const juce::String& title, const juce::String& url);
    ~CRFModalNativeWindow() override;

    void closeButtonPressed() override;
    bool keyPressed (const juce::KeyPress&) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>&) override;
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override;
    bool perform (const InvocationInfo&) override;

    // Whether a text may be opened as a web address: well formed, http or https.
    static bool IsOpenableURL (const juce::String& url);

private:
    juce::Component* m_pContent = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFModalNativeWindow)
};
