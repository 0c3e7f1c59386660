/*
 * Turns a menu definition in XML into numbered commands, menus and key presses, and runs the
 * action behind a command. The Name attribute links the parts: HashCommandName makes the number
 * from it, getAllCommandIDs records the pair, and getCommandName leads back to the name that
 * actionTable and the enabling rules test. Changing a Name in the definition alone therefore cuts
 * it off from its action. Menus are built on request from the state of ActionHost and the task
 * dispatcher at that moment. Commands run through performAction, while recent files and effect
 * programs come back by item number in menuItemSelected.
 */
#include "app/CommandManager.h"

#include "app/ActionControls.h"
#include "app/ActionFile.h"
#include "app/ActionHelp.h"
#include "app/ActionHost.h"
#include "app/ActionOnline.h"
#include "app/ActionView.h"
#include "app/ActionWindow.h"
#include "app/StoredSettings.h"
#include "app/TaskDispatcher.h"
#include "base/CHVLMessage.h"
#include "base/CHVLResource.h"

#include <cstdlib>
#include <functional>
#include <limits>
#include <map>

using namespace Riffolo;

namespace
{
constexpr int kInvokeCommandMessage = 0x434d4e44; // 'CMND'
constexpr int kFlagDisabled = juce::ApplicationCommandInfo::isDisabled;
constexpr int kFlagTicked = juce::ApplicationCommandInfo::isTicked;
const char* const kCategory = "Category";

struct ActionEntry
{
    // Has to equal the Name attribute in the definition, bar included: "Play|Pause" is one name,
    // and only its label is split for display.
    const char* name;
    // The ActionHost collaborators it works through; the command is disabled without them.
    int needs;
    std::function<void()> perform;
};

constexpr int kPlayer = ActionHost::kPlayer, kLibrary = ActionHost::kLibrary, kViews = ActionHost::kViews,
              kDialogs = ActionHost::kDialogs;

// The command names, the collaborators they need and what each performs, in the order they are tested.
const std::vector<ActionEntry>& actionTable()
{
    // Built once, on the first call. Lookups stop at the first entry with the name, so a second
    // entry of the same name would not be reached.
    static const std::vector<ActionEntry> table {
        { "New Riv Eza", kPlayer | kLibrary | kViews | kDialogs, [] { ActionFile().newJam(); } },
        { "Open Riv Eza", kPlayer | kLibrary | kViews | kDialogs, [] { ActionFile().openJam(); } },
        { "Open Audio File", kPlayer | kLibrary | kViews | kDialogs, [] { ActionFile().importAudioFile(); } },
        { "Import iTunes", kViews, [] { ActionFile().importiTunes(); } },
        { "Import Audio CD", kViews, [] { ActionFile().importAudioCD(); } },
        { "Save Riv Eza", kLibrary | kDialogs, [] { ActionFile().saveJam(); } },
        { "Save Riv Eza As", kLibrary | kDialogs, [] { ActionFile().saveAsJam(); } },
        { "Quit", 0, [] { ActionFile().quit(); } },
        { "Migration Assistant", kLibrary | kDialogs, [] { ActionFile().convertToRivEza(); } },
        { "Play|Pause", kPlayer, [] { ActionControls().playPause(); } },
        { "Stop", kPlayer, [] { ActionControls().stop(); } },
        { "Recording", kPlayer | kViews, [] { ActionControls().recording (false); } },
        { "Recording Only Guitar", kPlayer | kViews, [] { ActionControls().recordingOnlyGuitar(); } },
        { "Recording With Metronome", kPlayer | kViews, [] { ActionControls().recordingWithMetronome(); } },
        { "Recording With Drum", kPlayer | kViews, [] { ActionControls().recordingWithDrum(); } },
        { "Rewind", kPlayer, [] { ActionControls().rewind (false); } },
        { "Forward", kPlayer, [] { ActionControls().forward (false); } },
        { "Quick Rewind", kPlayer, [] { ActionControls().rewind (true); } },
        { "Quick Forward", kPlayer, [] { ActionControls().forward (true); } },
        { "Set Loop Start", kPlayer, [] { ActionControls().setLoopStart(); } },
        { "Set Loop End", kPlayer, [] { ActionControls().setLoopEnd(); } },
        { "Loop On|Loop Off", kPlayer, [] { ActionControls().loop(); } },
        { "PSR On|PSR Off", kPlayer, [] { ActionControls().psrOnOff(); } },
        { "Auto Change On|Auto Change Off", kPlayer, [] { ActionControls().autoChangeOnOff(); } },
        { "Play Loop", kPlayer, [] { ActionControls().playLoop(); } },
        { "Clear Loop", kPlayer, [] { ActionControls().clearLoop(); } },
        { "Previous Marker", kPlayer, [] { ActionControls().previousMarker(); } },
        { "Next Marker", kPlayer, [] { ActionControls().nextMarker(); } },
        { "Tempo Up", kPlayer, [] { ActionControls().tempo (1); } },
        { "Tempo Down", kPlayer, [] { ActionControls().tempo (-1); } },
        { "Original Tempo", kPlayer, [] { ActionControls().tempo (0); } },
        { "Pitch Up", kPlayer, [] { ActionControls().pitch (1); } },
        { "Pitch Down", kPlayer, [] { ActionControls().pitch (-1); } },
        { "Original Pitch", kPlayer, [] { ActionControls().pitch (0); } },
        { "Effect", kViews, [] { ActionView().effect(); } },
        { "PSR", kViews, [] { ActionView().psr(); } },
        { "Zoom In", kViews, [] { ActionView().zoomIn(); } },
        { "Zoom Out", kViews, [] { ActionView().zoomOut(); } },
        { "Zoom Loop Area", kViews | kPlayer, [] { ActionView().zoomLoop(); } },
        { "Full Screen", kViews, [] { ActionView().fullScreen(); } },
        { "Riffolo-Online", 0, [] { ActionOnline().riffoloOnline(); } },
        { "Sign Up", 0, [] { ActionOnline().signup(); } },
        { "Log In", kDialogs, [] { ActionOnline().login(); } },
        { "My Page", 0, [] { ActionOnline().myPage(); } },
        { "Preferences", kViews, [] { ActionOnline().preferences(); } },
        { "Minimize", kViews, [] { ActionWindow().minimise(); } },
        { "Zoom", kViews, [] { ActionWindow().zoom(); } },
        { "Welcome to Riffolo", kViews, [] { ActionWindow().welcomeToRiffolo(); } },
        { "Pedal Settings (MIDI)", kViews, [] { ActionWindow().pedalSettings(); } },
        { "Manual", 0, [] { ActionHelp().manual(); } },
        { "Shortcut", kDialogs, [] { ActionHelp().shortcut(); } },
        { "FAQ", 0, [] { ActionHelp().faq(); } },
        { "Contact Pexa", 0, [] { ActionHelp().contact(); } },
        { "Forum", 0, [] { ActionHelp().forum(); } },
        { "Check Update", 0, [] { ActionHelp().checkUpdate(); } },
        { "Pexa Website", 0, [] { ActionHelp().pexaWebsite(); } },
        { "Pexa Facebook", 0, [] { ActionHelp().pexaFacebook(); } },
        { "Pexa Twitter", 0, [] { ActionHelp().pexaTwitter(); } },
        { "About Riffolo", kViews, [] { ActionHelp().about(); } },
    };
    return table;
}

// Disabled while a song is loaded and the player records or previews a take.
const juce::StringArray kFileCommands { "New Riv Eza",     "Open Riv Eza",           "Open Recent Riv Eza",
                                        "Save Riv Eza",    "Save Riv Eza As",        "Open Audio File",
                                        "Open Recent Audio File", "Import iTunes",   "Import Audio CD" };

// Disabled while no song is loaded.
const juce::StringArray kSongCommands { "Zoom In",          "Zoom Out",         "Zoom Loop Area",
                                        "Save Riv Eza",     "Save Riv Eza As",  "Rewind",
                                        "Forward",          "Quick Rewind",     "Quick Forward",
                                        "Play Loop",        "Clear Loop",       "Set Loop Start",
                                        "Set Loop End",     "Previous Marker",  "Next Marker",
                                        "Tempo Up",         "Tempo Down",       "Original Tempo",
                                        "Pitch Up",         "Pitch Down",       "Original Pitch",
                                        "Loop On|Loop Off", "PSR On|PSR Off",   "Auto Change On|Auto Change Off",
                                        "New Riv Eza" };

// Whether ActionHost has every collaborator the command works through.
bool hasCollaborators (const juce::String& name)
{
    for (auto& entry : actionTable())
        if (name == entry.name)
            return ActionHost::Get().isInstalled (entry.needs);
    // A name without an entry needs no collaborator. This covers the fixed About and Preferences
    // commands too, for which getCommandName returns an empty string.
    return true;
}

// Numbers that a hashed name must not take. menuItemSelected and performAction tell these items
// apart by number alone, so a command sharing one would set off the fixed item's action instead.
// The range from the first recent file base runs to 10000 numbers past the audio base and so spans
// both recent lists.
bool isFixedItemNumber (int number) noexcept
{
    return number == CommandManager::kCommandAbout || number == CommandManager::kCommandPreferences
           || (number >= 1000 && number <= 1002) || (number >= 2000 && number <= 2001)
           || (number >= CommandManager::kRecentRivEzaBase && number < CommandManager::kRecentAudioFileBase + 10000)
           || number == CommandManager::kClearRecentRivEzas || number == CommandManager::kClearRecentAudioFiles;
}

template <typename Fn>
void forEachElement (const juce::XmlElement* element, Fn&& fn)
{
    // A null root, as when no definition was loaded, simply visits nothing. Otherwise a parent is
    // visited before its children, in document order, which decides who keeps a number that two
    // names share.
    if (element == nullptr)
        return;
    fn (*element);
    for (auto* child : element->getChildIterator())
        forEachElement (child, fn);
}

// The modifier letters combine in any order: "CS" gives command and shift. Outside macOS JUCE
// gives commandModifier and ctrlModifier the same value, so there "C" and "T" ask for the same
// key.
juce::KeyPress keyPressFor (const juce::String& shortcut, const juce::String& modifierLetters)
{
    int modifiers = 0;
    if (modifierLetters.containsChar ('C'))
        modifiers |= juce::ModifierKeys::commandModifier;
    if (modifierLetters.containsChar ('S'))
        modifiers |= juce::ModifierKeys::shiftModifier;
    if (modifierLetters.containsChar ('A'))
        modifiers |= juce::ModifierKeys::altModifier;
    if (modifierLetters.containsChar ('T'))
        modifiers |= juce::ModifierKeys::ctrlModifier;

    // The first character is the key code unless the text is one of the names below. A further
    // named key has to be added here, because other text counts by its first character alone.
    int key = shortcut[0];
    if (shortcut == "space")
        key = juce::KeyPress::spaceKey;
    else if (shortcut == "left")
        key = juce::KeyPress::leftKey;
    else if (shortcut == "right")
        key = juce::KeyPress::rightKey;
    else if (shortcut == "return")
        key = juce::KeyPress::returnKey;

    return juce::KeyPress (key, juce::ModifierKeys (modifiers), 0);
}
} // namespace

CommandManager::CommandManager()
{
    // Without the resource or its "MenuBar" entry the definition stays null. There are then no
    // menus, and getAllCommandIDs reports just the two fixed commands.
    if (auto* resource = CHVLResource::GetInstance())
        m_pMenuBarXml = resource->LoadXml ("MenuBar", "xml");
}

CommandManager::~CommandManager()
{
    // The framework command manager may still hold the menu bar model's listener.
    setApplicationCommandManagerToWatch (nullptr);
}

void CommandManager::setDefinitionForTests (std::unique_ptr<juce::XmlElement> definition)
{
    // The number and name tables were derived from the old definition, so they are dropped with it
    // and rebuilt at the next getAllCommandIDs or getCommandName. Pointers from getTopLevelMenus
    // end here as well.
    m_pMenuBarXml = std::move (definition);
    m_commandNames.clear();
    m_commandIDs.clear();
    m_bCommandIDsBuilt = false;
}

// Multiplies by 31 and adds the next character, in unsigned arithmetic so that long names wrap
// instead of overflowing a signed int. "PSR" has the codes 80, 83 and 82: 80 * 31 + 83 = 2563,
// then 2563 * 31 + 82 = 79535. The number depends on the name alone, so it stays the same from one
// run to the next and with the items in another order.
int CommandManager::HashCommandName (const juce::String& name) noexcept
{
    uint32_t hash = 0;
    for (auto p = name.getCharPointer(); ! p.isEmpty();)
        hash = 31u * hash + static_cast<uint32_t> (p.getAndAdvance());

    const auto value = static_cast<int32_t> (hash);
    // The smallest int32 has no positive counterpart and std::abs of it would overflow, so it is
    // returned as it is. Every other result is zero or positive.
    return value == std::numeric_limits<int32_t>::min() ? value : std::abs (value);
}

juce::StringArray CommandManager::GetActionNames()
{
    juce::StringArray names;
    for (auto& entry : actionTable())
        names.add (entry.name);
    return names;
}

juce::String CommandManager::getLabel (const juce::XmlElement& element)
{
    // A "Japanese" attribute that is missing or holds only blanks falls through to the Name, so an
    // untranslated item still has a label.
    if (CHVLResource::Text ("Language") == "ja")
        if (auto japanese = element.getStringAttribute ("Japanese").trimStart(); japanese.isNotEmpty())
            return japanese;
    return element.getStringAttribute ("Name");
}

bool CommandManager::isMenuItemValid (const juce::XmlElement* element) const
{
    // Linux is neither of the two systems the definition can single out: both kinds of item show.
    if (element == nullptr || element->getStringAttribute ("Name").isEmpty())
        return false;
    // A name that hashes to 0 cannot be a menu item, since JUCE menus use 0 for "nothing chosen".
    // Separators pass without a usable number.
    return HashCommandName (element->getStringAttribute ("Name")) != 0 || element->getBoolAttribute ("Separator");
}

void CommandManager::getAllCommandIDs (juce::Array<juce::CommandID>& commands)
{
    if (! m_bCommandIDsBuilt)
    {
        // Only leaves become commands; an element with children is a submenu. The walk runs once
        // and its result is kept, because getCommandName depends on it for nearly everything else
        // in this class.
        forEachElement (m_pMenuBarXml.get(), [this] (const juce::XmlElement& element) {
            if (element.getNumChildElements() > 0 || ! isMenuItemValid (&element))
                return;
            const auto name = element.getStringAttribute ("Name");
            const int number = HashCommandName (name);
            const juce::Identifier key { juce::String (number) };
            // The first name in document order keeps the number. A later, different name is left
            // out of both tables, as accepting it would make one number stand for two commands.
            // The same name appearing again is no conflict.
            if (const auto* known = m_commandNames.getVarPointer (key); known != nullptr && known->toString() != name)
            {
                jassertfalse; // two names share one number: the later one is not a command
                return;
            }
            if (isFixedItemNumber (number))
            {
                jassertfalse; // a name whose number is one of the fixed items
                return;
            }
            m_commandIDs.add (number);
            if (! m_commandNames.contains (key))
                m_commandNames.set (key, name);
        });
        // These two are not taken from the definition and get no entry in m_commandNames. That is
        // why getCommandInfo and performAction test their numbers before they ask for a name.
        m_commandIDs.add (kCommandAbout);
        m_commandIDs.add (kCommandPreferences);
        m_bCommandIDsBuilt = true;
    }
    // Appends, so whatever the caller's array already holds stays in it.
    commands.addArray (m_commandIDs);
}

// Applies the same tests as getAllCommandIDs but collects the refused names instead of asserting,
// and leaves the cached tables alone. Of two names with one number only the later is listed, since
// the earlier one still works; a name that hits a fixed number is listed even when it comes first.
juce::StringArray CommandManager::findCollidingNames() const
{
    juce::StringArray colliding;
    std::map<int, juce::String> seen;
    forEachElement (m_pMenuBarXml.get(), [&] (const juce::XmlElement& element) {
        const auto name = element.getStringAttribute ("Name");
        if (element.getNumChildElements() > 0 || ! isMenuItemValid (&element))
            return;
        const int number = HashCommandName (name);
        auto [it, added] = seen.emplace (number, name);
        if ((! added && it->second != name) || isFixedItemNumber (number))
            colliding.addIfNotAlreadyThere (name);
    });
    return colliding;
}

juce::String CommandManager::getCommandName (int command)
{
    // Builds the tables on demand, so callers need not have asked for the command list first. A
    // number that is not in them yields an empty string, which callers treat as "no such command".
    if (! m_bCommandIDsBuilt)
    {
        juce::Array<juce::CommandID> ignored;
        getAllCommandIDs (ignored);
    }
    return m_commandNames[juce::Identifier { juce::String (command) }].toString();
}

// Searches depth first and tests the element itself before its children. A submenu is therefore
// found ahead of an item of the same name inside it, which getCommandInfo has to undo. The pointer
// belongs to the definition and lasts as long as that does.
juce::XmlElement* CommandManager::getCommandElement (juce::XmlElement* element, const juce::String& name) const
{
    if (element == nullptr)
        return nullptr;
    if (element->getStringAttribute ("Name") == name)
        return element;
    for (auto* child : element->getChildIterator())
        if (auto* found = getCommandElement (child, name))
            return found;
    return nullptr;
}

// Asked afresh each time rather than cached, so the enabling rules follow the host's current song.
bool CommandManager::isSongLoaded()
{
    return ! ActionHost::Get().isSongEmpty (false);
}

bool CommandManager::isRecordingOrPreview()
{
    auto& host = ActionHost::Get();
    return host.getRecordingStatus() == 2 || host.isPreviewMode();
}

// The name selects which state to ask for, while the label, possibly translated, supplies the
// text. With the label "Play|Pause" the bar is at 4: while playing or recording the result is
// substring (5), "Pause", otherwise substring (0, 4), "Play". A label without a bar, or with a
// name not tested here, comes back whole. Without a dispatcher the play command shows its first
// half.
juce::String CommandManager::getCommandMultipleName (const juce::String& name, const juce::String& label)
{
    const int bar = label.indexOfChar ('|');
    if (bar < 0)
        return label;

    auto& host = ActionHost::Get();
    auto* dispatcher = m_pTaskDispatcher;
    bool second = false;
    if (name == "Play|Pause")
        second = dispatcher != nullptr && (dispatcher->isStateGroup ("AnyPlaying") || dispatcher->isStateGroup ("AnyRecording"));
    else if (name == "Loop On|Loop Off")
        second = host.IsABEnabled();
    else if (name == "PSR On|PSR Off")
        second = ! host.isPSRBypass();
    else if (name == "Auto Change On|Auto Change Off")
        second = host.isAutoChangeEnabled();
    else
        return label;

    return second ? label.substring (bar + 1) : label.substring (0, bar);
}

bool CommandManager::isCommandActive (int command)
{
    // Quitting works whatever is open; Stop (Return) also ends a count-in, which disables the menu.
    if (! m_bMenuBarEnabled)
    {
        // About and Preferences have an empty name and so are inactive while the menu bar is
        // disabled. The two exceptions skip isCommandEnabled altogether, its song and collaborator
        // tests included.
        const auto name = getCommandName (command);
        return name == "Quit"
               || (name == "Stop" && m_pTaskDispatcher != nullptr && m_pTaskDispatcher->isStateGroup ("AnyCounting"));
    }
    return isCommandEnabled (command);
}

// Combines the dispatcher's state, the song, the recording or preview mode and the collaborators.
// Nothing is stored: menus and the framework get the answer for the moment they ask.
bool CommandManager::isCommandEnabled (int command)
{
    const auto name = getCommandName (command);
    auto* dispatcher = m_pTaskDispatcher;
    // Without a dispatcher both helpers answer false, which leaves the four recording commands
    // disabled.
    auto isState = [dispatcher] (const char* state) { return dispatcher != nullptr && dispatcher->isState (state); };
    auto isGroup = [dispatcher] (const char* group) { return dispatcher != nullptr && dispatcher->isStateGroup (group); };
    const bool songLoaded = isSongLoaded();

    // Commands that have no branch below keep true and depend on the later tests alone. Each
    // recording command stays enabled in its own recording state as well as in "Initial", but not
    // in that of another kind of recording. "Recording" differs in needing a loaded song to start
    // from "Initial".
    bool candidate = true;
    if (name == "Recording")
        candidate = (isState ("Initial") && songLoaded) || isState ("RecordingRecording") || isState ("Playing");
    else if (name == "Recording Only Guitar")
        candidate = isState ("Initial") || isState ("RecordingOnlyGuitarRecording");
    else if (name == "Recording With Metronome")
        candidate = isState ("Initial") || isState ("RecordingWithMetronomeRecording");
    else if (name == "Recording With Drum")
        candidate = isState ("Initial") || isState ("RecordingWithDrumRecording");
    else if (name == "Play|Pause" || name == "Stop")
        candidate = songLoaded || isGroup ("AnyRecording");
    else if (name == "Welcome to Riffolo" || name == "About Riffolo")
        candidate = ! isGroup ("AnyRecording");

    // The rules below this return apply only with a song. "Play|Pause" and "Stop" are not in
    // kSongCommands, because a recording can run without a song; candidate decides for them.
    if (! songLoaded)
        return ! kSongCommands.contains (name) && candidate && hasCollaborators (name);

    // "New Riv Eza" is in both lists, so it is enabled only with a song loaded and neither
    // recording nor preview going on.
    if (isRecordingOrPreview() && kFileCommands.contains (name))
        return false;
    if (! hasCollaborators (name))
        return false;
    if (! candidate)
        return false;
    // The zoom commands work on the song's waveform.
    if (name.startsWith ("Zoom ") && ! ActionHost::Get().isThumbnailShown())
        return false;
    // Reached only after the waveform test above. The prefix tested there ends in a blank, so the
    // window command "Zoom" is not held to it.
    if (name == "Zoom Loop Area")
        return ActionHost::Get().IsABEnabled();
    if (name == "Import iTunes")
        return ! ActionHost::Get().isiTunesListShown();
    return true;
}

bool CommandManager::isCommandTicked (int command)
{
    if (auto* element = getCommandElement (m_pMenuBarXml.get(), getCommandName (command)))
        return (element->getIntAttribute ("Flags") & kFlagTicked) != 0;
    return false;
}

void CommandManager::setCommandFlags (int command, int flags)
{
    const auto name = getCommandName (command);
    // An unknown command has an empty name, which would match the first element without a Name
    // attribute and put the flags there.
    if (name.isNotEmpty())
        if (auto* element = getCommandElement (m_pMenuBarXml.get(), name))
            element->setAttribute ("Flags", flags);
}

void CommandManager::setCommandActive (int command, bool active)
{
    const auto name = getCommandName (command);
    if (name.isEmpty())
        return;
    if (auto* element = getCommandElement (m_pMenuBarXml.get(), name))
    {
        // Changes the disabled bit and keeps the others. In JUCE disabled is 1 and ticked is 2, so
        // a ticked command goes from 2 to 3 when switched off and back to 2 when switched on.
        const int flags = element->getIntAttribute ("Flags");
        element->setAttribute ("Flags", active ? (flags & ~kFlagDisabled) : (flags | kFlagDisabled));
    }
}

// Fills in what JUCE shows and tests for a command: label, shortcut, tick and active state. An
// unknown number leaves info as it was passed in, and addCommandItem checks for that case itself.
void CommandManager::getCommandInfo (juce::CommandID command, juce::ApplicationCommandInfo& info)
{
    if (command == kCommandPreferences || command == kCommandAbout)
    {
        const auto label = CHVLResource::Text (command == kCommandPreferences ? "Menu_System_Options_Preferences" : "AboutRiffolo");
        info.setInfo (label, label, kCategory, 0);
        if (command == kCommandPreferences)
            info.addDefaultKeypress (',', juce::ModifierKeys::commandModifier);
        info.setActive (isCommandActive (command));
        return;
    }

    const auto name = getCommandName (command);
    if (name.isEmpty())
        return;

    auto* element = getCommandElement (m_pMenuBarXml.get(), name);
    // A submenu of the same name: the command is among its children.
    while (element != nullptr && element->getNumChildElements() > 0)
    {
        // Were a submenu "Effect" to hold an item "Effect", the search would stop at the submenu,
        // which has neither shortcut nor flags of a command. Each round goes at least one level
        // deeper, so the loop ends at a leaf, or at null when no descendant has the name.
        juce::XmlElement* inChildren = nullptr;
        for (auto* child : element->getChildIterator())
            if ((inChildren = getCommandElement (child, name)) != nullptr)
                break;
        element = inChildren;
    }
    if (element == nullptr)
        return;

    const int flags = element->getIntAttribute ("Flags");
    if (const auto shortcut = element->getStringAttribute ("ShortCut"); shortcut.isNotEmpty())
    {
        const auto key = keyPressFor (shortcut, element->getStringAttribute ("Modifier"));
        info.addDefaultKeypress (key.getKeyCode(), key.getModifiers());
    }

    auto label = getCommandMultipleName (name, getLabel (*element));
    if (element->getBoolAttribute ("ThreeDots"))
        label << "...";

    // setInfo assigns the flags as a whole, so it has to come first. The two calls after it then
    // overwrite the ticked and disabled bits with the current state.
    info.setInfo (label, label, kCategory, flags);
    info.setTicked (isCommandTicked (command));
    info.setActive (isCommandActive (command));
}

// Tests no enabled state of its own. The result is true even for a number whose name has no entry
// in the table; such a command does nothing.
bool CommandManager::performAction (juce::CommandID command)
{
    if (command == kCommandAbout)
    {
        ActionHelp().about();
        return true;
    }
    if (command == kCommandPreferences)
    {
        ActionOnline().preferences();
        return true;
    }

    const auto name = getCommandName (command);
    for (auto& entry : actionTable())
        if (name == entry.name)
        {
            entry.perform();
            break;
        }
    return true;
}

void CommandManager::invokeCommand (int command)
{
    // Returns before the command runs; handleMessage picks it up from the message queue. The queue
    // takes over the message object, so it is not deleted here.
    postMessage (new CHVLMessage (kInvokeCommandMessage, command, 0, this));
}

void CommandManager::handleMessage (const juce::Message& message)
{
    // Other kinds of message, and those naming another object, are ignored. The true asks JUCE to
    // invoke asynchronously, so the command runs from a further message, after this handler has
    // returned.
    if (auto* posted = dynamic_cast<const CHVLMessage*> (&message))
        if (posted->m_iID == kInvokeCommandMessage && posted->m_pParam == this)
            m_commandManager.invokeDirectly (posted->m_iParam1, true);
}

void CommandManager::update()
{
    // Labels and states are worked out only when asked for, so this notice is what makes those
    // watching the command manager ask again.
    m_commandManager.commandStatusChanged();
}

void CommandManager::enableMenuBar (bool enabled)
{
    // The flag has to change before the notifications, because isCommandActive and createMenu read
    // it when the menus and commands are queried again. Listeners are told last, after the menu
    // bar has been registered in the enabling case.
    m_bMenuBarEnabled = enabled;
    m_commandManager.commandStatusChanged();
    menuItemsChanged();
    if (enabled)
        ActionHost::Get().registerMenuBar();
    CallListeners ([] (CommandManagerListener& listener) { listener.menuBarChanged(); });
}

// Leaves out menus bound to one system by an "OS" attribute. getMenuBarNames and getMenuForIndex
// both start from this list, which keeps the index JUCE passes in step with the names it was
// given. The elements still belong to the definition.
std::vector<const juce::XmlElement*> CommandManager::getTopLevelMenus() const
{
    std::vector<const juce::XmlElement*> menus;
    if (m_pMenuBarXml != nullptr)
        for (auto* element : m_pMenuBarXml->getChildIterator())
            if (element->getStringAttribute ("OS").isEmpty())
                menus.push_back (element);
    return menus;
}

juce::StringArray CommandManager::getMenuBarNames()
{
    juce::StringArray names;
    for (auto* element : getTopLevelMenus())
        names.add (getLabel (*element));
    return names;
}

juce::PopupMenu CommandManager::getMenuForIndex (int menuIndex, const juce::String&)
{
    juce::PopupMenu menu;
    const auto menus = getTopLevelMenus();
    // An index outside the list gives an empty menu.
    if (juce::isPositiveAndBelow (menuIndex, static_cast<int> (menus.size())))
        createMenu (menus[static_cast<size_t> (menuIndex)]->getFirstChildElement(), menu);
    return menu;
}

bool CommandManager::addRecentItems (juce::PopupMenu& menu, const juce::XmlElement& submenu, bool audio)
{
    auto* settings = StoredSettings::getInstance();
    const auto& list = audio ? settings->recentAudioFiles : settings->recentRivezaFiles;
    const int base = audio ? kRecentAudioFileBase : kRecentRivEzaBase;

    bool anyFile = false;
    // The item number carries the position in the stored list, with files that no longer exist
    // counted but not shown. If the second of three files is gone, the items are base + 0 and base
    // + 2, and menuItemSelected still finds the right file for each.
    for (int index = 0; index < list.getNumFiles(); ++index)
    {
        const auto file = list.getFile (index);
        if (! file.existsAsFile())
            continue;
        menu.addItem (base + index, file.getFileName());
        anyFile = true;
    }
    menu.addSeparator();
    // The definition's first child serves only as the label of the clearing item. That item is
    // enabled only when at least one file was shown.
    const auto* clear = submenu.getFirstChildElement();
    menu.addItem (audio ? kClearRecentAudioFiles : kClearRecentRivEzas, clear != nullptr ? getLabel (*clear) : juce::String(),
                  anyFile);
    return anyFile;
}

void CommandManager::addCommandItem (juce::PopupMenu& menu, int command)
{
    // Text, tick and enabled state as they are now; choosing it goes through the framework's
    // command manager to the window that performs the command.
    juce::ApplicationCommandInfo info (command);
    getCommandInfo (command, info);
    if (getCommandName (command).isEmpty())
        return;

    // JUCE does not fill in these fields for an item built by hand, so text, state and shortcut
    // are copied from info. Of several key presses only the first is displayed.
    juce::PopupMenu::Item item (info.shortName);
    item.itemID = command;
    item.commandManager = &m_commandManager;
    item.isEnabled = (info.flags & kFlagDisabled) == 0;
    item.isTicked = (info.flags & kFlagTicked) != 0;
    if (! info.defaultKeypresses.isEmpty())
        item.shortcutKeyDescription = info.defaultKeypresses.getReference (0).getTextDescriptionWithIcons();
    menu.addItem (std::move (item));
}

void CommandManager::createMenu (const juce::XmlElement* first, juce::PopupMenu& menu)
{
    // Takes the given element and its following siblings, and calls itself for ordinary submenus.
    // Separators are tested before validity because isMenuItemValid turns down an element without
    // a name.
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        if (element->getNumChildElements() == 0)
        {
            if (element->getBoolAttribute ("Separator"))
                menu.addSeparator();
            else if (isMenuItemValid (element))
                addCommandItem (menu, HashCommandName (element->getStringAttribute ("Name")));
            continue;
        }

        const auto name = element->getStringAttribute ("Name");
        // When recent files are not allowed, the submenu falls through to the last branch and
        // shows the definition's own children as ordinary commands, without any files.
        const bool recentAllowed = m_bMenuBarEnabled && ! isRecordingOrPreview();
        juce::PopupMenu submenu;

        if (name == "Open Recent Riv Eza" && recentAllowed)
            addRecentItems (submenu, *element, false);
        else if (name == "Open Recent Audio File" && recentAllowed)
            addRecentItems (submenu, *element, true);
        else if ((name == "Import Program" || name == "Export Program") && m_bMenuBarEnabled)
        {
            // Items are numbered by position: the first child gets the base, the second base + 1.
            // The order of the children in the definition therefore decides which action
            // menuItemSelected runs, and has to follow the order of the program constants.
            const int base = name == "Import Program" ? kImportEffectProgram : kExportEffectProgram;
            int index = 0;
            for (auto* child : element->getChildIterator())
                submenu.addItem (base + index++, getLabel (*child));
        }
        else
            createMenu (element->getFirstChildElement(), submenu);

        menu.addSubMenu (getLabel (*element), submenu, true);
    }
}

// Handles the items that are plain numbers rather than commands. Each recent list owns 10000
// numbers from its base, and isFixedItemNumber keeps command names out of both ranges, so
// subtracting the base gives the position in the list.
void CommandManager::menuItemSelected (int itemNumber, int)
{
    auto* settings = StoredSettings::getInstance();
    auto fileAt = [] (const juce::RecentlyOpenedFilesList& list, int index) {
        return juce::isPositiveAndBelow (index, list.getNumFiles()) ? list.getFile (index) : juce::File();
    };

    if (itemNumber >= kRecentAudioFileBase && itemNumber < kRecentAudioFileBase + 10000)
    {
        // An index that is no longer in the list (the list changed since the menu opened) is ignored.
        if (const auto file = fileAt (settings->recentAudioFiles, itemNumber - kRecentAudioFileBase); file != juce::File())
            ActionFile().openRecentAudioFile (file);
    }
    else if (itemNumber >= kRecentRivEzaBase && itemNumber < kRecentRivEzaBase + 10000)
    {
        if (const auto file = fileAt (settings->recentRivezaFiles, itemNumber - kRecentRivEzaBase); file != juce::File())
            ActionFile().openRecentJam (file);
    }
    else if (itemNumber == kImportEffectProgram)
        ActionFile().importEffectProgram();
    else if (itemNumber == kImportPSRProgram)
        ActionFile().importPSRProgram();
    else if (itemNumber == kImportDravoLEProgram)
        ActionFile().importDravoLEProgram();
    else if (itemNumber == kExportEffectProgram)
        ActionFile().exportEffectProgram();
    else if (itemNumber == kExportPSRProgram)
        ActionFile().exportPSRProgram();
    else if (itemNumber == kClearRecentAudioFiles || itemNumber == kClearRecentRivEzas)
    {
        (itemNumber == kClearRecentAudioFiles ? settings->recentAudioFiles : settings->recentRivezaFiles).clear();
        // The list is emptied before this, so the settings and the rebuilt menu both work from the
        // cleared state.
        settings->flush();
        menuItemsChanged();
    }
}
