/*
 * Drives a hook holder with free setter functions that note each call in a global event list, so
 * the order of installing and removing can be compared as one list. A logger that keeps its lines
 * catches the report about a missing hook.
 */
#include "base/CHVLScopedHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_events;
int* g_first = nullptr;
int* g_second = nullptr;

void setFirst (int* value) { g_first = value; g_events.push_back (value != nullptr ? "first on" : "first off"); }
void setSecond (int* value) { g_second = value; g_events.push_back (value != nullptr ? "second on" : "second off"); }

struct Lines : juce::Logger
{
    void logMessage (const juce::String& message) override { lines.add (message); }
    juce::StringArray lines;
};
} // namespace

TEST (ScopedHooks, InstallInOrderRemoveInReverseAndLogAMissingRequiredOne)
{
    Lines log;
    juce::Logger::setCurrentLogger (&log);
    g_events.clear();
    int one = 1, two = 2;
    {
        // The inner block ends the holder's life before the final checks, because the removals
        // happen when it is destroyed.
        CHVLScopedHooks hooks;
        // Of five entries, first, the pair and second install, giving 3. The two null entries
        // never call setSecond, and only the required one counts as missing and is logged.
        hooks.Add ("first", &one, setFirst)
            .Add ("missing", static_cast<int*> (nullptr), setSecond)
            .Add ("optional", static_cast<int*> (nullptr), setSecond, false)
            .Add ([] { g_events.push_back ("pair on"); }, [] { g_events.push_back ("pair off"); })
            .Add ("second", &two, setSecond);
        EXPECT_EQ (g_first, &one);
        EXPECT_EQ (g_second, &two);
        EXPECT_EQ (hooks.GetNumInstalled(), 3);
        EXPECT_EQ (hooks.GetNumMissing(), 1);
    }
    // The logger is a local object that JUCE does not own, so it is detached before it goes away.
    juce::Logger::setCurrentLogger (nullptr);
    EXPECT_EQ (g_events, (std::vector<std::string> { "first on", "pair on", "second on", "second off", "pair off", "first off" }));
    EXPECT_EQ (g_first, nullptr);
    EXPECT_EQ (g_second, nullptr);
    EXPECT_EQ (log.lines, juce::StringArray ({ "Riffolo: required hook missing is missing" }));
}
