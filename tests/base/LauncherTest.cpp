/*
 * Checks that programs are started with their arguments intact and that only certain addresses and
 * places are opened. The first test runs a real program; the second installs a hook that records
 * launches instead of performing them.
 */
#include "base/CHVLLauncher.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using riffolo::test::TempFolder;

namespace
{
// The started program runs on its own, so the file may appear later; this polls for about ten
// seconds at 10 ms intervals.
bool waitForFile (const juce::File& file)
{
    for (int i = 0; i < 1000 && ! file.existsAsFile(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    return file.existsAsFile();
}

struct RecordingHook
{
    RecordingHook()
    {
        CHVLLauncher::SetHookForTests ([this] (const juce::String& program, const juce::StringArray& args) {
            launches.add (program + "|" + args.joinIntoString ("|"));
            return true;
        });
    }
    // The hook captures this object, so it must be cleared before the object goes away.
    ~RecordingHook() { CHVLLauncher::SetHookForTests ({}); }
    juce::StringArray launches;
};
} // namespace

TEST (Launcher, PassesEachArgumentWholeWithoutAShell)
{
    TempFolder folder;
    // The name holds a space and a semicolon. A shell would split it and create "injected"; passed
    // whole, it names one file.
    const auto target = folder.get().getChildFile ("a b; touch injected");
    ASSERT_TRUE (CHVLLauncher::Start (juce::File ("/usr/bin/touch"), juce::StringArray (target.getFullPathName())));
    EXPECT_TRUE (waitForFile (target));
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("injected").existsAsFile());

    EXPECT_FALSE (CHVLLauncher::Start (juce::File ("/no/such/program"), {}));
}

TEST (Launcher, OpensOnlyWebAddressesAndExistingPlaces)
{
    RecordingHook hook;
    TempFolder folder;
    EXPECT_TRUE (CHVLLauncher::OpenURL (juce::URL ("https://example.invalid/manual?page=2")));
    EXPECT_TRUE (CHVLLauncher::OpenURL (juce::URL ("http://example.invalid")));
    for (auto bad : { "file:///etc/passwd", "javascript:alert(1)", "ftp://example.invalid/x", "https://",
                      "-https://example.invalid", "https://example.invalid/\"; rm -rf ~" })
        EXPECT_FALSE (CHVLLauncher::OpenURL (juce::URL (bad))) << bad;

    EXPECT_TRUE (CHVLLauncher::OpenFolder (folder.get()));
    EXPECT_FALSE (CHVLLauncher::OpenFolder (folder.get().getChildFile ("missing")));
    EXPECT_FALSE (CHVLLauncher::OpenFile (folder.get()));

    // Just the three accepted requests reached the hook; the refused ones returned false before
    // any launch.
    ASSERT_EQ (hook.launches.size(), 3);
    EXPECT_EQ (hook.launches[0], "xdg-open|https://example.invalid/manual?page=2");
    EXPECT_EQ (hook.launches[2], "xdg-open|" + folder.get().getFullPathName());
}
