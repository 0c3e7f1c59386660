#pragma once

#include "app/CommandManagerListener.h"
#include "base/CHVLListenerOwner.h"
#include "base/CHVLSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Riffolo
{
class TaskDispatcher;
}

// The application's menu commands: reads the "MenuBar" definition, numbers every command by the
// hash of its name, builds the menu bar, tells for each command whether it is enabled, ticked and
// what its label says now, and performs it through the action classes. Message thread only, except
// invokeCommand, which any thread may call.
class CommandManager : public CHVLSingleton<CommandManager>,
                       public CHVLListenerOwner<CommandManagerListener>,
                       public juce::MessageListener,
                       public juce::MenuBarModel
{
public:
    static constexpr int kCommandAbout = 100;
    static constexpr int kCommandPreferences = 101;

    // Plain items of the recent and program submenus.
    static constexpr int kRecentRivEzaBase = 10000;
    static constexpr int kRecentAudioFileBase = 20000;
    static constexpr int kClearRecentRivEzas = 91801276;
    static constexpr int kClearRecentAudioFiles = 43841035;
    static constexpr int kImportEffectProgram = 1000;
    static constexpr int kImportPSRProgram = 1001;
    static constexpr int kImportDravoLEProgram = 1002;
    static constexpr int kExportEffectProgram = 2000;
    static constexpr int kExportPSRProgram = 2001;

    juce::CriticalSection& ObtainCriticalSection() override { return sm_mCritical; }

    // 31-fold hash over the name's code points in wrapping 32-bit arithmetic, then its absolute
    // value (the lowest value stays as it is); 0 is no command.
    static int HashCommandName (const juce::String& name) noexcept;
    // The names of the performAction table, in table order.
    static juce::StringArray GetActionNames();

    void setTaskDispatcher (Riffolo::TaskDispatcher* dispatcher) noexcept { m_pTaskDispatcher = dispatcher; }
    Riffolo::TaskDispatcher* getTaskDispatcher() const noexcept { return m_pTaskDispatcher; }

    // Command target operations for the windows that hold the commands.
    void getAllCommandIDs (juce::Array<juce::CommandID>& commands);
    void getCommandInfo (juce::CommandID command, juce::ApplicationCommandInfo& info);
    bool performAction (juce::CommandID command);

    // Posts the command to the message thread, which performs it through the framework. Any thread.
    void invokeCommand (int command);
    void update();
    juce::ApplicationCommandManager& getCommandManager() noexcept { return m_commandManager; }

    int getCommandID (const juce::String& name) const noexcept { return HashCommandName (name); }
    juce::String getCommandName (int command);
    juce::XmlElement* getCommandElement (juce::XmlElement* element, const juce::String& name) const;
    juce::String getCommandMultipleName (const juce::String& name, const juce::String& label);
    bool isMenuItemValid (const juce::XmlElement* element) const;
    bool isCommandActive (int command);
    // The enabled rules of the command by song and workflow, whatever the menu bar's state.
    bool isCommandEnabled (int command);
    bool isCommandTicked (int command);
    void setCommandFlags (int command, int flags);
    void setCommandActive (int command, bool active);
    void enableMenuBar (bool enabled);
    bool isMenuBarEnabled() const noexcept { return m_bMenuBarEnabled; }

    // Names that share a number with another name or with a fixed item number; empty for a sound
    // definition. Registration keeps the first of them.
    juce::StringArray findCollidingNames() const;

    // juce::MenuBarModel
    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int menuIndex, const juce::String& menuName) override;
    void menuItemSelected (int itemNumber, int topLevelMenuIndex) override;
    void createMenu (const juce::XmlElement* first, juce::PopupMenu& menu);

    // juce::MessageListener
    void handleMessage (const juce::Message& message) override;

    // Replaces the definition (tests); null leaves an empty menu bar. Forgets the command list.
    void setDefinitionForTests (std::unique_ptr<juce::XmlElement> definition);

private:
    friend class CHVLSingleton<CommandManager>;
    CommandManager();
    ~CommandManager() override;

    // The label rule: "Japanese" when the language is Japanese and it is set, else "Name".
    static juce::String getLabel (const juce::XmlElement& element);
    bool isSongLoaded();
    bool isRecordingOrPreview();
    void addCommandItem (juce::PopupMenu& menu, int command);
    bool addRecentItems (juce::PopupMenu& menu, const juce::XmlElement& submenu, bool audio);
    std::vector<const juce::XmlElement*> getTopLevelMenus() const;

    juce::ApplicationCommandManager m_commandManager;
    std::shared_ptr<juce::XmlElement> m_pMenuBarXml;
    bool m_bMenuBarEnabled = true;
    juce::NamedValueSet m_commandNames;
    juce::Array<juce::CommandID> m_commandIDs;
    bool m_bCommandIDsBuilt = false;
    Riffolo::TaskDispatcher* m_pTaskDispatcher = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommandManager)
};
