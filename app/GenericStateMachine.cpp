/*
 * Runs a state machine from a table of rows, holding states, events, actions and groups as indexes
 * into tables of names. registerStateInfo fills the table; triger then queues an event,
 * processTriger moves to the next state of the first matching row, and processAction performs that
 * row's action through its command object or the action fallback. Looking up an unknown name adds
 * it, so a lookup always yields an id. The current state starts at id 0, which makes the first
 * state name registered the initial state.
 */
#include "app/GenericStateMachine.h"

void GenericStateMachine::ActionCommand::triger (const char* eventName)
{
    if (m_pMachine != nullptr)
        m_pMachine->triger (eventName);
}

GenericStateMachine::~GenericStateMachine() = default;

int GenericStateMachine::findOrAppend (std::vector<std::string>& names, const char* name)
{
    // Null and the empty string share one entry, so a row without an action name still gets an
    // action id of 0 or more.
    const std::string text (name != nullptr ? name : "");

    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text)
            return (int) i;

    names.push_back (text);
    return (int) names.size() - 1;
}

int GenericStateMachine::registerState (const char* name)  { return findOrAppend (m_asStates, name); }
int GenericStateMachine::registerEvent (const char* name)  { return findOrAppend (m_asEvents, name); }
int GenericStateMachine::registerAction (const char* name) { return findOrAppend (m_asActions, name); }

int GenericStateMachine::registerStateGroup (const char* name)
{
    const int id = findOrAppend (m_asStateGroups, name);

    // Keeps the member sets in step with the group names, so a returned id can index
    // m_aGroupMembers even before the group has states.
    if ((size_t) id >= m_aGroupMembers.size())
        m_aGroupMembers.resize ((size_t) id + 1);

    return id;
}

void GenericStateMachine::registerStateInfo (const RegisterInfo* rows, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // The order of registration decides the ids.
        Transition t;
        t.state = registerState (rows[i].state);
        t.nextState = registerState (rows[i].nextState);
        t.event = registerEvent (rows[i].event);
        t.action = registerAction (rows[i].action);
        m_aTransitions.push_back (t);
    }
}

void GenericStateMachine::addStateGroupInfo (const char* group, const char** states, int count)
{
    const int groupId = registerStateGroup (group);

    for (int i = 0; i < count; ++i)
        m_aGroupMembers[(size_t) groupId].insert (registerState (states[i]));
}

void GenericStateMachine::addAction (ActionCommand* command)
{
    if (command == nullptr)
        return;

    const int id = registerAction (command->getName());
    command->m_pMachine = this;
    m_mActions[id].reset (command);
}

void GenericStateMachine::removeAction (ActionCommand* command)
{
    if (command == nullptr)
        return;

    // Matches by name; erasing destroys the command held under it. The null test passes over empty
    // entries that the lookup in processAction creates.
    const auto it = m_mActions.find (registerAction (command->getName()));

    if (it != m_mActions.end() && it->second != nullptr)
        m_mActions.erase (it);
}

int GenericStateMachine::getEventId (const char* name) { return registerEvent (name); }
int GenericStateMachine::getStateId (const char* name) { return registerState (name); }

std::string GenericStateMachine::getEventName (int id) const
{
    if (id < 0 || (size_t) id >= m_asEvents.size())
        return {};

    return m_asEvents[(size_t) id];
}

bool GenericStateMachine::isState (const char* name)
{
    return registerState (name) == m_iCurrentState;
}

bool GenericStateMachine::isStateGroup (const char* name)
{
    const auto& members = m_aGroupMembers[(size_t) registerStateGroup (name)];
    return members.count (m_iCurrentState) != 0;
}

void GenericStateMachine::triger (const char* eventName)
{
    triger (getEventId (eventName));
}

void GenericStateMachine::triger (int eventId)
{
    m_aiEventQueue.push_back (eventId);

    while (! m_aiEventQueue.empty())
    {
        // Popped before processing, so a nested triger from an action does not see this event
        // again; it drains the queue itself and this loop then finds it empty.
        const int id = m_aiEventQueue.front();
        m_aiEventQueue.pop_front();
        processTriger (id);
    }
}

void GenericStateMachine::processTriger (int eventId)
{
    if (eventId < 0)
        return;

    for (const auto& t : m_aTransitions)
    {
        if (t.state == m_iCurrentState && t.event == eventId)
        {
            if (t.action >= 0)
                m_aiActionQueue.push_back (t.action);

            // The action runs in the new state.
            m_iCurrentState = t.nextState;
            // Without the break, later rows would be tested against the new state: with rows A to
            // B and B to C on one event, a single trigger would go from A to C.
            break;
        }
    }

    processAction();
}

void GenericStateMachine::processAction()
{
    while (! m_aiActionQueue.empty())
    {
        const int id = m_aiActionQueue.front();
        m_aiActionQueue.pop_front();

        if (id < 0)
            continue;

        if (auto* command = m_mActions[id].get())
        {
            command->perform();
        }
        else
        {
            // A copy: the fallback may register names and move the table.
            const std::string name ((size_t) id < m_asActions.size() ? m_asActions[(size_t) id] : std::string());
            action (name.c_str());
        }
    }
}
