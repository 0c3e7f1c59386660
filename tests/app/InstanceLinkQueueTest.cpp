// Files that later starts hand on are opened one start after another, and only once start-up is
// over and no question is open: a start that arrives while the "No audio device" question waits
// does not run inside it, and an earlier start's file never replaces a later one's.
#include "AppTestSupport.h"

#include "app/CRFApp.h"
#include "app/CRFInstanceLinkQueue.h"
#include "base/CHVLPath.h"

#include "support/GuiHarness.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <thread>

using riffolo::test::WaitUntil;

namespace
{
struct Opener
{
    juce::StringArray opened;
    int raised = 0;
    bool busy = false;
    juce::String refuse;

    CRFInstanceLinkQueue make()
    {
        return CRFInstanceLinkQueue ([this] { return busy || CRFInstanceLinkQueue::IsModalLoopRunning(); }, [this] { ++raised; },
                                     [this] (const juce::File& file) {
                                         if (file.getFileName() == refuse)
                                             return false;
                                         opened.add (file.getFileName());
                                         return true;
                                     });
    }
};

struct Answers
{
    juce::StringArray heard;
    CRFInstanceLinkQueue::Answer make (const juce::String& name)
    {
        return [this, name] (bool queued, const juce::StringArray& notOpened) {
            heard.add (name + (queued ? " queued" : " opened") + (notOpened.isEmpty() ? "" : " missing " + notOpened.joinIntoString (",")));
        };
    }
};
} // namespace

TEST (InstanceLinkQueue, HandOnsWaitForAnOpenQuestionAndAreOpenedInTheOrderTheyCame)
{
    riffolo::test::TempFolder folder;
    for (const char* name : { "first.wav", "second.wav", "third.wav" })
        ASSERT_TRUE ((folder / name).replaceWithText ("x"));
    Opener opener;
    auto queue = opener.make();
    Answers answers;

    // A question in a modal loop of its own, as the audio device question runs.
    juce::Component question;
    question.enterModalState (false);
    ASSERT_TRUE (CRFInstanceLinkQueue::IsModalLoopRunning());
    queue.Add ({ (folder / "first.wav").getFullPathName() }, answers.make ("A"));
    queue.Add ({ (folder / "second.wav").getFullPathName(), (folder / "third.wav").getFullPathName() }, answers.make ("B"));
    EXPECT_EQ (answers.heard, juce::StringArray ({ "A queued", "B queued" }));
    EXPECT_TRUE (opener.opened.isEmpty()) << "nothing opens while the question is open";
    EXPECT_EQ (queue.GetNumWaiting(), 2);

    question.exitModalState (0);
    ASSERT_TRUE (WaitUntil ([&] { return queue.GetNumWaiting() == 0 && opener.opened.size() == 3; }));
    EXPECT_EQ (opener.opened, juce::StringArray ({ "first.wav", "second.wav", "third.wav" }));
    EXPECT_EQ (opener.raised, 2);
    EXPECT_EQ (answers.heard.size(), 2) << "a queued start is answered once";
}

TEST (InstanceLinkQueue, AFreeProgramOpensAtOnceAndNamesWhatItCouldNotOpen)
{
    riffolo::test::TempFolder folder;
    ASSERT_TRUE ((folder / "song.wav").replaceWithText ("x"));
    ASSERT_TRUE ((folder / "bad.riveza").replaceWithText ("x"));
    Opener opener;
    opener.refuse = "bad.riveza";
    auto queue = opener.make();
    Answers answers;
    const auto song = (folder / "song.wav").getFullPathName(), bad = (folder / "bad.riveza").getFullPathName(),
               gone = (folder / "gone.wav").getFullPathName();
    queue.Add ({ song, bad, gone, "relative.wav" }, answers.make ("A"));
    EXPECT_EQ (opener.opened, juce::StringArray ({ "song.wav" }));
    EXPECT_EQ (answers.heard, juce::StringArray ({ "A opened missing " + bad + "," + gone + ",relative.wav" }));

    // Still starting: the files wait until it is over.
    opener.busy = true;
    queue.Add ({ song }, answers.make ("B"));
    EXPECT_EQ (answers.heard[1], "B queued");
    opener.busy = false;
    ASSERT_TRUE (WaitUntil ([&] { return opener.opened.size() == 2; }));
}

// The link's receiver, from the link's own thread: the program answers through its message loop.
TEST (InstanceLinkQueue, TheApplicationAnswersTheLinkFromItsMessageThread)
{
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
    riffolo::test::FakeAppUi ui;
    CRFApp::SetUi (&ui);
    juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo")).deleteRecursively();
    {
        CRFApp app;
        const auto ask = [] (const juce::StringArray& files) {
            CRFInstanceLink::Reply reply;
            std::atomic<bool> done { false };
            std::thread link ([&] {
                reply = CRFApp::HandOnFromLink (files, 20000);
                done = true;
            });
            const bool answered = WaitUntil ([&] { return done.load(); });
            link.join();
            EXPECT_TRUE (answered);
            return reply;
        };
        // Not started: nothing can open the files, and the later start hears so.
        auto reply = ask ({ "/music/a.wav" });
        EXPECT_FALSE (reply.queued);
        EXPECT_EQ (reply.notOpened, juce::StringArray ({ "/music/a.wav" }));

        app.initialise ({});
        juce::Component question;
        question.enterModalState (false);
        reply = ask ({ "/music/b.wav" });
        EXPECT_TRUE (reply.queued);
        EXPECT_EQ (app.GetHandOns().GetNumWaiting(), 1);
        question.exitModalState (0);
        EXPECT_TRUE (WaitUntil ([&] { return app.GetHandOns().GetNumWaiting() == 0; }));
        app.shutdown();
    }
    CRFApp::SetUi (nullptr);
}
