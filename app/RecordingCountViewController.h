#pragma once

#include "app/RFRecordingAction.h"
#include "app/TaskDispatcher.h"

#include <memory>

namespace Riffolo
{
// The application's one task dispatcher: forwards every event to the recording workflow's
// machine and answers state and group queries from it. Message thread only; takes no lock.
class RecordingCountViewController : public TaskDispatcher
{
public:
    RecordingCountViewController();
    ~RecordingCountViewController() override;

    // Names handed out here are event names; a new name is registered as an event.
    int getIDFromName (const juce::String& name) override;
    juce::String getNameFromId (int id) override;
    void stateUpdated (const juce::String& eventName) override;
    void stateUpdatedById (int eventId) override;
    bool isState (const juce::String& stateName) override;
    // Takes ownership of the command; it replaces any action of the same name.
    void addAction (TaskDispatcher::ActionCommand* command) override;
    bool isStateGroup (const juce::String& groupName) override;

    virtual void pushNotifyStateUpdated (const juce::String& eventName);
    virtual void pushNotifyStateUpdated (int eventId);
    virtual int getStateIdByName (const juce::String& stateName);

    // The collaborators of the workflow's actions; not owned, null for none.
    void setWorkflowHost (RecordingWorkflowHost* host) noexcept;

private:
    std::unique_ptr<RFRecordingAction> m_pMachine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingCountViewController)
};

// The application owns the dispatcher and deletes it last at shut-down.
TaskDispatcher* createTaskDispatcher();
} // namespace Riffolo
