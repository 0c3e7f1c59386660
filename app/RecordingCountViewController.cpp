/*
 * Puts the TaskDispatcher interface in front of a single RFRecordingAction, which holds all the
 * workflow state. Names are passed on as UTF-8, and events run their transitions and actions
 * before the call returns. Actions from clients are wrapped to fit the machine's own command type.
 * The overrides answer from the machine and do not consult the name list of the base class.
 */
#include "app/RecordingCountViewController.h"

#include <juce_events/juce_events.h>

namespace Riffolo
{
namespace
{
// Adapts a dispatcher action to the machine's action interface, owning it.
class ActionCommandWrapper final : public GenericStateMachine::ActionCommand
{
public:
    explicit ActionCommandWrapper (TaskDispatcher::ActionCommand* command) : m_pCommand (command) {}

    const char* getName() override { return m_pCommand->getName(); }
    void perform() override { m_pCommand->perform(); }

private:
    std::unique_ptr<TaskDispatcher::ActionCommand> m_pCommand;
};
} // namespace

RecordingCountViewController::RecordingCountViewController() : m_pMachine (std::make_unique<RFRecordingAction>()) {}

RecordingCountViewController::~RecordingCountViewController() = default;

int RecordingCountViewController::getIDFromName (const juce::String& name)
{
    return m_pMachine->getEventId (name.toRawUTF8());
}

juce::String RecordingCountViewController::getNameFromId (int id)
{
    return juce::String::fromUTF8 (m_pMachine->getEventName (id).c_str());
}

// Events from other threads must be posted to the message thread by their firer first.
void RecordingCountViewController::stateUpdated (const juce::String& eventName)
{
    // The check is a JUCE assertion, active in debug builds; a release build passes the event on
    // from whatever thread called.
    JUCE_ASSERT_MESSAGE_THREAD
    m_pMachine->triger (eventName.toRawUTF8());
}

void RecordingCountViewController::stateUpdatedById (int eventId)
{
    JUCE_ASSERT_MESSAGE_THREAD
    m_pMachine->triger (eventId);
}

bool RecordingCountViewController::isState (const juce::String& stateName)
{
    return m_pMachine->isState (stateName.toRawUTF8());
}

void RecordingCountViewController::addAction (TaskDispatcher::ActionCommand* command)
{
    if (command == nullptr)
        return;

    // The command learns its dispatcher before the machine is able to run it. The wrapper created
    // next owns it from then on.
    TaskDispatcher::addAction (command);
    m_pMachine->addAction (new ActionCommandWrapper (command));
}

bool RecordingCountViewController::isStateGroup (const juce::String& groupName)
{
    return m_pMachine->isStateGroup (groupName.toRawUTF8());
}

// Goes through the virtual stateUpdated(), so a subclass overriding that one sees these events
// too.
void RecordingCountViewController::pushNotifyStateUpdated (const juce::String& eventName)
{
    stateUpdated (eventName);
}

void RecordingCountViewController::pushNotifyStateUpdated (int eventId)
{
    stateUpdatedById (eventId);
}

// Yields a state id, while getIDFromName() yields an event id; the two must not be mixed.
int RecordingCountViewController::getStateIdByName (const juce::String& stateName)
{
    return m_pMachine->getStateId (stateName.toRawUTF8());
}

void RecordingCountViewController::setWorkflowHost (RecordingWorkflowHost* host) noexcept
{
    m_pMachine->setHost (host);
}

TaskDispatcher* createTaskDispatcher()
{
    return new RecordingCountViewController();
}
} // namespace Riffolo
