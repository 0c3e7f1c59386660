// The open-file dialog as a user meets it: where it starts, its dark list, and a typed full path.
#include "ToolkitTestSupport.h"
#include "support/GuiHarness.h"
#include "support/TempFolder.h"

#include "app/RFCommon.h"
#include "ui/toolkit/OpenFileDialog.h"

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
// Photographs the open dialog once its list has filled, then cancels it.
void photographWhenFilled (const juce::String& name, int expectedRows, int attempts = 200)
{
    auto* browser = openBrowser();
    auto* list = browser != nullptr ? dynamic_cast<juce::ListBox*> (browser->getDisplayComponent()) : nullptr;
    if (list == nullptr || list->getModel()->getNumRows() < expectedRows)
    {
        if (attempts > 0)
            juce::Timer::callAfterDelay (20, [name, expectedRows, attempts] { photographWhenFilled (name, expectedRows, attempts - 1); });
        else if (auto* box = juce::Component::getCurrentlyModalComponent())
            box->exitModalState (0);
        return;
    }
    auto* box = juce::Component::getCurrentlyModalComponent();
    riffolo::test::SaveScreenshot (*box, name);
    box->exitModalState (0);
}
} // namespace

TEST_F (LookAndFeelTest, OpenFileDialogPicture)
{
    riffolo::test::TempFolder folder;
    ASSERT_TRUE ((folder / "Songs").createDirectory());
    (folder / "Blues Lick.wav").replaceWithData (juce::MemoryBlock (123456).getData(), 123456);
    (folder / "Power Chords.mp3").replaceWithText ("ID3");
    juce::MessageManager::callAsync ([] { photographWhenFilled ("chooser-open-audio", 3); });
    Riffolo::OpenFileDialog::Run ("Open Audio File", folder.get(), "*.wav;*.mp3");
}
