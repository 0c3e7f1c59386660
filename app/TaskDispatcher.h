#pragma once

#include <juce_core/juce_core.h>

namespace Riffolo
{
// Receives the workflow's named events from every task firer and answers state queries.
// Message thread only.
class TaskDispatcher
{
public:
    // An action a client hands to the dispatcher; it is told which dispatcher took it.
    class ActionCommand
    {
    public:
        virtual ~ActionCommand() = default;
        virtual const char* getName() = 0;
        virtual void perform() = 0;
        virtual void attachDispatcher (TaskDispatcher* dispatcher) = 0;
    };

    TaskDispatcher() = default;
    virtual ~TaskDispatcher() = default;

    virtual void registerNames (const juce::String* names, int count);
    virtual int getIDFromName (const juce::String& name);
    virtual juce::String getNameFromId (int id);
    virtual void stateUpdated (const juce::String& eventName) = 0;
    virtual void stateUpdatedById (int eventId) = 0;
    virtual bool isState (const juce::String& stateName);
    virtual void addAction (ActionCommand* command);
    virtual bool isStateGroup (const juce::String& groupName);

private:
    juce::StringArray m_asNames;

    JUCE_DECLARE_NON_COPYABLE (TaskDispatcher)
};
} // namespace Riffolo
