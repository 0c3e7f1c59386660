// The open-file dialog as a user meets it: where it starts, its dark list, and a typed full path.
#include "ToolkitTestSupport.h"
#include "support/GuiHarness.h"
#include "support/TempFolder.h"

#include "app/RFCommon.h"
#include "ui/toolkit/OpenFileDialog.h"
#include "ui/toolkit/SaveFileDialog.h"

#include <gtest/gtest.h>

using LookAndFeelTest = riffolo::test::LookAndFeelFixture;

namespace
{
juce::FileBrowserComponent* openBrowser()
{
    auto* box = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
    if (box == nullptr)
        return nullptr;
    juce::FileBrowserComponent* browser = nullptr;
    std::function<void (juce::Component&)> find = [&] (juce::Component& c) {
        for (auto* child : c.getChildren())
        {
            if (auto* b = dynamic_cast<juce::FileBrowserComponent*> (child))
                browser = b;
            else
                find (*child);
        }
    };
    find (*box);
    return browser;
}

// Cancels a dialog still open some time after the Return; stopped with its owner, so a dialog
// that closed on time leaves nothing pending.
struct CancelLater : juce::Timer
{
    void timerCallback() override
    {
        stopTimer();
        if (auto* box = juce::Component::getCurrentlyModalComponent())
            box->exitModalState (0);
    }
};

// What the dialog showed when it opened, and what a full path and one Return gave.
struct Visit
{
    juce::File root;
    juce::String typedAtStart;
    juce::Colour listBackground;
    CancelLater cancel;
};

void typeAndReturn (Visit& visit, const juce::String& text, int attempts = 100)
{
    auto* browser = openBrowser();
    if (browser == nullptr)
    {
        if (attempts > 0)
            juce::Timer::callAfterDelay (20, [&visit, text, attempts] { typeAndReturn (visit, text, attempts - 1); });
        return;
    }
    visit.root = browser->getRoot();
    auto* name = Riffolo::OpenFileDialog::FindNameBox (*browser);
    visit.typedAtStart = name != nullptr ? name->getText() : "(no name box)";
    if (auto* list = dynamic_cast<juce::Component*> (browser->getDisplayComponent()))
        visit.listBackground = list->findColour (juce::ListBox::backgroundColourId);
    if (name != nullptr)
    {
        name->setText (text);
        name->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    }
    // One Return is all a user should need: a dialog still open afterwards is cancelled.
    visit.cancel.startTimer (500);
}
} // namespace

TEST_F (LookAndFeelTest, OpenFileDialogStartsEmptyInItsFolderAndATypedPathOpensOnTheFirstReturn)
{
    riffolo::test::TempFolder folder;
    const auto elsewhere = folder / "Elsewhere";
    ASSERT_TRUE (elsewhere.createDirectory());
    const auto take = elsewhere.getChildFile ("Take.wav");
    ASSERT_TRUE (take.replaceWithText ("RIFF"));
    (folder / "Song.wav").replaceWithText ("RIFF");

    Visit visit;
    juce::MessageManager::callAsync ([&visit, take] { typeAndReturn (visit, take.getFullPathName()); });
    const auto chosen = Riffolo::OpenFileDialog::Run ("Open", folder.get(), "*.wav");

    EXPECT_EQ (visit.root, folder.get());
    EXPECT_EQ (visit.typedAtStart, juce::String());
    EXPECT_EQ (chosen, take);
    // The list is drawn in the interface's dark colours, not the framework's white.
    EXPECT_LT (visit.listBackground.getBrightness(), 0.5f) << visit.listBackground.toDisplayString (true);
}

namespace
{
// What a user saw of an open dialog, photographed once its list had filled; then it is cancelled.
struct Look
{
    juce::String title;
    juce::Colour pathText, fileLabelText;
    juce::Rectangle<int> bounds, screen;
    juce::String typedAtStart;
};

void photographWhenFilled (Look& look, const juce::String& name, int expectedRows, int attempts = 200)
{
    auto* browser = openBrowser();
    auto* list = browser != nullptr ? dynamic_cast<juce::ListBox*> (browser->getDisplayComponent()) : nullptr;
    auto* box = juce::Component::getCurrentlyModalComponent();
    if (list == nullptr || list->getModel()->getNumRows() < expectedRows)
    {
        if (attempts > 0)
            juce::Timer::callAfterDelay (20, [&look, name, expectedRows, attempts] {
                photographWhenFilled (look, name, expectedRows, attempts - 1);
            });
        else if (box != nullptr)
            box->exitModalState (0);
        return;
    }
    look.title = box->getName();
    look.bounds = box->getScreenBounds();
    look.screen = juce::Desktop::getInstance().getDisplays().getDisplayForRect (look.bounds)->userArea;
    for (auto* child : browser->getChildren())
    {
        if (auto* path = dynamic_cast<juce::ComboBox*> (child))
            look.pathText = path->findColour (juce::ComboBox::textColourId);
        if (auto* label = dynamic_cast<juce::Label*> (child))
            look.fileLabelText = label->findColour (juce::Label::textColourId);
    }
    if (auto* nameBox = Riffolo::OpenFileDialog::FindNameBox (*browser))
        look.typedAtStart = nameBox->getText();
    if (name.isNotEmpty())
        riffolo::test::SaveScreenshot (*box, name);
    box->exitModalState (0);
}
} // namespace

// Both dialogs as the user meets them: their title, the path and labels in the interface's text
// colour, the whole dialog on the screen; the save dialog starts with the proposed name typed.
TEST_F (LookAndFeelTest, FileDialogsShowTheirTitleInTheInterfacesLook)
{
    // The screenshots show the folder's path and the files' times: both the same in every run.
    riffolo::test::TempFolder folder ("file-dialogs");
    ASSERT_TRUE ((folder / "Songs").createDirectory());
    juce::MemoryBlock audio (123456, true);
    (folder / "Blues Lick.wav").replaceWithData (audio.getData(), audio.getSize());
    (folder / "Power Chords.mp3").replaceWithText ("ID3");
    (folder / "Crunch.rfg").replaceWithText ("<Item/>");
    for (const auto& file : folder.get().findChildFiles (juce::File::findFilesAndDirectories, false))
        file.setLastModificationTime (juce::Time (2024, 2, 14, 18, 30));

    struct Case
    {
        const char* shot;
        const char* title;
        std::function<void()> run;
        int rows;
        const char* typed;
    };
    const Case cases[] {
        { "chooser-open-audio", "Open Audio File",
          [&] { Riffolo::OpenFileDialog::Run ("Open Audio File", folder.get(), "*.wav;*.mp3"); }, 3, "" },
        { "chooser-export", "Export Effect Program",
          [&] { Riffolo::SaveFileDialog::Run ("Export Effect Program", folder / "Lead Tone.rfg", "*.rfg"); }, 2, "Lead Tone.rfg" },
    };
    // At the desktop scales the program sets: 1, and that of a 1920 × 1080 screen.
    for (const float scale : riffolo::test::kScreenshotScales)
    {
        juce::Desktop::getInstance().setGlobalScaleFactor (scale);
        for (const auto& c : cases)
        {
            Look look;
            const juce::String shot = scale == 1.0f ? c.shot : "";
            juce::MessageManager::callAsync ([&look, &c, shot] { photographWhenFilled (look, shot, c.rows); });
            c.run();
            EXPECT_EQ (look.title, c.title);
            EXPECT_EQ (look.typedAtStart, c.typed) << c.shot;
            EXPECT_GT (look.pathText.getBrightness(), 0.6f) << c.shot;
            EXPECT_GT (look.fileLabelText.getBrightness(), 0.6f) << c.shot;
            EXPECT_TRUE (look.screen.contains (look.bounds))
                << c.shot << " at " << scale << ": " << look.bounds.toString() << " on " << look.screen.toString();
        }
    }
    juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
}

namespace
{
// Types a name into the open save dialog and presses Return; answers the overwrite question, when
// one comes, with the given button, and cancels whatever is still open afterwards.
struct Answer
{
    bool asked = false;
    bool done = false;
};

void typeNameAndReturn (const juce::String& name, bool overwrite, Answer& answer, int attempts = 100)
{
    auto* browser = openBrowser();
    if (browser == nullptr)
    {
        if (attempts > 0)
            juce::Timer::callAfterDelay (20, [name, overwrite, &answer, attempts] { typeNameAndReturn (name, overwrite, answer, attempts - 1); });
        else
            answer.done = true;
        return;
    }
    auto* box = juce::Component::getCurrentlyModalComponent();
    auto* nameBox = Riffolo::OpenFileDialog::FindNameBox (*browser);
    nameBox->setText (name);
    nameBox->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    juce::Timer::callAfterDelay (100, [box, overwrite, &answer] {
        auto* question = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        answer.asked = question != nullptr;
        if (question != nullptr)
        {
            riffolo::test::SaveScreenshot (*question, "alert-file-exists");
            question->exitModalState (overwrite ? 1 : 0);
        }
        juce::Timer::callAfterDelay (100, [box, &answer] {
            if (juce::Component::getCurrentlyModalComponent() == box)
                box->exitModalState (0);
            answer.done = true;
        });
    });
}
} // namespace

TEST_F (LookAndFeelTest, SaveDialogAsksBeforeTakingTheNameOfAnExistingFile)
{
    // The question's screenshot shows the file's path.
    riffolo::test::TempFolder folder ("save-dialog");
    const auto existing = folder / "Crunch.rfg";
    existing.replaceWithText ("<Item/>");
    struct Case
    {
        const char* typed;
        bool overwrite;
        bool asks;
        juce::File chosen;
    };
    const Case cases[] {
        { "Fresh.rfg", false, false, folder / "Fresh.rfg" },
        { "Crunch.rfg", true, true, existing },
        { "Crunch.rfg", false, true, {} }, // declined: the dialog stays, and is then cancelled
    };
    for (const auto& c : cases)
    {
        Answer answer;
        juce::MessageManager::callAsync ([&c, &answer] { typeNameAndReturn (c.typed, c.overwrite, answer); });
        const auto chosen = Riffolo::SaveFileDialog::Run ("Export Effect Program", folder / "Lead Tone.rfg", "*.rfg");
        // A dialog that closed at once still has its checks to run.
        ASSERT_TRUE (riffolo::test::WaitUntil ([&answer] { return answer.done; }, 5000));
        EXPECT_EQ (answer.asked, c.asks) << c.typed;
        EXPECT_EQ (chosen, c.chosen) << c.typed;
    }
}
