#include "app/TaskFirer.h"

namespace Riffolo
{
// Every firer is attached before it can fire; a missing dispatcher is a wiring fault, not a crash.
void TaskFirer::notifyStateUpdated (const juce::String& eventName)
{
    jassert (m_pDispatcher != nullptr);

    if (m_pDispatcher != nullptr)
        m_pDispatcher->stateUpdated (eventName);
}

void TaskFirer::notifyStateUpdatedById (int eventId)
{
    jassert (m_pDispatcher != nullptr);

    if (m_pDispatcher != nullptr)
        m_pDispatcher->stateUpdatedById (eventId);
}

int TaskFirer::getStateIdByName (const juce::String& name)
{
    jassert (m_pDispatcher != nullptr);
    return m_pDispatcher != nullptr ? m_pDispatcher->getIDFromName (name) : -1;
}

bool TaskFirer::isStateGroup (const juce::String& groupName)
{
    return m_pDispatcher != nullptr && m_pDispatcher->isStateGroup (groupName);
}
} // namespace Riffolo
