#pragma once

#include "app/TaskDispatcher.h"

namespace Riffolo
{
// Base of every object that reports workflow events. The dispatcher is attached once at start-up
// and outlives the firer. Message thread only.
class TaskFirer
{
public:
    TaskFirer() = default;
    virtual ~TaskFirer() = default;

    virtual void setDispatcher (TaskDispatcher* dispatcher) { m_pDispatcher = dispatcher; }

    void notifyStateUpdated (const juce::String& eventName);
    void notifyStateUpdatedById (int eventId);
    // Yields an event id, despite the name.
    int getStateIdByName (const juce::String& name);
    bool isStateGroup (const juce::String& groupName);

private:
    TaskDispatcher* m_pDispatcher = nullptr;

    JUCE_DECLARE_NON_COPYABLE (TaskFirer)
};
} // namespace Riffolo
