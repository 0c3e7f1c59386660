#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A table-driven state machine: rows of (state, next state, event, action) ids, taken first match
// first. Events triggered from inside an action are processed at once, nested inside that action.
// Message thread only; holds no lock.
class GenericStateMachine
{
public:
    // One row of a subclass's table. Note the order: the event comes before the next state.
    struct RegisterInfo
    {
        const char* state;
        const char* event;
        const char* nextState;
        const char* action;
    };

    class ActionCommand
    {
    public:
        virtual ~ActionCommand() = default;
        virtual const char* getName() = 0;
        virtual void perform() = 0;

        // Triggers an event on the machine this command was added to.
        void triger (const char* eventName);

    private:
        friend class GenericStateMachine;
        GenericStateMachine* m_pMachine = nullptr;
    };

    GenericStateMachine() = default;
    virtual ~GenericStateMachine();

    int registerState (const char* name);
    int registerEvent (const char* name);
    int registerAction (const char* name);
    int registerStateGroup (const char* name);

    void registerStateInfo (const RegisterInfo* rows, int count);
    void addStateGroupInfo (const char* group, const char** states, int count);

    // Takes ownership; a command held under the same action name is destroyed first.
    void addAction (ActionCommand* command);
    void removeAction (ActionCommand* command);

    int getEventId (const char* name);
    int getStateId (const char* name);
    std::string getEventName (int id) const;

    bool isState (const char* name);
    bool isStateGroup (const char* name);

    void triger (const char* eventName);
    void triger (int eventId);

protected:
    // Called for an action that has no command object.
    virtual void action (const char* actionName) = 0;

    void processTriger (int eventId);
    void processAction();

private:
    struct Transition
    {
        int state;
        int nextState;
        int event;
        int action;
    };

    static int findOrAppend (std::vector<std::string>& names, const char* name);

    std::vector<std::string> m_asStates;
    std::vector<std::string> m_asEvents;
    std::vector<std::string> m_asActions;
    std::vector<std::string> m_asStateGroups;
    std::vector<Transition> m_aTransitions;
    int m_iCurrentState = 0;
    std::deque<int> m_aiEventQueue;
    std::deque<int> m_aiActionQueue;
    std::map<int, std::unique_ptr<ActionCommand>> m_mActions;
    std::vector<std::set<int>> m_aGroupMembers;

    GenericStateMachine (const GenericStateMachine&) = delete;
    GenericStateMachine& operator= (const GenericStateMachine&) = delete;
};
