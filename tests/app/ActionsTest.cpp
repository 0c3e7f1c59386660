/*
 * Checks what commands lead to once the manager has handed them to the action classes. Most tests
 * use the fixture's fake host as player, library, views and dialogs together, and compare its call
 * log, the recorded launches or the workflow state with the expected effect. Others connect the
 * real song player, or remove one collaborator at a time to see which commands become disabled.
 * The seek, tempo and pitch calculations are static functions and are tested directly with tables
 * of numbers.
 */
#include "CommandTestFixture.h"
#include "app/ActionAppHosts.h"
#include "app/ActionControls.h"
#include "app/ActionHelp.h"
#include "app/ActionOnline.h"
#include "app/ActionView.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLLauncher.h"

#include <cmath>

namespace
{
using Calls = std::vector<std::string>;

// Every launch goes to the list instead of the desktop.
class LaunchRecorder
{
public:
    // The hook captures this object, so the recorder must stay where it is while the hook is
    // installed. Program and arguments are joined with spaces into one string, the form the table
    // rows use after "launch ".
    LaunchRecorder()
    {
        CHVLLauncher::SetHookForTests ([this] (const juce::String& program, const juce::StringArray& args) {
            launches.push_back ((program + " " + args.joinIntoString (" ")).toStdString());
            return true;
        });
    }
    // Replaces the hook with an empty one, because the old one would write into a list that no
    // longer exists.
    ~LaunchRecorder() { CHVLLauncher::SetHookForTests ({}); }
    std::vector<std::string> launches;
};
} // namespace

// What each command of the performAction table visibly does: a call on the fake, a launch, or the
// workflow state it leads to.
TEST_F (CommandTest, EveryCommandReachesItsAction)
{
    // The start of effect selects the check: "state " asks the dispatcher, "launch " compares the
    // recorded launches, and other text is looked for in the host's log. An empty effect leaves
    // just the command's return value to be checked.
    struct Row { const char* command; const char* effect; };
    const Row rows[] {
        { "New Riv Eza", "alertRequireRivEzaSave" },
        { "Open Riv Eza", "" },
        { "Open Audio File", "" },
        { "Import iTunes", "importiTunes" },
        { "Import Audio CD", "setRippingShown 1 0" },
        { "Save Riv Eza", "saveInformation" },
        { "Save Riv Eza As", "saveInformation" },
        { "Quit", "quit" },
        { "Migration Assistant", "convertLibraryToRivEza" },
        { "Play|Pause", "state Playing" },
        { "Stop", "Stop" },
        { "Recording", "state RecordingCounting" },
        { "Recording Only Guitar", "state RecordingOnlyGuitarRecording" },
        { "Recording With Metronome", "state RecordingWithMetronomeRecording" },
        { "Recording With Drum", "state RecordingWithDrumRecording" },
        { "Rewind", "SetCurPositionBySecond 4.00" },
        { "Forward", "SetCurPositionBySecond 6.00" },
        { "Quick Rewind", "SetCurPositionBySecond 0.00" },
        { "Quick Forward", "SetCurPositionBySecond 10.00" },
        { "Set Loop Start", "EnableAB 1" },
        { "Set Loop End", "EnableAB 1" },
        { "Loop On|Loop Off", "ToggleAB" },
        { "PSR On|PSR Off", "setPSRBypass 0" },
        { "Auto Change On|Auto Change Off", "EnableAutoChange 1" },
        { "Play Loop", "playLoop" },
        { "Clear Loop", "EnableAB 0" },
        { "Previous Marker", "previousMarker" },
        { "Next Marker", "nextMarker" },
        { "Tempo Up", "tempo 1" },
        { "Tempo Down", "tempo -1" },
        { "Original Tempo", "tempo 0" },
        { "Pitch Up", "pitch 1" },
        { "Pitch Down", "pitch -1" },
        { "Original Pitch", "pitch 0" },
        { "Effect", "setEditor 0" },
        { "PSR", "setEditor 1" },
        { "Zoom In", "setZoom 1.10" },
        { "Zoom Out", "setZoom 0.90" },
        { "Zoom Loop Area", "setThumbnailStartEndTime 2.00 4.00" },
        { "Full Screen", "toggleKioskFullScreen" },
        { "Riffolo-Online", "launch xdg-open https://online.riffolo.invalid/" },
        { "Sign Up", "launch xdg-open https://online.riffolo.invalid/signup" },
        { "Log In", "showLoginDialog" },
        { "My Page", "launch xdg-open https://online.riffolo.invalid/mypage" },
        { "Preferences", "setPreferencesShown 1" },
        { "Minimize", "toggleMinimised" },
        { "Zoom", "toggleZoomed" },
        { "Welcome to Riffolo", "setWelcomeShown 1 1" },
        { "Pedal Settings (MIDI)", "togglePedalPane" },
        { "Manual", "launch xdg-open https://www.pexa.invalid/riffolo/download" },
        { "Shortcut", "alert AlertDialogWindowTitle_CannotOpenShortcut" },
        { "FAQ", "launch xdg-open https://online.riffolo.invalid/faq" },
        { "Contact Pexa", "launch xdg-open https://www.pexa.invalid/contact" },
        { "Forum", "launch xdg-open https://online.riffolo.invalid/forum" },
        { "Check Update", "" },
        { "Pexa Website", "launch xdg-open https://www.pexa.invalid/" },
        { "Pexa Facebook", "launch xdg-open https://facebook.invalid/pexa" },
        { "Pexa Twitter", "launch xdg-open https://twitter.invalid/pexa" },
        { "About Riffolo", "setAboutShown 1 1" },
    };
    // Ties the table to the command list, so adding a command without a row fails here. ASSERT
    // stops before the rows are run against a list of a different length.
    ASSERT_EQ (std::size (rows), (size_t) CommandManager::GetActionNames().size());

    for (auto& row : rows)
    {
        resetWorkflow();
        host.songLoaded = true;
        // Five seconds leaves room in both directions: the small steps give 4.00 and 6.00, the
        // quick ones 0.00 and 10.00.
        host.position = 5.0;
        host.zoom = 1.0;
        // Discards what the reset may have logged, so the effect found below comes from the
        // command itself.
        host.take();
        // A new recorder per row starts with an empty list, which lets the launch check demand
        // exactly one entry.
        LaunchRecorder launcher;

        EXPECT_TRUE (manager->performAction (id (row.command)));

        const std::string effect = row.effect;
        const auto calls = host.take();
        if (effect.rfind ("state ", 0) == 0)
        {
            EXPECT_TRUE (dispatcher->isState (effect.substr (6))) << row.command;
        }
        else if (effect.rfind ("launch ", 0) == 0)
        {
            EXPECT_EQ (launcher.launches, std::vector<std::string> ({ effect.substr (7) })) << row.command;
        }
        else if (! effect.empty())
        {
            // Looks for the effect anywhere in the log, since a command may make other calls
            // around it.
            EXPECT_NE (std::find (calls.begin(), calls.end(), effect), calls.end()) << row.command << ": " << effect;
        }
    }

    // The fixed numbers of the application menu.
    host.take();
    // The table has already run both commands, so the flags are set back to hidden and the toggles
    // start from a known state.
    host.aboutShown = false;
    host.preferencesShown = false;
    manager->performAction (CommandManager::kCommandAbout);
    manager->performAction (CommandManager::kCommandPreferences);
    // The middle entry comes from the second command: preferences close the about view before they
    // open.
    EXPECT_EQ (host.take(), Calls ({ "setAboutShown 1 1", "setAboutShown 0 1", "setPreferencesShown 1" }));
    // A number that names nothing does nothing.
    EXPECT_TRUE (manager->performAction (12345));
    EXPECT_TRUE (host.take().empty());
}

// The target is position plus step, held between 0 and the total. From 9.5 a step of 1 would reach
// 10.5 and ends at 10, and a song of length 0 always gives 0.
TEST (Seeking, StaysWithinTheSong)
{
    struct Case { double position, step, total, expected; };
    const Case cases[] {
        { 9.5, 1.0, 10.0, 10.0 }, { 3.0, -5.0, 10.0, 0.0 }, { 0.0, -1.0, 10.0, 0.0 },
        { 4.0, 5.0, 10.0, 9.0 },  { 10.0, 5.0, 10.0, 10.0 }, { 2.0, 1.0, 0.0, 0.0 },
    };
    for (auto& c : cases)
        EXPECT_DOUBLE_EQ (Riffolo::ActionControls::SeekTarget (c.position, c.step, c.total), c.expected)
            << c.position << " + " << c.step;
}

TEST_F (CommandTest, TogglesOfViewsAndSwitches)
{
    using Riffolo::ActionControls;
    using Riffolo::ActionHelp;
    using Riffolo::ActionOnline;
    using Riffolo::ActionView;

    // Zooming adds a fixed 0.10, so the second step gives 1.20; multiplying by 1.10 would give
    // 1.21.
    ActionView().zoomIn();
    ActionView().zoomIn();
    EXPECT_EQ (host.take(), Calls ({ "setZoom 1.10", "setZoom 1.20" }));

    ActionHelp().about();
    ActionHelp().about();
    EXPECT_EQ (host.take(), Calls ({ "setAboutShown 1 1", "setAboutShown 0 1" }));

    // Opening the preferences hides the about view first, while closing them again touches nothing
    // else.
    host.aboutShown = true;
    ActionOnline().preferences();
    ActionOnline().preferences();
    EXPECT_EQ (host.take(), Calls ({ "setAboutShown 0 1", "setPreferencesShown 1", "setPreferencesShown 0" }));

    // Part extraction active: bypassed, and the label goes back to its first part.
    host.songLoaded = true;
    host.psrBypass = false;
    ActionControls().psrOnOff();
    EXPECT_TRUE (host.psrBypass);
    EXPECT_EQ (info ("PSR On|PSR Off").shortName, "PSR On");

    ActionControls().setLoopEnd();
    // The first entry is left over from the bypass toggle above, as the log wasn't taken in
    // between. Setting the loop end then enables the loop before it stores the position.
    EXPECT_EQ (host.take(), Calls ({ "setPSRBypass 1", "EnableAB 1", "SetABEnd 0.00" }));
}

// The first key names no known text, the second a text that isn't an address. Either one must end
// without a launch.
TEST_F (CommandTest, BrowserOpensOnlyWellFormedAddresses)
{
    LaunchRecorder launcher;
    Riffolo::ActionHelp().openBrowser ("NoSuchKey");
    Riffolo::ActionHelp().openBrowser ("AppName"); // a text that is no address
    EXPECT_TRUE (launcher.launches.empty());
}

// Without a fake, the application's player collaborator takes the transport to the song player.
TEST (TransportWithoutAHost, ReachesTheSongPlayer)
{
    // Declared before the hooks and so destroyed after them, which keeps the object alive for as
    // long as they exist.
    Riffolo::AppPlayerHost realPlayer;
    CHVLScopedHooks hooks;
    hooks.Add ("player", static_cast<Riffolo::ActionPlayerHost*> (&realPlayer),
               [] (Riffolo::ActionPlayerHost* p) { Riffolo::ActionHost::SetPlayer (p); });
    // The player has to exist before the first transport command and is destroyed at the end of
    // the test, so later tests don't inherit its loop or auto change settings.
    auto& player = *CRFAudioPlayerManager::CreateInstance();
    EXPECT_TRUE (Riffolo::ActionHost::Get().isSongEmpty (false));

    Riffolo::ActionControls().setLoopStart();
    EXPECT_TRUE (player.IsABEnabled());
    Riffolo::ActionControls().loop();
    EXPECT_FALSE (player.IsABEnabled());

    // Reads the present setting first, so the check holds whichever way the player starts out.
    const bool autoChange = player.IsAutoChangeEnabled();
    Riffolo::ActionControls().autoChangeOnOff();
    EXPECT_NE (player.IsAutoChangeEnabled(), autoChange);

    // No song: a seek forward stays at its end, which is 0.
    Riffolo::ActionControls().forward (true);
    EXPECT_EQ (player.GetCurPositionAsSecond(), 0.0);
    CRFAudioPlayerManager::DestroyInstance();
}

// A collaborator that is not installed leaves the commands that work through it disabled, and only
// those; with all four back, each is enabled again.
TEST_F (CommandTest, CommandsOfAMissingCollaboratorAreDisabled)
{
    using Host = Riffolo::ActionHost;
    host.songLoaded = true;
    // Disabled lists commands that need the missing part, enabled a sample that must go on
    // working. A command can need several: "Recording" is listed under both the player and the
    // views.
    struct Case { int missing; std::vector<const char*> disabled, enabled; };
    const Case cases[] {
        { Host::kPlayer, { "Play|Pause", "Next Marker", "Tempo Up", "Pitch Down", "Play Loop", "Recording" },
          { "Log In", "Import iTunes", "Preferences" } },
        { Host::kLibrary, { "Save Riv Eza", "Open Audio File", "Migration Assistant" }, { "Play|Pause", "Log In", "Zoom In" } },
        { Host::kViews, { "Zoom In", "Full Screen", "Preferences", "About Riffolo", "Import iTunes", "Recording" },
          { "Play|Pause", "Log In", "Save Riv Eza" } },
        { Host::kDialogs, { "Log In", "Save Riv Eza", "Open Riv Eza", "Shortcut" }, { "Play|Pause", "Zoom In", "Preferences" } },
    };
    for (auto& c : cases)
    {
        // The fake implements all four interfaces, so a null pointer in one place takes away that
        // role alone.
        Host::SetPlayer (c.missing == Host::kPlayer ? nullptr : &host);
        Host::SetLibrary (c.missing == Host::kLibrary ? nullptr : &host);
        Host::SetViews (c.missing == Host::kViews ? nullptr : &host);
        Host::SetDialogs (c.missing == Host::kDialogs ? nullptr : &host);
        // The song is the fake player's: without it, the neutral answer is "no song".
        EXPECT_EQ (Host::Get().isSongEmpty (false), c.missing == Host::kPlayer);
        for (auto* name : c.disabled)
            EXPECT_FALSE (active (name)) << name << " without " << c.missing;
        for (auto* name : c.enabled)
            EXPECT_TRUE (active (name)) << name << " without " << c.missing;
        EXPECT_TRUE (active ("Quit"));

        // Puts all four back before the second check, which shows that commands recover without a
        // restart and gives the next case a complete host.
        Host::SetPlayer (&host);
        Host::SetLibrary (&host);
        Host::SetViews (&host);
        Host::SetDialogs (&host);
        for (auto* name : c.disabled)
            EXPECT_TRUE (active (name)) << name;
    }
}

// A step goes to the next multiple in its direction, not a fixed distance from the current value,
// and stops at the limits. A direction of 0 returns to the original.
TEST (TempoAndPitchSteps, GoToTheNextMultipleWithinTheirRanges)
{
    struct Case { double from; int direction; double expected; };
    // Tempo in percent.
    const Case tempo[] {
        { 1.00, 1, 1.10 }, { 1.00, -1, 0.90 }, { 0.95, 1, 1.00 }, { 0.95, -1, 0.90 }, { 1.50, 1, 1.50 },
        { 0.50, -1, 0.50 }, { 1.47, 1, 1.50 }, { 0.52, -1, 0.50 }, { 1.30, 0, 1.00 }, { 0.0, -1, 0.50 },
    };
    for (auto& c : tempo)
        EXPECT_NEAR (Riffolo::ActionControls::NextTempoRatio (c.from, c.direction), c.expected, 1.0e-9)
            << c.from << " " << c.direction;

    // Pitch in cents.
    auto ratio = [] (double cents) { return std::pow (2.0, cents / 1200.0); };
    // Steps are 100 cents within plus or minus 500, so 150 goes down to 100 and -50 goes up to 0.
    // The rows starting on a multiple matter most: converting a ratio back to cents can land
    // slightly beside 100, and a step down must still reach 0.
    const Case pitch[] {
        { 0, 1, 100 },   { 0, -1, -100 }, { 150, -1, 100 }, { 150, 1, 200 },  { -50, 1, 0 },   { -50, -1, -100 },
        { 100, -1, 0 },  { -100, 1, 0 },  { 500, 1, 500 },  { -500, -1, -500 }, { 450, 1, 500 }, { 300, 0, 0 },
    };
    for (auto& c : pitch)
        EXPECT_NEAR (Riffolo::ActionControls::NextPitchRatio (ratio (c.from), c.direction), ratio (c.expected), 1.0e-9)
            << c.from << " cents " << c.direction;
}
