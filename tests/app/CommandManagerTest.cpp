/*
 * Checks how menu commands get from an XML definition to an action. Names are hashed to command
 * numbers, the menus are built from the definition, and each label and enabled state is worked out
 * when asked for, from the host's fields and the workflow events fired so far. A test therefore
 * sets the fake host or fires events first and then queries the manager. The last test sends a
 * command from a worker thread through the framework's command target to the manager's action.
 */
#include "CommandTestFixture.h"
#include "support/GuiHarness.h"
#include "support/TempFolder.h"

#include <atomic>
#include <set>

namespace
{
// Gathers the names of the direct children of the four submenus, wherever these stand in the tree.
// The shipped definition's test leaves these names out when it looks for actions.
juce::StringArray fixedSubmenuChildren (const juce::XmlElement& root)
{
    juce::StringArray names;
    // A std::function, because the lambda has to call itself and captures its own variable by
    // reference.
    std::function<void (const juce::XmlElement&)> walk = [&] (const juce::XmlElement& element) {
        static const juce::StringArray fixed { "Open Recent Riv Eza", "Open Recent Audio File", "Import Program",
                                               "Export Program" };
        for (auto* child : element.getChildIterator())
        {
            // The test is on the parent's name, so a submenu's own name is not collected, only
            // those of its children.
            if (fixed.contains (element.getStringAttribute ("Name")))
                names.add (child->getStringAttribute ("Name"));
            walk (*child);
        }
    };
    walk (root);
    return names;
}

// Lists one level of the menu in order. Separators come out as 0, and the items of a submenu are
// not entered.
std::vector<int> itemIds (const juce::PopupMenu& menu)
{
    std::vector<int> ids;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        ids.push_back (it.getItem().itemID);
    return ids;
}

// The pointer leads into the menu passed in, so that menu must outlive it. Null means either that
// no item has this text or that the item has no submenu.
const juce::PopupMenu* findSubmenu (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text)
            return it.getItem().subMenu.get();
    return nullptr;
}

// Joins the framework's command routing to the manager under test and notes what arrived and on
// which thread.
class TargetForTests : public juce::ApplicationCommandTarget
{
public:
    explicit TargetForTests (CommandManager& m) : manager (m) {}
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& c) override { manager.getAllCommandIDs (c); }
    void getCommandInfo (juce::CommandID c, juce::ApplicationCommandInfo& i) override { manager.getCommandInfo (c, i); }
    bool perform (const InvocationInfo& i) override
    {
        // Written before the atomic number, so a thread that sees the number also sees the right
        // value of this flag.
        onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
        performed = i.commandID;
        return manager.performAction (i.commandID);
    }
    CommandManager& manager;
    // Starts at 0, the number of the empty name, so it cannot be mistaken for a named command that
    // a test waits for.
    std::atomic<int> performed { 0 };
    bool onMessageThread = false;
};
} // namespace

// Each character is added to 31 times the sum so far, in 32 bits with a sign. "Stop" runs 83,
// 2689, 83470, 2587682. Longer names overflow and may turn negative, and the absolute value is
// then taken, so two names can still meet in one number.
TEST (CommandNumbers, HashOfTheName)
{
    struct Case { const char* name; int number; };
    const Case cases[] {
        { "Play|Pause", 421810990 },
        { "Stop", 2587682 },
        { "a", 97 },
        { "Recording", 1297441327 },                // hash -1297441327: its absolute value
        { "Recording With Metronome", 1426761977 }, // hash -1426761977
        { "", 0 },
    };
    for (auto& c : cases)
        EXPECT_EQ (CommandManager::HashCommandName (c.name), c.number) << c.name;
    // Code points, not UTF-8 bytes.
    EXPECT_EQ (CommandManager::HashCommandName (juce::String (juce::CharPointer_UTF8 ("\xc3\xa9"))), 0xe9);
}

TEST_F (CommandTest, ShippedDefinitionHasOneActionPerCommand)
{
    // A separate copy of the shipped definition, used here only to find the labels of the fixed
    // submenus; the ids come from the manager.
    auto definition = CHVLResource::GetInstance()->LoadXml ("MenuBar", "xml");
    ASSERT_NE (definition, nullptr);
    EXPECT_TRUE (manager->findCollidingNames().isEmpty()) << manager->findCollidingNames().joinIntoString (", ");

    juce::Array<juce::CommandID> ids;
    manager->getAllCommandIDs (ids);
    EXPECT_TRUE (ids.contains (CommandManager::kCommandAbout));
    EXPECT_TRUE (ids.contains (CommandManager::kCommandPreferences));

    // The children of the four fixed submenus only lend their labels.
    const auto labelsOnly = fixedSubmenuChildren (*definition);
    const auto actions = CommandManager::GetActionNames();
    // A set, so a name used by several items counts once, and the count of 1 below means that the
    // name is present.
    std::set<juce::String> commands;
    for (auto number : ids)
        if (auto name = manager->getCommandName (number); name.isNotEmpty() && ! labelsOnly.contains (name))
        {
            // Numbers without a name are skipped, as are the labels. What is left must match the
            // action names in both directions: no item without an action, no action without an
            // item.
            commands.insert (name);
            EXPECT_TRUE (actions.contains (name)) << "no action for " << name;
        }
    for (auto& name : actions)
        EXPECT_EQ (commands.count (name), 1u) << "no menu item for " << name;
}

// On a collision the first name keeps the number and later ones are reported and left out, since a
// number must lead to one action.
TEST_F (CommandTest, CollidingNamesAreRefused)
{
    // "Aa" and "BB" share 2112; "d" would be the About item's 100.
    manager->setDefinitionForTests (juce::parseXML ("<M><F Name='File'><I Name='Aa'/><I Name='BB'/><I Name='d'/></F></M>"));
    // "Aa" is 65 * 31 + 97 and "BB" is 66 * 31 + 66, both 2112. The code of "d" is 100, so a
    // one-letter name can hit a fixed command.
    EXPECT_EQ (manager->findCollidingNames(), juce::StringArray ({ "BB", "d" }));
    juce::Array<juce::CommandID> ids;
    manager->getAllCommandIDs (ids);
    // 2112 is listed once, and the two fixed commands follow at the end. "File" has children, so
    // it is a menu and gets no number.
    EXPECT_EQ (ids, juce::Array<juce::CommandID> ({ 2112, 100, 101 }));
    EXPECT_EQ (manager->getCommandName (2112), "Aa");
}

TEST_F (CommandTest, SystemMarksAndDuplicateNames)
{
    manager->setDefinitionForTests (juce::parseXML (
        "<M><A Name='One'><I Name='Same' ShortCut='X' Modifier='C'/><I Name='Win Only' OS='Win'/>"
        "<I Name='Mac Only' OS='Mac'/><I Separator='1' OS='Win'/><I Name='Same' ShortCut='Y'/></A>"
        "<B Name='Two' OS='Mac'/><C Name='Three' OS='Win'/><D Name='Four'/></M>"));

    // Top-level menus marked for a system show on none here; the others keep their order.
    EXPECT_EQ (manager->getMenuBarNames(), juce::StringArray ({ "One", "Four" }));

    // Items of either system are both present on this one; the separator shows too.
    const auto menu = manager->getMenuForIndex (0, "One");
    // The 0 is the separator. "Same" appears twice because the menu shows each element, even where
    // two share one command.
    EXPECT_EQ (itemIds (menu), std::vector<int> ({ id ("Same"), id ("Win Only"), id ("Mac Only"), 0, id ("Same") }));

    // One command, described by its first element; every named leaf counts, menus that show on
    // no system included.
    juce::Array<juce::CommandID> ids;
    manager->getAllCommandIDs (ids);
    // The repeated "Same" stays in the list. "One" is missing because it has children, while
    // "Two", "Three" and "Four" are leaves and count as commands.
    EXPECT_EQ (ids, juce::Array<juce::CommandID> ({ id ("Same"), id ("Win Only"), id ("Mac Only"), id ("Same"), id ("Two"),
                                                    id ("Three"), id ("Four"), 100, 101 }));
    // The first "Same" has X with the command key and the second a plain Y, so this shows which
    // element describes the command.
    EXPECT_EQ (info ("Same").defaultKeypresses[0], juce::KeyPress ('X', juce::ModifierKeys::commandModifier, 0));
}

// A null definition must leave a manager that still answers: an empty menu bar, the fixed ids, and
// an empty name for a number it does not know.
TEST_F (CommandTest, MissingDefinitionLeavesOnlyTheFixedCommands)
{
    manager->setDefinitionForTests (nullptr);
    juce::Array<juce::CommandID> ids;
    manager->getAllCommandIDs (ids);
    EXPECT_EQ (ids, juce::Array<juce::CommandID> ({ 100, 101 }));
    EXPECT_TRUE (manager->getMenuBarNames().isEmpty());
    EXPECT_EQ (manager->getCommandName (id ("Stop")), "");
}

TEST_F (CommandTest, EnabledStateBySongAndWorkflow)
{
    // One state of the application and the answer expected for one command. The events run in
    // order from a reset workflow.
    struct Row
    {
        const char* command;
        bool song;
        std::vector<const char*> events; // from "Initial"
        int recordingStatus;
        bool preview, loop, iTunesShown;
        bool expected;
    };
    const std::vector<const char*> guitarTake { "ActionControlsRecordingOnlyGuitar" };
    // A take with the song needs two events to get there, the guitar-only take just one.
    const std::vector<const char*> songTake { "ActionControlsRecording", "RecordingCountViewRecStart" };
    const std::vector<const char*> playing { "ActionControlsPlayPause" };
    // Columns: command, song loaded, events, recording status, preview, loop, iTunes shown,
    // expected. Neighbouring rows often differ in one condition, so a failure points to its rule:
    // the two "Zoom Loop Area" rows differ only in the loop, the two "Import iTunes" rows only in
    // whether iTunes is shown.
    const Row rows[] {
        { "Recording", false, {}, 0, false, false, false, false },
        { "Recording", true, {}, 0, false, false, false, true },
        { "Recording", true, playing, 0, false, false, false, true },
        { "Recording", true, songTake, 2, false, false, false, true },
        { "Recording", true, guitarTake, 2, false, false, false, false },
        { "Recording With Drum", false, {}, 0, false, false, false, true },
        { "Recording With Drum", false, guitarTake, 2, false, false, false, false },
        { "Recording Only Guitar", false, guitarTake, 2, false, false, false, true },
        { "Recording With Metronome", true, playing, 0, false, false, false, false },
        { "Play|Pause", false, {}, 0, false, false, false, false },
        { "Play|Pause", false, guitarTake, 2, false, false, false, true },
        { "Stop", false, {}, 0, false, false, false, false },
        { "Stop", true, {}, 0, false, false, false, true },
        { "New Riv Eza", false, {}, 0, false, false, false, false },
        { "Zoom In", false, {}, 0, false, false, false, false },
        { "Zoom In", true, {}, 0, false, false, false, true },
        { "Loop On|Loop Off", false, {}, 0, false, true, false, false },
        { "Zoom Loop Area", true, {}, 0, false, false, false, false },
        { "Zoom Loop Area", true, {}, 0, false, true, false, true },
        { "Open Riv Eza", true, songTake, 2, false, false, false, false },
        { "Open Riv Eza", false, guitarTake, 2, false, false, false, true },
        { "Save Riv Eza", true, {}, 0, true, false, false, false },
        { "Open Audio File", true, {}, 0, true, false, false, false },
        { "Import Audio CD", true, {}, 0, false, false, false, true },
        { "Import iTunes", true, {}, 0, false, false, true, false },
        { "Import iTunes", true, {}, 0, false, false, false, true },
        { "About Riffolo", true, songTake, 2, false, false, false, false },
        { "Welcome to Riffolo", false, guitarTake, 2, false, false, false, false },
        { "Welcome to Riffolo", false, {}, 0, false, false, false, true },
        { "Quit", true, songTake, 2, false, false, false, true },
    };

    for (auto& row : rows)
    {
        // The manager and the host are shared by all rows, so the workflow is reset and every host
        // field set again; otherwise one row's state would leak into the next.
        resetWorkflow();
        host.songLoaded = row.song;
        // The status stays 0 while the events fire and takes the row's value only afterwards, so
        // the events are handled as if no recording were running yet.
        host.recordingStatus = 0;
        for (auto* event : row.events)
            fire (event);
        host.recordingStatus = row.recordingStatus;
        host.preview = row.preview;
        host.loopEnabled = row.loop;
        host.iTunesShown = row.iTunesShown;
        EXPECT_EQ (active (row.command), row.expected)
            << row.command << (row.song ? " with a song" : " without a song") << " after " << row.events.size() << " events";
        // The framework's information says the same.
        EXPECT_EQ ((info (row.command).flags & juce::ApplicationCommandInfo::isDisabled) == 0, row.expected) << row.command;
    }
}

TEST_F (CommandTest, DisabledMenuBarDisablesEverything)
{
    // Counts the notices, so the test can tell that each call of enableMenuBar sends exactly one.
    struct Listener : CommandManagerListener
    {
        int changes = 0;
        void menuBarChanged() override { ++changes; }
    } listener;
    manager->AddListener (&listener);
    // With a song loaded, the commands found inactive below are off because of the menu bar and
    // not for want of a song.
    host.songLoaded = true;

    manager->enableMenuBar (false);
    EXPECT_EQ (listener.changes, 1);
    EXPECT_EQ (host.menuBarRegistrations, 0); // the main window registers its menu bar again only on enabling
    juce::Array<juce::CommandID> ids;
    manager->getAllCommandIDs (ids);
    // Everything but Quit: quitting works whatever is open.
    for (auto number : ids)
        EXPECT_EQ (manager->isCommandActive (number), manager->getCommandName (number) == "Quit")
            << manager->getCommandName (number) << " " << number;
    EXPECT_TRUE (manager->isCommandActive (id ("Quit")));

    // The program submenus fall back to their definition children, as command items.
    const auto file = manager->getMenuForIndex (0, "File");
    // Points into the menu held in "file", which has to stay in scope while the submenu is read.
    const auto* import = findSubmenu (file, "Import Program");
    ASSERT_NE (import, nullptr);
    EXPECT_EQ (itemIds (*import), std::vector<int> ({ id ("Effect Program..."), id ("PSR Program..."), id ("Dravo LE Program...") }));

    manager->enableMenuBar (true);
    EXPECT_EQ (listener.changes, 2);
    EXPECT_EQ (host.menuBarRegistrations, 1);
    EXPECT_TRUE (manager->isCommandActive (CommandManager::kCommandAbout));
    const auto enabledFile = manager->getMenuForIndex (0, "File");
    // With the menu bar on, the submenu holds numbered entries, from 1000 for import and from 2000
    // for export, in place of the hashed command numbers seen above.
    EXPECT_EQ (itemIds (*findSubmenu (enabledFile, "Import Program")), std::vector<int> ({ 1000, 1001, 1002 }));
    EXPECT_EQ (itemIds (*findSubmenu (enabledFile, "Export Program")), std::vector<int> ({ 2000, 2001 }));
    // The listener is a local object, so it has to leave the manager's list before the test
    // returns.
    manager->RemoveListener (&listener);
}

TEST_F (CommandTest, LabelsKeysAndTicks)
{
    host.songLoaded = true;
    EXPECT_EQ (manager->getMenuBarNames(), juce::StringArray ({ "File", "Controls", "View", "Window", "Online", "Help" }));

    // A name with a bar holds two labels for one command. The number belongs to the whole name,
    // and only the label shown follows the state.
    EXPECT_EQ (info ("Play|Pause").shortName, "Play");
    fire ("ActionControlsPlayPause");
    EXPECT_EQ (info ("Play|Pause").shortName, "Pause");

    EXPECT_EQ (info ("PSR On|PSR Off").shortName, "PSR On");
    // The label names what a click would do next, so with the bypass off, and the PSR thus on, it
    // reads "PSR Off".
    host.psrBypass = false;
    EXPECT_EQ (info ("PSR On|PSR Off").shortName, "PSR Off");
    host.loopEnabled = true;
    EXPECT_EQ (info ("Loop On|Loop Off").shortName, "Loop Off");
    host.autoChange = true;
    EXPECT_EQ (info ("Auto Change On|Auto Change Off").shortName, "Auto Change Off");
    // A pair that the manager has no rule for comes back whole, bar included.
    EXPECT_EQ (manager->getCommandMultipleName ("Other|Name", "Other|Name"), "Other|Name");

    // The dots are added to the label only; the command is still looked up by its name without
    // them.
    EXPECT_EQ (info ("Open Riv Eza").shortName, "Open Riv Eza...");
    EXPECT_EQ (info ("Stop").shortName, "Stop");
    EXPECT_EQ (info ("Stop").categoryName, "Category");

    struct Key { const char* command; juce::KeyPress key; };
    const Key keys[] {
        { "Play|Pause", juce::KeyPress (juce::KeyPress::spaceKey) },
        { "Stop", juce::KeyPress (juce::KeyPress::returnKey) },
        { "Quick Rewind", juce::KeyPress (juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier, 0) },
        { "Forward", juce::KeyPress (juce::KeyPress::rightKey) },
        { "Save Riv Eza As", juce::KeyPress ('S', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0) },
        { "Full Screen", juce::KeyPress ('F', juce::ModifierKeys::commandModifier | juce::ModifierKeys::ctrlModifier, 0) },
    };
    for (auto& k : keys)
    {
        const auto commandInfo = info (k.command);
        // Asserted before the next line reads element 0, so a command without a key stops the test
        // here with its name.
        ASSERT_EQ (commandInfo.defaultKeypresses.size(), 1) << k.command;
        EXPECT_EQ (commandInfo.defaultKeypresses[0], k.key) << k.command;
    }
    EXPECT_TRUE (info ("Effect Program...").defaultKeypresses.isEmpty());

    // The two fixed commands have constant ids and not hashed ones, so they are asked for by
    // number instead of through info().
    juce::ApplicationCommandInfo preferences (CommandManager::kCommandPreferences);
    manager->getCommandInfo (CommandManager::kCommandPreferences, preferences);
    EXPECT_EQ (preferences.shortName, "Preferences...");
    juce::ApplicationCommandInfo about (CommandManager::kCommandAbout);
    manager->getCommandInfo (CommandManager::kCommandAbout, about);
    EXPECT_EQ (about.shortName, "About Riffolo");
    EXPECT_EQ (preferences.defaultKeypresses[0], juce::KeyPress (',', juce::ModifierKeys::commandModifier, 0));

    // Flags live in memory: the tick bit shows, the disabled bit gives way to the rules.
    manager->setCommandFlags (id ("Effect"), juce::ApplicationCommandInfo::isTicked);
    EXPECT_TRUE (info ("Effect").flags & juce::ApplicationCommandInfo::isTicked);
    // This touches only the disabled bit, so the tick set above has to survive it.
    manager->setCommandActive (id ("Effect"), false);
    EXPECT_TRUE (manager->isCommandTicked (id ("Effect")));
    EXPECT_TRUE (active ("Effect"));
}

TEST_F (CommandTest, RecentSubmenusAndTheirItems)
{
    riffolo::test::TempFolder folder;
    const auto kept = folder / "Kept.riveza";
    const auto gone = folder / "Gone.riveza";
    // Only this file is written to disk. The other is just a path in the list, which the submenu
    // has to leave out.
    kept.replaceWithText ("<Item/>");
    // The settings are one shared object, so both lists are cleared first to drop what an earlier
    // test may have left.
    auto& settings = *StoredSettings::getInstance();
    settings.recentRivezaFiles.clear();
    settings.recentAudioFiles.clear();
    settings.recentRivezaFiles.addFile (kept);
    settings.recentRivezaFiles.addFile (gone); // newest first: Gone is index 0
    ASSERT_EQ (settings.recentRivezaFiles.getNumFiles(), 2);

    const auto file = manager->getMenuForIndex (0, "File");
    const auto* rivEzas = findSubmenu (file, "Open Recent Riv Eza");
    ASSERT_NE (rivEzas, nullptr);
    // An item's id is 10000 plus the file's index in the list. Gone, at index 0, is skipped but
    // still counted, so Kept is 10001. The 0 is the separator before the clear item.
    EXPECT_EQ (itemIds (*rivEzas), std::vector<int> ({ 10001, 0, CommandManager::kClearRecentRivEzas }));

    // An empty list: only the disabled clear item (the framework drops a leading separator).
    const auto* audio = findSubmenu (file, "Open Recent Audio File");
    ASSERT_NE (audio, nullptr);
    EXPECT_EQ (itemIds (*audio), std::vector<int> ({ CommandManager::kClearRecentAudioFiles }));
    juce::PopupMenu::MenuItemIterator it (*audio);
    // The iterator starts before the first item, so it must be advanced once before getItem().
    it.next();
    EXPECT_FALSE (it.getItem().isEnabled);
    EXPECT_EQ (it.getItem().text, "Clear Recent Audio Files");

    // While recording the submenu shows its definition child instead.
    host.songLoaded = true;
    // 2 is the status that the table of enabled states uses for a running take.
    host.recordingStatus = 2;
    const auto recording = manager->getMenuForIndex (0, "File");
    // The id is now the hash of the child's name in the definition, not the constant
    // kClearRecentRivEzas.
    EXPECT_EQ (itemIds (*findSubmenu (recording, "Open Recent Riv Eza")), std::vector<int> ({ id ("Clear Recent Riv Ezas") }));
    host.recordingStatus = 0;

    // An index no longer in the list does nothing; a listed one opens its file.
    manager->menuItemSelected (10005, 0);
    EXPECT_TRUE (host.take().empty());
    // Index 1 is Kept. The ids count all files in the list, the missing one too, so the menu and
    // the selection agree on the index.
    manager->menuItemSelected (10001, 0);
    EXPECT_EQ (host.take().front(), "hideAllTemporaryViews");

    manager->menuItemSelected (CommandManager::kClearRecentRivEzas, 0);
    EXPECT_EQ (settings.recentRivezaFiles.getNumFiles(), 0);
}

TEST_F (CommandTest, InvokeFromAWorkerThreadPerformsOnTheMessageThread)
{
    TargetForTests target (*manager);
    // The framework learns the commands from the target here and finds the target through the call
    // below. An invocation needs both to reach perform().
    manager->getCommandManager().registerAllCommandsForTarget (&target);
    manager->getCommandManager().setFirstCommandTarget (&target);
    // "Stop" is disabled without a song, and a disabled command would not be performed.
    host.songLoaded = true;

    // A real thread, so that invokeCommand is called away from the message thread. The number is
    // worked out beforehand and copied in.
    struct Invoker : juce::Thread
    {
        Invoker (CommandManager& m, int n) : juce::Thread ("invoker"), manager (m), number (n) {}
        void run() override { manager.invokeCommand (number); }
        CommandManager& manager;
        int number;
    } invoker (*manager, id ("Stop"));
    invoker.startThread();
    // The command is handed over to the message thread and runs later, so the result has to be
    // waited for and cannot be read straight after startThread().
    EXPECT_TRUE (riffolo::test::WaitUntil ([&] { return target.performed == id ("Stop"); }));
    EXPECT_TRUE (target.onMessageThread);
    // The thread object is local and must have ended before it is destroyed. It gets up to a
    // second for that.
    invoker.stopThread (1000);

    // "Stop" in "Initial" rewinds the song.
    EXPECT_EQ (host.take(), std::vector<std::string> ({ "Stop", "SetCurPositionBySecond 0.00" }));
    // The target is a local object, so the framework's pointer to it is cleared before it goes out
    // of scope.
    manager->getCommandManager().setFirstCommandTarget (nullptr);
}
