// The player sub-views' base: its build order, its default size from the background and the
// desktop scale, and the refreshes and messages it defers to the message thread.
#include "base/CHVLResource.h"
#include "ui/core/TemplateView.h"
#include "ui/toolkit/RFPicture.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using riffolo::test::WaitUntil;

namespace
{
// Recorder stands in for a real sub-view: each hook the base calls, and each message it passes on,
// becomes one string, so the tests can compare exact call sequences. One test initializes views at
// different desktop scales and checks build order and size. The other compares an immediate
// refresh with deferred ones, where nothing may be recorded until the message loop runs. Taking
// the list also empties it, so each comparison covers only what happened since the last one.
class Recorder : public Riffolo::TemplateView
{
public:
    explicit Recorder (juce::String background = {}) : m_background (std::move (background)) {}

    void update() override { calls.push_back ("update"); }
    void customize() override { calls.push_back ("customize"); }
    void staticPlacement() override { calls.push_back ("staticPlacement"); }
    void resized() override { calls.push_back ("resized"); }
    void commandMessageReceived (int id) override { calls.push_back ("message " + std::to_string (id)); }
    juce::String getBackgroundName() override { return m_background; }

    std::vector<std::string> take() { return std::exchange (calls, {}); }
    std::vector<std::string> calls;

private:
    juce::String m_background;
};

using Calls = std::vector<std::string>;

// The desktop scale is global to the process, so the destructor puts it back even when an ASSERT
// leaves the test early.
struct ScaleRestorer
{
    ~ScaleRestorer() { juce::Desktop::getInstance().setGlobalScaleFactor (1.0f); }
};
} // namespace

TEST (TemplateView, BuildsOnceInOrderAndTakesItsSizeFromTheBackgroundAndTheScale)
{
    CHVLResource::CreateInstance();
    ScaleRestorer restore;
    const auto picture = CHVLResource::GetInstance()->LoadImage ("BackgroundWelcome", "png");
    ASSERT_TRUE (picture.isValid());
    const int pw = Riffolo::Picture::Width (picture), ph = Riffolo::Picture::Height (picture);

    struct Case { const char* background; float scale; int width, height; };
    // Without a usable picture the size is 1 by 1 at either scale. With one, the scaled size is
    // cut, not rounded: a width of 101 at 1.25 is 126.25 and becomes 126.
    const Case cases[] {
        { "", 1.0f, 1, 1 },
        { "", 1.25f, 1, 1 },
        { "BackgroundWelcome", 1.0f, pw, ph },
        { "BackgroundWelcome", 1.25f, (int) (pw * 1.25f), (int) (ph * 1.25f) },
        { "NoSuchPicture", 1.25f, 1, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.background) + " at " + std::to_string (c.scale));
        juce::Desktop::getInstance().setGlobalScaleFactor (c.scale);
        Recorder view (c.background);
        view.initialize();
        EXPECT_EQ (view.take(), Calls ({ "customize", "update", "resized", "staticPlacement" }));
        EXPECT_EQ (view.getWidth(), c.width);
        EXPECT_EQ (view.getHeight(), c.height);
        EXPECT_FALSE (view.isOpaque());
        EXPECT_FALSE (view.getWantsKeyboardFocus());
    }
    // The spacer reserves its width only.
    Riffolo::BlankView blank;
    blank.initialize();
    EXPECT_EQ (blank.getWidth(), 200);
    EXPECT_EQ (blank.getHeight(), 1);
    CHVLResource::DestroyInstance();
}

TEST (TemplateView, RefreshesAtOnceOrLaterOncePerCallAndPassesItsOwnMessagesOn)
{
    Recorder view;
    view.initialize();
    // Throws away the calls made while building.
    view.take();

    view.refresh (false);
    EXPECT_EQ (view.take(), Calls ({ "resized", "update" }));

    // Deferred refreshes are not merged: two refreshes give two calls each, the update gives one
    // and the two messages one each, seven in all. Message 0 must arrive as well, not be taken for
    // a refresh.
    view.refresh (true);
    view.refresh (true);
    view.invokeUpdateByMessage();
    view.postCommandMessage (0);
    view.postCommandMessage (7);
    EXPECT_TRUE (view.take().empty()) << "nothing before the messages arrive";
    ASSERT_TRUE (WaitUntil ([&view] { return view.calls.size() >= 7; }));
    EXPECT_EQ (view.take(), Calls ({ "resized", "update", "resized", "update", "update", "message 0", "message 7" }));
}
