// The general, recording and online account panes on a real preferences store: what each control
// shows and stores, the language paths of the address reset, the address field's checks, and that
// changes made on other threads reach the panes only through posted messages.
#include "app/Preferences.h"
#include "app/RFCommon.h"
#include "base/CHVLLauncher.h"
#include "base/CHVLPath.h"
#include "base/CHVLResource.h"
#include "ui/preferences/PreferencesGeneral.h"
#include "ui/preferences/PreferencesHost.h"
#include "ui/preferences/PreferencesRecording.h"
#include "ui/preferences/PreferencesRiffoloOnline.h"

#include "support/GuiHarness.h"
#include "ui/preferences/PrefsScreenshots.h"
#include "testing/ui/preferences/PreferencesGeneralTestAccess.h"
#include "testing/ui/preferences/PreferencesRecordingTestAccess.h"
#include "testing/ui/preferences/PreferencesRiffoloOnlineTestAccess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace riffolo::test;

namespace
{
// Installs itself as the current host when constructed and clears the host when destroyed, so
// panes reach these plain fields. Settings are kept in memory, and links and logins are recorded
// instead of opening anything. Because the destructor sets null whatever is installed, a second
// instance inside a test would leave the panes without a host.
struct ViewStateHost : Riffolo::PreferencesHost
{
    ViewStateHost() { Set (this); }
    ~ViewStateHost() override { Set (nullptr); }
    void alertDeviceError (const juce::String&) override {}
    void openLink (const juce::URL& url) override { links.add (url.toString (true)); }
    int getKnobMode() override { return knobMode; }
    void setKnobMode (int mode) override { knobMode = mode; }
    bool isTooltipEnabled() override { return tooltips; }
    void setTooltipEnabled (bool enabled) override { tooltips = enabled; }
    int showLogin() override
    {
        ++logins;
        // The callback runs inside the call, so a test can alter the user before the pane sees the
        // result. In these tests 0 is a successful login; 1, returned when no callback is set, and
        // 2 are not.
        return loginResult ? loginResult() : 1;
    }
    int knobMode = 0, logins = 0;
    bool tooltips = true;
    std::function<int()> loginResult;
    juce::StringArray links;
};

// A user whose state changes only when a test changes it: the update and exit calls do nothing, so
// no background check can disturb the expected labels.
struct FakeUser : Riffolo::User
{
    // Hands out the same lock that getUsername takes. A JUCE critical section is re-entrant, so a
    // caller already holding it can still ask for the name on that thread.
    juce::CriticalSection& ObtainCriticalSection() override { return lock; }
    bool isValid() const override { return valid; }
    int update (const juce::String&, const juce::String&) override { return 0; }
    void updateAsynchronously (const juce::String&, const juce::String&) override {}
    void updateAsynchronously() override {}
    void exit() override {}
    juce::String getUsername() const override
    {
        const juce::ScopedLock held (lock);
        return name;
    }
    juce::String getPassword() const override { return {}; }
    // As the service's check ends: on a thread of its own, telling every listener there.
    void changeOnWorker (bool nowValid, const juce::String& nowName)
    {
        std::thread worker ([&] {
            {
                // Both fields change under one lock, so a reader holding it sees a matching pair.
                // The inner scope releases it before the listeners run, so they are not called
                // with the user locked by this thread.
                const juce::ScopedLock held (lock);
                valid = nowValid;
                name = nowName;
            }
            CallListeners ([this] (Riffolo::UserListener& l) { l.UserStatusUpdated (this); });
        });
        worker.join();
    }
    juce::CriticalSection lock;
    // Atomic because isValid reads it without taking the lock, possibly while a worker is writing;
    // the name is guarded by the lock instead.
    std::atomic<bool> valid { false };
    juce::String name;
};

class PreferencePanes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before Load, otherwise settings saved by an earlier run could be read back and
        // the tests that expect unset values would fail.
        juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo")).deleteRecursively();
        CHVLResource::CreateInstance();
        Preferences::CreateInstance()->Load();
    }
    void TearDown() override
    {
        // Refreshes still queued are delivered while the preferences exist, since handling one may
        // read them. The singletons then go in the reverse order of their creation.
        RunPendingMessages();
        Preferences::DestroyInstance();
        CHVLResource::DestroyInstance();
    }
    Preferences& prefs() { return *Preferences::GetInstance(); }
    // The fallback of -1 is no valid item index, so an attribute that was not written cannot be
    // mistaken for a stored 0.
    int stored (const char* attribute, int fallback = -1)
    {
        return prefs().GetIntAttribute ("Recording3", "Settings", attribute, fallback);
    }
    // As a fixture member it is installed before SetUp and outlives the panes, which are locals of
    // the test bodies.
    ViewStateHost host;
};
} // namespace

TEST_F (PreferencePanes, RecordingFormatChoiceStoresItAndEnablesTheBitRateOnlyForCompressedFormats)
{
    PreferencesRecording pane;
    EXPECT_EQ (pane.getBounds(), juce::Rectangle<int> (0, 0, 610, 161 + 20));
    EXPECT_EQ (PreferencesRecordingTestAccess::formatBox (pane).getItemText (3), " MP3");
    EXPECT_EQ (PreferencesRecordingTestAccess::bitRateBox (pane).getNumItems(), 7);
    EXPECT_EQ (PreferencesRecordingTestAccess::formatBox (pane).getSelectedItemIndex(), 0);
    EXPECT_FALSE (PreferencesRecordingTestAccess::bitRateBox (pane).isEnabled());
    // No stored attribute: the automatic stop is on.
    EXPECT_TRUE (PreferencesRecordingTestAccess::autoStopToggle (pane).getToggleState());

    struct Case
    {
        int format;
        bool bitRateEnabled;
    };
    // The order matters: the box starts at 0, and choosing the item already selected sends no
    // notification, so the first case is 1. The bit rate then goes from disabled to enabled at 3,
    // stays enabled at 2, and is disabled again at 0.
    for (auto c : { Case { 1, false }, Case { 3, true }, Case { 2, true }, Case { 0, false } })
    {
        // The synchronous notification runs the handler before returning, so the stored value can
        // be read at once; the enabled state is checked after the queue has run.
        PreferencesRecordingTestAccess::formatBox (pane).setSelectedItemIndex (c.format, juce::sendNotificationSync);
        EXPECT_EQ (stored ("Format"), c.format);
        RunPendingMessages();
        EXPECT_EQ (PreferencesRecordingTestAccess::bitRateBox (pane).isEnabled(), c.bitRateEnabled) << c.format;
    }

    PreferencesRecordingTestAccess::bitRateBox (pane).setSelectedItemIndex (4, juce::sendNotificationSync);
    EXPECT_EQ (stored ("BitRate"), 4);
    // triggerClick only posts the click, so the toggle does not change until the messages are run.
    PreferencesRecordingTestAccess::autoStopToggle (pane).triggerClick();
    RunPendingMessages();
    EXPECT_FALSE (prefs().IsAutoRecStopEnabled());

    // A stored format the box does not offer selects nothing and leaves the bit rate open.
    prefs().SetAttribute ("Recording3", "Settings", "Format", 7);
    // The loop ended on format 0 with the bit rate disabled, so the enabled box below results from
    // the stored 7. Bit rate 4 and the switched-off automatic stop come back from the store
    // unchanged.
    pane.Refresh();
    EXPECT_EQ (PreferencesRecordingTestAccess::formatBox (pane).getSelectedId(), 0);
    EXPECT_TRUE (PreferencesRecordingTestAccess::bitRateBox (pane).isEnabled());
    EXPECT_EQ (PreferencesRecordingTestAccess::bitRateBox (pane).getSelectedItemIndex(), 4);
    EXPECT_FALSE (PreferencesRecordingTestAccess::autoStopToggle (pane).getToggleState());
}

TEST_F (PreferencePanes, GeneralResetUsesTheLanguagePathTable)
{
    struct Case
    {
        const char* language;
        const char* path;
    };
    // A tag with a region may have a path of its own (en-CA), share that of its language (ja-JP,
    // de-AT) or have none (en-US, fr-FR). A bare language works as well, and an empty tag gives no
    // path.
    const Case cases[] { { "en-CA", "/en-xa/" }, { "en-US", "" }, { "ja-JP", "/ja/" }, { "es", "/es/" },
                         { "de-AT", "/de/" }, { "fr-FR", "" }, { "", "" } };
    Riffolo::PreferencesGeneral pane;
    const juce::String site (PrefsWebsiteURLDefault);
    for (const auto& c : cases)
    {
        EXPECT_EQ (Riffolo::PreferencesGeneral::LanguagePath (c.language), c.path) << c.language;
        // One pane serves all cases, so a tag without a path must also remove the path left by the
        // case before, as en-US does after en-CA.
        pane.ResetAddress (c.language);
        // Slashes at the end of the site are trimmed because each path brings its own: a site
        // ending in "host/" with "/ja/" gives "host/ja/". Without a path the default is expected
        // exactly as it stands.
        const auto expected = juce::String (c.path).isEmpty() ? site : site.trimCharactersAtEnd ("/") + c.path;
        EXPECT_EQ (prefs().GetStringAttribute ("DefaultWebsite", {}, "URL", {}), expected) << c.language;
        EXPECT_EQ (Riffolo::PreferencesGeneralTestAccess::addressField (pane).getText(), expected);
    }
}

TEST_F (PreferencePanes, GeneralAddressFieldKeepsOnlyWebAddressesAndTheControlsReachTheViewState)
{
    Riffolo::PreferencesGeneral pane;
    EXPECT_TRUE (Riffolo::PreferencesGeneralTestAccess::addressField (pane).getText().isEmpty());
    EXPECT_TRUE (Riffolo::PreferencesGeneralTestAccess::hintsToggle (pane).getToggleState());

    // Returns what the store holds after the edit has been handled, not what the field shows, so a
    // refused entry yields the previous address.
    auto type = [&] (const juce::String& text) {
        Riffolo::PreferencesGeneralTestAccess::addressField (pane).setText (text, true);
        RunPendingMessages();
        return prefs().GetStringAttribute ("DefaultWebsite", {}, "URL", {});
    };
    EXPECT_EQ (type ("https://tabs.example/search"), "https://tabs.example/search");
    // Surrounding spaces are dropped before storing. This address also becomes the value every
    // refused entry below must fall back to.
    EXPECT_EQ (type (" http://tabs.example/ "), "http://tabs.example/");
    // The samples cover other schemes, a missing scheme, empty text and a space in the host. Both
    // the store and the field must return to the last accepted address.
    for (auto* refused : { "file:///etc/passwd", "javascript:alert(1)", "tabs.example", "", "https://a b.example/" })
    {
        EXPECT_EQ (type (refused), "http://tabs.example/") << refused;
        EXPECT_EQ (Riffolo::PreferencesGeneralTestAccess::addressField (pane).getText(), "http://tabs.example/") << refused;
    }

    Riffolo::PreferencesGeneralTestAccess::knobModeBox (pane).setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (host.knobMode, 1);
    Riffolo::PreferencesGeneralTestAccess::hintsToggle (pane).triggerClick();
    RunPendingMessages();
    EXPECT_FALSE (host.tooltips);

    // Wide labels widen the left column; narrow ones keep it at 180.
    EXPECT_EQ (Riffolo::PreferencesGeneralTestAccess::knobModeBox (pane).getX(), juce::jmax (180, Riffolo::PreferencesGeneralTestAccess::knobModeLabel (pane).getWidth()) + 5);
    Riffolo::PreferencesGeneralTestAccess::knobModeLabel (pane).setText (juce::String::repeatedString ("W", 40), false);
    // Lays the pane out again with the new text. The box starts 5 past the column: a label 120
    // wide gives 180 + 5 = 185, one 400 wide gives 405.
    pane.resized();
    EXPECT_GT (Riffolo::PreferencesGeneralTestAccess::knobModeLabel (pane).getWidth(), 180);
    EXPECT_EQ (Riffolo::PreferencesGeneralTestAccess::knobModeBox (pane).getX(), Riffolo::PreferencesGeneralTestAccess::knobModeLabel (pane).getWidth() + 5);
    EXPECT_EQ (Riffolo::PreferencesGeneralTestAccess::resetButton (pane).getX(), Riffolo::PreferencesGeneralTestAccess::knobModeBox (pane).getX());
}

TEST_F (PreferencePanes, APreferencesChangeOnAnotherThreadRefreshesTheGeneralPaneByAPostedMessage)
{
    Riffolo::PreferencesGeneral pane;
    std::thread writer ([&] {
        // A plain field that notifies nobody. It is set before the attribute, so the refresh
        // caused by the address change must also pick it up from the host.
        host.knobMode = 1;
        prefs().SetAttribute ("DefaultWebsite", {}, "URL", juce::String ("https://elsewhere.example/"));
    });
    writer.join();
    // Nothing changed on the writer's thread; the posted message brings all values in.
    EXPECT_TRUE (Riffolo::PreferencesGeneralTestAccess::addressField (pane).getText().isEmpty());
    RunPendingMessages();
    EXPECT_EQ (Riffolo::PreferencesGeneralTestAccess::addressField (pane).getText(), "https://elsewhere.example/");
    EXPECT_EQ (Riffolo::PreferencesGeneralTestAccess::knobModeBox (pane).getSelectedItemIndex(), 1);
}

TEST_F (PreferencePanes, APreferencesChangeOnAnotherThreadRefreshesTheRecordingPaneByAPostedMessage)
{
    PreferencesRecording pane;
    ASSERT_EQ (PreferencesRecordingTestAccess::formatBox (pane).getSelectedItemIndex(), 0);
    // Three separate changes are made before any message is handled, so the pane must still show
    // the old values after the join and all the new ones after the queue has run.
    std::thread writer ([&] {
        prefs().SetAttribute ("Recording3", "Settings", "Format", 3);
        prefs().SetAttribute ("Recording3", "Settings", "BitRate", 6);
        prefs().SetAutoRecStopEnabled (false);
    });
    writer.join();
    EXPECT_EQ (PreferencesRecordingTestAccess::formatBox (pane).getSelectedItemIndex(), 0);
    EXPECT_TRUE (PreferencesRecordingTestAccess::autoStopToggle (pane).getToggleState());
    RunPendingMessages();
    EXPECT_EQ (PreferencesRecordingTestAccess::formatBox (pane).getSelectedItemIndex(), 3);
    EXPECT_TRUE (PreferencesRecordingTestAccess::bitRateBox (pane).isEnabled());
    EXPECT_EQ (PreferencesRecordingTestAccess::bitRateBox (pane).getSelectedItemIndex(), 6);
    EXPECT_FALSE (PreferencesRecordingTestAccess::autoStopToggle (pane).getToggleState());
}

TEST_F (PreferencePanes, OnlinePaneFollowsTheUsersStatusFromAWorkerThreadAndLinksGoThroughTheLauncher)
{
    // Declared outside the block so that it outlives the pane, which holds a pointer to it and is
    // registered with it as a listener.
    FakeUser user;
    {
        PreferencesRiffoloOnline pane (&user);
        EXPECT_EQ (pane.getBounds(), juce::Rectangle<int> (0, 0, 610, 180));
        EXPECT_TRUE (PreferencesRiffoloOnlineTestAccess::clickLogInLabel (pane).isVisible());
        EXPECT_FALSE (PreferencesRiffoloOnlineTestAccess::userNameLabel (pane).isVisible());
        EXPECT_FALSE (pane.IsLoggedIn());
        SavePrefsScreenshots (pane, "preferences-online-loggedout");

        user.changeOnWorker (true, "nightowl");
        // Posted, not yet shown.
        EXPECT_TRUE (PreferencesRiffoloOnlineTestAccess::clickLogInLabel (pane).isVisible());
        RunPendingMessages();
        EXPECT_FALSE (PreferencesRiffoloOnlineTestAccess::clickLogInLabel (pane).isVisible());
        EXPECT_TRUE (PreferencesRiffoloOnlineTestAccess::yourUserNameLabel (pane).isVisible());
        EXPECT_EQ (PreferencesRiffoloOnlineTestAccess::yourUserNameLabel (pane).getText(), "nightowl");
        SavePrefsScreenshots (pane, "preferences-online-loggedin");

        // Valid without a name counts as logged out.
        user.changeOnWorker (true, {});
        RunPendingMessages();
        EXPECT_TRUE (PreferencesRiffoloOnlineTestAccess::clickLogInLabel (pane).isVisible());
        EXPECT_TRUE (PreferencesRiffoloOnlineTestAccess::yourUserNameLabel (pane).getText().isEmpty());

        // A login refused or blocked by another dialog changes nothing; a successful one refreshes.
        host.loginResult = [] { return 2; };
        PreferencesRiffoloOnlineTestAccess::loginButton (pane).triggerClick();
        RunPendingMessages();
        EXPECT_EQ (host.logins, 1);
        EXPECT_TRUE (PreferencesRiffoloOnlineTestAccess::clickLogInLabel (pane).isVisible());
        // The name is written directly, so no listener is told and only the pane's own refresh
        // after a result of 0 can show it. The user is still valid from the previous change, so a
        // name is all that was missing.
        host.loginResult = [&] {
            user.name = "picker";
            return 0;
        };
        PreferencesRiffoloOnlineTestAccess::loginButton (pane).triggerClick();
        RunPendingMessages();
        EXPECT_EQ (PreferencesRiffoloOnlineTestAccess::yourUserNameLabel (pane).getText(), "picker");

        PreferencesRiffoloOnlineTestAccess::registrationLink (pane).triggerClick();
        RunPendingMessages();
        EXPECT_EQ (host.links, juce::StringArray { "https://online.riffolo.invalid/signup" });
    }
    // Gone from the user's listeners with the pane: a later status change reaches nobody.
    user.changeOnWorker (false, {});
    RunPendingMessages();

    // Without a host the launcher opens the link.
    juce::StringArray launched;
    CHVLLauncher::SetHookForTests ([&] (const juce::String& program, const juce::StringArray& args) {
        launched.add (program + " " + args.joinIntoString (" "));
        return true;
    });
    {
        ViewStateHost* none = nullptr;
        Riffolo::PreferencesHost::Set (none);
        PreferencesRiffoloOnline pane (&user);
        PreferencesRiffoloOnlineTestAccess::registrationLink (pane).triggerClick();
        // The click is only queued, so it has to be handled before the host is put back; otherwise
        // the link would go to the host and not to the launcher.
        RunPendingMessages();
        Riffolo::PreferencesHost::Set (&host);
    }
    // The hook refers to a local list, so it is removed before that list goes out of scope.
    CHVLLauncher::SetHookForTests ({});
    ASSERT_EQ (launched.size(), 1);
    // Only the end is compared, which leaves open which program is started and what arguments
    // precede the address.
    EXPECT_TRUE (launched[0].endsWith ("https://online.riffolo.invalid/signup"));
}
