#pragma once

#include "app/CommandManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A command target whose commands are the command manager's: it lists them, describes them and
// performs them there; without a command manager it has none.
class CommandManagerTarget : public juce::ApplicationCommandTarget
{
public:
    void getAllCommands (juce::Array<juce::CommandID>& commands) override
    {
        if (auto* manager = CommandManager::GetInstance())
            manager->getAllCommandIDs (commands);
    }

    void getCommandInfo (juce::CommandID command, juce::ApplicationCommandInfo& info) override
    {
        if (auto* manager = CommandManager::GetInstance())
            manager->getCommandInfo (command, info);
    }

    bool perform (const InvocationInfo& info) override
    {
        auto* manager = CommandManager::GetInstance();
        return manager != nullptr && manager->performAction (info.commandID);
    }
};
