/*
 * Supplies the defaults for a dispatcher without a state machine: ids are positions in the
 * registered name list, and state queries answer false.
 */
#include "app/TaskDispatcher.h"

namespace Riffolo
{
void TaskDispatcher::registerNames (const juce::String* names, int count)
{
    m_asNames.clearQuick();

    for (int i = 0; names != nullptr && i < count; ++i)
        m_asNames.add (names[i]);
}

int TaskDispatcher::getIDFromName (const juce::String& name)
{
    // An unregistered name gives -1, for which getNameFromId() returns an empty string.
    return m_asNames.indexOf (name);
}

juce::String TaskDispatcher::getNameFromId (int id)
{
    return m_asNames[id];
}

bool TaskDispatcher::isState (const juce::String&) { return false; }

void TaskDispatcher::addAction (ActionCommand* command)
{
    if (command != nullptr)
        command->attachDispatcher (this);
}

bool TaskDispatcher::isStateGroup (const juce::String&) { return false; }
} // namespace Riffolo
