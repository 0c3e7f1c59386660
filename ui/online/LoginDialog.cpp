/*
 * Builds and runs the modal login box. Show puts a LoginDialog into a window whose constructor
 * holds the modal loop, then reads the result once that loop has ended. Inside the loop, OK and
 * Return lead to Login, which sends the typed name and password and turns the status into either a
 * result of 0 and a closed dialog, or an alert that leaves the dialog open for another try.
 * Cancel, Escape and the close shortcut go straight to close(), so the result stays 1. The static
 * m_loginWindowShown is set for as long as the window exists and turns a second Show away.
 */
#include "ui/online/LoginDialog.h"

#include "ui/toolkit/RFColours.h"
#include "base/CHVLLauncher.h"
#include "base/CHVLResource.h"
#include "online/CRFRiffoloNetAPIParser.h"
#include "online/RiffoloOnlineAPI.h"
#include "ui/toolkit/CRFModalNativeWindow.h"
#include "ui/toolkit/FontManager.h"

bool LoginDialog::m_loginWindowShown = false;

namespace
{
juce::String text (const char* key)
{
    return CHVLResource::Text (key);
}

// A link that opens its address through the application's launcher.
class LauncherLink : public juce::HyperlinkButton
{
public:
    LauncherLink (const juce::String& label, const juce::String& address)
        : juce::HyperlinkButton (label, juce::URL (address))
    {
    }

    // Replaces the base class's own launching of the URL, which is not called from here.
    void clicked() override { CHVLLauncher::OpenURL (getURL()); }
};

void setUpField (CRFTextEditor& field)
{
    // A single-line editor reports Return to its listener instead of inserting a line break;
    // textEditorReturnKeyPressed relies on that to start the login.
    field.setMultiLine (false);
    field.setReturnKeyStartsNewLine (false);
    field.setReadOnly (false);
    field.setScrollbarsShown (true);
    field.setCaretVisible (true);
    field.setPopupMenuEnabled (false);
    // Applies to typing and pasting alike: 40 characters pasted into an empty field leave the
    // first 32.
    field.setInputRestrictions (LoginDialog::kMaxCharacters);
    field.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (Riffolo::SelectedColour));
    field.setColour (juce::TextEditor::highlightColourId, juce::Colour (Riffolo::SelectedColour).withAlpha (0.7f));
}

void setUpLabel (CRFLabel& label, juce::Justification justification)
{
    label.setFont (FontManager::preferences());
    label.setJustificationType (justification);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::textColourId, juce::Colour (Riffolo::TextColour));
}

void setUpLink (juce::HyperlinkButton& link, juce::Justification justification)
{
    // The false keeps the font at its own size; otherwise the text would grow with the link's
    // bounds, and the two links have different heights (16 and 28).
    link.setFont (FontManager::preferences(), false, justification);
    link.setColour (juce::HyperlinkButton::textColourId, juce::Colour (Riffolo::SelectedColour));
}

// Takes resource keys, not finished text, and returns only after the user has dismissed the box.
void showAlert (const char* titleKey, const char* messageKey)
{
    juce::AlertWindow::showMessageBox (juce::AlertWindow::WarningIcon, text (titleKey), text (messageKey),
                                       text ("Common_Action_OK"));
}
} // namespace

// The initialiser list creates every child, because Initialize and the resized() call that setSize
// sets off both dereference them without a null check.
LoginDialog::LoginDialog()
    : m_pPasswordEditor (std::make_unique<CRFTextEditor> ("EditorPassword", (juce::juce_wchar) '*')),
      m_pUserNameEditor (std::make_unique<CRFTextEditor> ("EditorUserName")),
      m_pSignUpLink (std::make_unique<LauncherLink> (text ("Common_Action_UserRegistration"),
                                                     text ("URL_RiffoloOnline_UserRegistrationPage"))),
      m_pDontHaveAccountLabel (std::make_unique<CRFLabel> ("LabelDontHaveAccount",
                                                           text ("Preferences_RiffoloNET_DontHaveRiffoloAccount"))),
      m_pOKButton (std::make_unique<CRFTextButton> (juce::String(), text ("Common_Action_OK"))),
      m_pCancelButton (std::make_unique<CRFTextButton> (juce::String(), text ("Common_Action_Cancel"))),
      m_pUserNameLabel (std::make_unique<CRFLabel> ("LabelUserName", text ("Preferences_RiffoloNET_UserName") + " : ")),
      m_pPasswordLabel (std::make_unique<CRFLabel> ("LabelPassword", text ("Preferences_RiffoloNET_Password") + " : ")),
      m_pForgotPasswordLink (std::make_unique<LauncherLink> (text ("Preferences_RiffoloNET_ForgotYourPasswordLink"),
                                                             text ("URL_RiffoloOnline_ForgotPassword")))
{
    setName ("RFLoginPane");
    Initialize();
    setSize (290, 240);
}

LoginDialog::~LoginDialog() = default;

void LoginDialog::Initialize()
{
    for (auto* field : { m_pUserNameEditor.get(), m_pPasswordEditor.get() })
    {
        setUpField (*field);
        field->addListener (this);
    }
    m_pUserNameEditor->setExplicitFocusOrder (1);
    m_pPasswordEditor->setExplicitFocusOrder (2);

    setUpLabel (*m_pDontHaveAccountLabel, juce::Justification::centredLeft);
    setUpLabel (*m_pUserNameLabel, juce::Justification::centredRight);
    setUpLabel (*m_pPasswordLabel, juce::Justification::centredRight);
    setUpLink (*m_pSignUpLink, juce::Justification::centredLeft);
    setUpLink (*m_pForgotPasswordLink, juce::Justification::centredRight);

    m_pCancelButton->setExplicitFocusOrder (3);
    m_pOKButton->setExplicitFocusOrder (4);
    for (auto* button : { m_pOKButton.get(), m_pCancelButton.get() })
    {
        button->setWantsKeyboardFocus (false);
        button->addListener (this);
    }
    // Both fields start empty, and textEditorTextChanged runs only on an edit, so the matching
    // disabled state has to be set here.
    m_pOKButton->setEnabled (false);

    // The parent only refers to its children; the unique_ptr members keep ownership. The list's
    // type is spelled out because the pointers are of different classes.
    for (juce::Component* child : std::initializer_list<juce::Component*> {
             m_pPasswordEditor.get(), m_pUserNameEditor.get(), m_pSignUpLink.get(), m_pDontHaveAccountLabel.get(),
             m_pOKButton.get(), m_pCancelButton.get(), m_pUserNameLabel.get(), m_pPasswordLabel.get(),
             m_pForgotPasswordLink.get() })
        addAndMakeVisible (child);
}

void LoginDialog::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (juce::Colour (Riffolo::BackgroundColour));

    // Three one-pixel frames, each one pixel further in, and with the same shades a three-pixel
    // rule at y 164 to 166, which parts the login fields from the sign-up area below.
    const juce::uint32 shades[] = { Riffolo::FrameOuterColour, Riffolo::FrameMiddleColour, Riffolo::FrameInnerColour };
    for (int i = 0; i < 3; ++i)
    {
        g.setColour (juce::Colour (shades[i]));
        g.drawRect (i, i, w - 2 * i, h - 2 * i, 1);
        g.fillRect (22, 164 + i, w - 44, 1);
    }
}

void LoginDialog::resized()
{
    const int w = getWidth();
    m_pUserNameEditor->setBounds (w - 156, 24, 136, 24);
    m_pPasswordEditor->setBounds (w - 156, 61, 136, 24);
    // At the width of 290 the label runs from x -34 to 126 and the field starts at 134. The
    // label's text is right-justified, so it ends beside the field and the part beyond the left
    // edge stays empty.
    m_pUserNameLabel->setBounds (w - 324, 29, 160, 16);
    m_pPasswordLabel->setBounds (w - 324, 66, 160, 16);
    m_pForgotPasswordLink->setBounds (26, 96, 244, 16);
    m_pCancelButton->setBounds (w - 194, 125, 85, 26);
    m_pOKButton->setBounds (w - 103, 125, 85, 26);
    m_pDontHaveAccountLabel->setBounds (16, 179, 376, 24);
    m_pSignUpLink->setBounds (19, 197, 224, 28);
}

bool LoginDialog::keyPressed (const juce::KeyPress& key)
{
    // The command modifier is Cmd on macOS and Ctrl elsewhere. Both letter cases are tested
    // because the key code may arrive as either.
    const bool commandW = key.getModifiers().isCommandDown() && (key.getKeyCode() == 'w' || key.getKeyCode() == 'W');
    if (key == juce::KeyPress::escapeKey || commandW)
    {
        close();
        return true;
    }
    return false;
}

void LoginDialog::close()
{
    // Ends the modal loop that Show is waiting in. The 0 passed here is not the login result; Show
    // takes that from m_iResult.
    if (auto* window = getTopLevelComponent())
        window->exitModalState (0);
}

void LoginDialog::buttonClicked (juce::Button* button)
{
    if (button == m_pOKButton.get())
        Login();
    else if (button == m_pCancelButton.get())
        close();
}

void LoginDialog::textEditorTextChanged (juce::TextEditor&)
{
    m_pOKButton->setEnabled (m_pUserNameEditor->getText().isNotEmpty() && m_pPasswordEditor->getText().isNotEmpty());
}

void LoginDialog::textEditorReturnKeyPressed (juce::TextEditor&) { Login(); }

// A focused editor handles Escape itself and reports it here, so keyPressed alone would not close
// the dialog while the user is typing.
void LoginDialog::textEditorEscapeKeyPressed (juce::TextEditor&) { close(); }

void LoginDialog::Login()
{
    const auto userName = m_pUserNameEditor->getText();
    const auto password = m_pPasswordEditor->getText();
    // Return in a field gets here even while the OK button is disabled, so the button's condition
    // is checked again.
    if (userName.isEmpty() || password.isEmpty())
        return;

    auto* api = Riffolo::RiffoloOnlineAPI::get();
    // Without an API object the login counts as unanswered and ends in the connection alert.
    const int status = api != nullptr ? api->getUser()->update (userName, password)
                                      : CRFRiffoloNetAPIParser::kStatusNoAnswer;
    // Set before the answer is looked at, so that the accepted case alone yields 0.
    m_iResult = 1;

    switch (status)
    {
        case CRFRiffoloNetAPIParser::kStatusAccepted:
            m_iResult = 0;
            close();
            break;
        case CRFRiffoloNetAPIParser::kStatusRefused:
            showAlert ("AlertDialogWindow_CannotLogin_Title", "AlertDialogWindow_CannotLogin_Message");
            break;
        case CRFRiffoloNetAPIParser::kStatusNoAnswer:
            showAlert ("AlertDialogWindow_RiffoloNETConnectionProblem_Title", "AlertDialogWindow_RiffoloNETConnectionProblem_Message");
            break;
        default:
            showAlert ("AlertDialogWindow_LoginFailed_Title", "AlertDialogWindow_LoginFailed_Message");
            break;
    }
}

int LoginDialog::Show (const juce::String& url)
{
    if (m_loginWindowShown)
        return 2;

    // Set before the window is made, since the modal loop goes on delivering messages and one of
    // them may call Show again; that call then returns 2.
    m_loginWindowShown = true;
    const juce::MessageManagerLock lock;

    auto* dialog = new LoginDialog();
    // The window owns the dialog and runs its modal loop inside its constructor.
    auto window = std::make_unique<CRFModalNativeWindow> (dialog, text ("Login_Window_Title"), url);
    // Must be read before window.reset(), which deletes the dialog along with the window.
    const int result = dialog->GetResult();

    if (auto* api = Riffolo::RiffoloOnlineAPI::get())
        api->getUser()->updateAsynchronously();

    window.reset();
    m_loginWindowShown = false;
    return result;
}
