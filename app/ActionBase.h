#pragma once

#include <juce_core/juce_core.h>

class CHVLResource;
class CommandManager;
class Preferences;

namespace Riffolo
{
class ActionHost;
class TaskDispatcher;

// Base of the command actions: takes the process-wide collaborators as they are when it is made
// (an action lives for one command) and opens localised web addresses. Message thread only.
class ActionBase
{
public:
    ActionBase();
    virtual ~ActionBase() = default;

    // Opens the address held by the localised text of the key in the default browser; an address
    // that is missing or not a well-formed web address opens nothing.
    virtual void openBrowser (const juce::String& key);

protected:
    // Fires a workflow event on the command manager's task dispatcher, when there is one.
    void fire (const juce::String& eventName);
    // Rebuilds the menu bar, so that two-state labels follow.
    void menuItemsChanged();
    juce::String localised (const juce::String& key) const;

    ActionHost& m_pHost;
    CommandManager* m_pCommandManager;
    Preferences* m_pPreferences;
    CHVLResource* m_pResource;
};
} // namespace Riffolo
