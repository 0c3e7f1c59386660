// The transport bar on its own window, pressed through the window as a pointer does.
#include "ui/player/FooterView.h"

#include "app/TaskDispatcher.h"
#include "base/CHVLResource.h"
#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
// Workflow events with the time each arrived.
struct TimedEvents : Riffolo::TaskDispatcher
{
    void stateUpdated (const juce::String& name) override
    {
        names.add (name);
        times.push_back (juce::Time::getMillisecondCounter());
    }
    void stateUpdatedById (int) override {}
    juce::StringArray names;
    std::vector<juce::uint32> times;
};

// The framework's timers run on a coarse clock: measured here, they fire up to about 10 ms early.
constexpr juce::uint32 kTimerSlackMs = 15;

void runFor (int ms)
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (juce::Time::getMillisecondCounter() < until)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}
} // namespace

TEST (FooterView, HeldTransportButtonsRepeatAfterTheirDelayAndOthersDoNot)
{
    setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_BUNDLE_DIR, 1);
    CHVLResource::CreateInstance();
    {
        TimedEvents log;
        Riffolo::FooterView footer;
        footer.initialize();
        footer.setDispatcher (&log);
        footer.setSize (970, 40);
        footer.addToDesktop (0);
        footer.setVisible (true);
        riffolo::test::PeerMouse mouse (footer);
        juce::uint32 firstRepeat = 0xffffffffu;

        struct Case
        {
            const char* id;
            bool repeats;
        };
        for (const auto& c : { Case { "FooterRewind", true }, Case { "FooterQuickRewind", true }, Case { "FooterForward", true },
                               Case { "FooterStop", false } })
        {
            log.names.clear();
            log.times.clear();
            // Without a player the bar leaves them off; a song would switch them on.
            auto& button = *footer.getButton (c.id);
            button.setEnabled (true);
            const auto centre = button.getLocalBounds().getCentre();
            // The framework asks the display where the pointer is while a button is held.
            juce::Desktop::setMousePosition (button.localPointToGlobal (centre));
            mouse.Move (button, centre);
            const auto pressed = juce::Time::getMillisecondCounter();
            mouse.Down (button, centre);
            if (c.repeats)
            {
                ASSERT_TRUE (riffolo::test::WaitUntil ([&] { return log.names.size() >= 4; }, 5000)) << c.id;
                // Nothing at the press itself; the first repeat once the 300-ms delay has run out,
                // not one repeat period (100 ms) later.
                EXPECT_GE (log.times[0] - pressed, (juce::uint32) Riffolo::FooterView::kRepeatDelayMs - kTimerSlackMs) << c.id;
                firstRepeat = juce::jmin (firstRepeat, log.times[0] - pressed);
            }
            else
            {
                runFor (700);
                EXPECT_TRUE (log.names.isEmpty()) << c.id;
            }
            mouse.Up (button, centre);
            // The release clicks once, then nothing repeats.
            riffolo::test::RunPendingMessages();
            const int released = log.names.size();
            runFor (400);
            EXPECT_EQ (log.names.size(), released) << c.id;
            EXPECT_GE (released, c.repeats ? 5 : 1) << c.id;
            for (const auto& name : log.names)
                EXPECT_EQ (name, c.id);
        }
        // A busy machine delays timers, never advances them: the earliest of the three buttons'
        // first repeats shows whether one repeat period was dropped.
        EXPECT_LT (firstRepeat, (juce::uint32) Riffolo::FooterView::kRepeatDelayMs + 75u);
        footer.removeFromDesktop();
    }
    CHVLResource::DestroyInstance();
}
