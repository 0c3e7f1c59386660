// The login dialog under Xvfb against the local fake service: typing, submitting, every answer, the
// modal Show and its result.
#include "support/OnlineTestSupport.h"

#include "base/CHVLLauncher.h"
#include "base/CHVLResource.h"
#include "support/GuiHarness.h"
#include "support/ToolkitTestHost.h"
#include "ui/online/LoginDialog.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/CRFModalNativeWindow.h"
#include "ui/toolkit/FontManager.h"

using namespace riffolo::test;

namespace
{
// The dialog must never reach the desktop's own keyring: no session bus, so the file store serves.
const bool noSessionBus = (setenv ("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/riffolo-no-bus", 1), true);

// Runs on the message thread while a modal loop is up: closes every alert box (noting its title) and
// hands the login dialog, once it is modal, to the test's step.
class ModalDriver : private juce::Timer
{
public:
    // Set this before calling Show, which does not return until the dialog is done. It serves one
    // dialog and is then empty, so each further Show needs a new step.
    std::function<void (LoginDialog&)> onDialog;
    juce::StringArray alertTitles;

    ModalDriver() { startTimer (20); }
    ~ModalDriver() override { stopTimer(); }

private:
    void timerCallback() override
    {
        // With nothing modal this is null, both casts fail and the tick does nothing.
        auto* modal = juce::Component::getCurrentlyModalComponent();
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (modal))
        {
            alertTitles.add (alert->getName());
            alert->exitModalState (0);
        }
        else if (auto* window = dynamic_cast<CRFModalNativeWindow*> (modal))
        {
            if (auto* dialog = dynamic_cast<LoginDialog*> (window->getContentComponent()); dialog != nullptr && onDialog)
            {
                // The step is taken out before it runs, because it may itself pump messages, for
                // instance through type(). A timer tick arriving then would otherwise start the
                // same step a second time.
                auto step = std::move (onDialog);
                onDialog = nullptr;
                step (*dialog);
            }
        }
    }
};

// Finds an editor by its component name. An unknown name throws, which fails the test where the
// lookup went wrong.
juce::TextEditor& field (LoginDialog& dialog, const char* name)
{
    for (auto* child : dialog.getChildren())
        if (child->getName() == name)
            return *dynamic_cast<juce::TextEditor*> (child);
    throw std::runtime_error (name);
}

// Buttons are found by the text they show, so a changed caption breaks the lookup.
juce::Button& button (LoginDialog& dialog, const juce::String& text)
{
    for (auto* child : dialog.getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getButtonText() == text)
            return *b;
    throw std::runtime_error (text.toStdString());
}

// Sends one key press per character, so the text takes the same path through the editor as a
// user's typing, including the length limit.
void type (juce::TextEditor& editor, const juce::String& text)
{
    for (auto c : text)
        editor.keyPressed (juce::KeyPress (c, {}, c));
    // JUCE editors report text changes by a posted message; until it has run, the dialog has not
    // updated its OK button.
    RunPendingMessages();
}

class LoginDialogTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        CHVLResource::CreateInstance();
        // JUCE keeps only a pointer to this member, so TearDown must reset the default before the
        // fixture is destroyed.
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        // Stands in for the system launcher: nothing is opened, and the arguments are kept for the
        // tests to inspect. The lambda captures the fixture, so TearDown replaces it with an empty
        // hook.
        CHVLLauncher::SetHookForTests ([this] (const juce::String&, const juce::StringArray& arguments) {
            opened.addArray (arguments);
            return true;
        });
    }
    void TearDown() override
    {
        CHVLLauncher::SetHookForTests ({});
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        FontManager::DeleteInstance();
        CHVLResource::DestroyInstance();
        OnlineTest::TearDown();
    }

    // A dialog in a window of its own, modal as Show makes it.
    struct Shown
    {
        // Entering the modal state here does not block as Show does, so the test body goes on and
        // can type and click by itself.
        Shown()
        {
            window.setContentNonOwned (&dialog, true);
            window.addToDesktop();
            window.setVisible (true);
            window.enterModalState();
        }
        ~Shown() { window.exitModalState (0); }
        bool closed() const { return ! window.isCurrentlyModal(); }

        // The window is declared after the dialog and so destroyed before it; it refers to the
        // dialog as its content without owning it.
        LoginDialog dialog;
        juce::ResizableWindow window { "login", true };
    };

    ToolkitTestHost host;
    CRFLookAndFeel lookAndFeel;
    juce::StringArray opened;
};
} // namespace

TEST_F (LoginDialogTest, OkWaitsForBothFieldsAndFieldsTakeAtMost32Characters)
{
    Shown shown;
    auto& dialog = shown.dialog;
    auto& ok = button (dialog, "OK");
    EXPECT_EQ (dialog.getWidth(), 290);
    EXPECT_EQ (dialog.getHeight(), 240);
    EXPECT_FALSE (ok.isEnabled());

    type (field (dialog, "EditorUserName"), "alice");
    EXPECT_FALSE (ok.isEnabled());
    type (field (dialog, "EditorPassword"), "s");
    EXPECT_TRUE (ok.isEnabled());
    field (dialog, "EditorUserName").clear();
    field (dialog, "EditorUserName").keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
    RunPendingMessages();
    // The handler is called directly, so the dialog looks at the emptied field whether or not
    // clear() and a backspace in an empty editor are reported.
    dialog.textEditorTextChanged (field (dialog, "EditorUserName"));
    EXPECT_FALSE (ok.isEnabled());

    // Return with a field empty sends nothing.
    field (dialog, "EditorPassword").keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    RunPendingMessages();
    // The password still holds "s", so the empty user name alone is what holds the request back.
    EXPECT_EQ (service.server().requests().size(), 0u);

    type (field (dialog, "EditorUserName"), juce::String::repeatedString ("x", 33));
    EXPECT_EQ (field (dialog, "EditorUserName").getText().length(), 32);
    EXPECT_FALSE (shown.closed());
}

TEST_F (LoginDialogTest, EachAnswerOfTheService)
{
    struct Case { const char* password; const char* reply; const char* alert; bool closes; };
    // A null reply leaves the answer to the fake service, which judges the password itself. The
    // two overrides arrive with HTTP status 200, so the dialog has to take the refusal from the
    // status inside the auth element, and each code leads to an alert of its own.
    const Case cases[] = {
        { "wrong", nullptr, "Cannot log in", false },
        { "secret", "<r><auth status=\"403\"/></r>", "Cannot connect to Riffolo NET", false },
        { "secret", "<r><auth status=\"503\"/></r>", "Login failed", false },
        { "secret", nullptr, "", true },
    };
    for (const auto& c : cases)
    {
        if (c.reply != nullptr)
            service.setOverride (FakeRiffoloService::kUser, HttpResponse::text (200, c.reply));
        else
            service.clearOverride (FakeRiffoloService::kUser);

        Shown shown;
        // The window of Shown is no CRFModalNativeWindow, so the driver only closes alerts here
        // and leaves the dialog to the test.
        ModalDriver driver;
        type (field (shown.dialog, "EditorUserName"), "alice");
        type (field (shown.dialog, "EditorPassword"), c.password);
        // The click is posted, not run at once; the dialog handles it while WaitUntil pumps
        // messages.
        button (shown.dialog, "OK").triggerClick();
        ASSERT_TRUE (WaitUntil ([&] { return shown.closed() || ! driver.alertTitles.isEmpty(); }, 10000)) << c.password;

        EXPECT_EQ (driver.alertTitles.joinIntoString ("|"), c.alert);
        EXPECT_EQ (shown.closed(), c.closes);
        EXPECT_EQ (shown.dialog.GetResult(), c.closes ? 0 : 1);
        // The fields stay as typed after a failed attempt.
        EXPECT_EQ (field (shown.dialog, "EditorUserName").getText(), "alice");
        if (! c.closes)
            SaveScreenshot (shown.dialog, juce::String ("LoginDialog-typed"));
    }
    EXPECT_TRUE (user().isValid());
}

TEST_F (LoginDialogTest, ShowReturnsTheOutcomeAndChecksTheAccountAfterwards)
{
    ModalDriver driver;
    // Starts at a value that is no outcome of Show, so a step that never ran cannot pass for one.
    int nested = -1;
    driver.onDialog = [&] (LoginDialog& dialog) {
        SaveScreenshot (dialog, "LoginDialog");
        // Asked for while the first dialog is still up, a second one is refused with 2, and the
        // first goes on until Escape ends it with 1.
        nested = LoginDialog::Show ({});
        dialog.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    };
    EXPECT_EQ (LoginDialog::Show ("https://online.riffolo.invalid/signup"), 1);
    EXPECT_EQ (nested, 2);
    EXPECT_TRUE (opened.contains ("https://online.riffolo.invalid/signup"));
    // The check of the stored account (none) follows the dialog.
    EXPECT_TRUE (service.server().waitForRequests (FakeRiffoloService::kUser, 1, 10000));

    driver.onDialog = [&] (LoginDialog& dialog) {
        type (field (dialog, "EditorUserName"), "alice");
        type (field (dialog, "EditorPassword"), "secret");
        // Return in the password field submits just as OK does.
        field (dialog, "EditorPassword").keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    };
    EXPECT_EQ (LoginDialog::Show ({}), 0);
    EXPECT_TRUE (user().isValid());

    driver.onDialog = [&] (LoginDialog& dialog) {
        // The close shortcut counts as cancelling, with the same result as Escape.
        dialog.keyPressed (juce::KeyPress ('w', juce::ModifierKeys::commandModifier, 'w'));
    };
    EXPECT_EQ (LoginDialog::Show ({}), 1);
    // The flag must be down again once Show has returned.
    EXPECT_FALSE (LoginDialog::m_loginWindowShown);
}
