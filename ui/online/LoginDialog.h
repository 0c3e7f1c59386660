#pragma once

#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/CRFTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The modal dialog in which the user logs in to the online service: name, password, OK and Cancel,
// and links to the service's sign-up and forgotten-password pages. Logging in is the online user's
// synchronous update, which blocks the message thread for one request (bounded by its time-outs).
//
// Threads: message thread only.
class LoginDialog : public juce::Component,
                    public juce::TextEditor::Listener,
                    public juce::Button::Listener
{
public:
    static constexpr int kMaxCharacters = 32;

    LoginDialog();
    ~LoginDialog() override;

    void Initialize();

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

    void buttonClicked (juce::Button*) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    // Logs in with the typed name and password; closes the dialog on success and shows an alert for
    // every other answer. Nothing happens while either field is empty.
    void Login();

    // Shows the dialog modally, opening url (when it is a web address) in the browser first. 0 after
    // a successful login, 1 when it was closed otherwise, 2 at once when a login dialog is already up.
    // In every case but 2 a fresh check of the stored account follows.
    static int Show (const juce::String& url);

    int GetResult() const noexcept { return m_iResult; }

    static bool m_loginWindowShown;

private:
    void close();

    int m_iResult = 1;
    std::unique_ptr<CRFTextEditor> m_pPasswordEditor;
    std::unique_ptr<CRFTextEditor> m_pUserNameEditor;
    std::unique_ptr<juce::HyperlinkButton> m_pSignUpLink;
    std::unique_ptr<CRFLabel> m_pDontHaveAccountLabel;
    std::unique_ptr<CRFTextButton> m_pOKButton;
    std::unique_ptr<CRFTextButton> m_pCancelButton;
    std::unique_ptr<CRFLabel> m_pUserNameLabel;
    std::unique_ptr<CRFLabel> m_pPasswordLabel;
    std::unique_ptr<juce::HyperlinkButton> m_pForgotPasswordLink;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoginDialog)
};
