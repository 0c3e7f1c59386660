/*
 * Drives a table-driven state machine, then a name dispatcher with the firer that forwards to it,
 * and last a listener list. The state machine tests share a fixture that registers one transition
 * table and one state group, built anew for each test, so the machine starts in "Idle". Events
 * move it along the table and run the action named in the matching row. An action runs either
 * through a command object handed to the machine or through a fallback that writes to a log, and
 * the tests read log and state to check effect and order.
 */
#include "app/GenericStateMachine.h"
#include "app/StateChangeNotifier.h"
#include "app/TaskDispatcher.h"
#include "app/TaskFirer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A machine whose actions without a command land in a log.
class LoggingMachine : public GenericStateMachine
{
public:
    // Takes the fallback entries, marked "fallback:", and also what commands push into it by
    // reference, so one vector shows their relative order.
    std::vector<std::string> log;

protected:
    void action (const char* name) override { log.push_back (std::string ("fallback:") + name); }
};

// Logs its name when run and reports its own destruction through an optional flag. The vector and
// the flag belong to the caller and must outlive the command, because the destructor still writes
// to the flag.
class LoggedCommand : public GenericStateMachine::ActionCommand
{
public:
    LoggedCommand (const char* name, std::vector<std::string>& log, bool* destroyed = nullptr)
        : m_name (name), m_log (log), m_destroyed (destroyed) {}
    ~LoggedCommand() override
    {
        if (m_destroyed != nullptr)
            *m_destroyed = true;
    }

    const char* getName() override { return m_name; }
    void perform() override { m_log.push_back (m_name); }

private:
    const char* m_name;
    std::vector<std::string>& m_log;
    bool* m_destroyed;
};

// Two rows share "Idle" and "go", which lets a test show that the first match wins. "Linked" is
// entered through "chain" and left through "follow", the pair that the nested event test needs.
const GenericStateMachine::RegisterInfo rows[] = {
    // state, event, next state, action
    { "Idle", "go", "Busy", "Start" },
    { "Idle", "go", "Never", "Wrong" },
    { "Busy", "stay", "Busy", "Nothing" },
    { "Busy", "done", "Idle", "Finish" },
    { "Busy", "chain", "Linked", "Chain" },
    { "Linked", "follow", "Idle", "Follow" },
};

class StateMachine : public ::testing::Test
{
protected:
    StateMachine()
    {
        machine.registerStateInfo (rows, (int) std::size (rows));
        // "Busy" stands here twice, so a repeated member must not disturb the group.
        const char* busy[] = { "Busy", "Busy", "Linked" };
        machine.addStateGroupInfo ("AnyWork", busy, 3);
    }

    LoggingMachine machine;
};
} // namespace

TEST_F (StateMachine, RegistrationOrderDecidesIdsAndTheFirstStateIsInitial)
{
    EXPECT_TRUE (machine.isState ("Idle"));
    // State, next state, event, action: "Busy" is registered second, "Never" fourth.
    EXPECT_EQ (machine.getStateId ("Idle"), 0);
    // Row one gives "Idle" 0 and "Busy" 1. Row two repeats "Idle", which keeps its id, and adds
    // "Never" as 2.
    EXPECT_EQ (machine.getStateId ("Busy"), 1);
    EXPECT_EQ (machine.getStateId ("Never"), 2);
    EXPECT_EQ (machine.getEventId ("go"), 0);
    // Events are numbered apart from states. "go" is used by two rows but takes one id, so "stay"
    // is 1.
    EXPECT_EQ (machine.getEventName (1), "stay");
    EXPECT_EQ (machine.getEventName (-1), "");
    EXPECT_EQ (machine.getEventName (99), "");
}

TEST_F (StateMachine, OnlyTheFirstMatchingRowIsTakenAndTheActionSeesTheNewState)
{
    bool sawBusy = false;

    struct Probe : GenericStateMachine::ActionCommand
    {
        GenericStateMachine& m;
        bool& seen;
        Probe (GenericStateMachine& machine, bool& flag) : m (machine), seen (flag) {}
        const char* getName() override { return "Start"; }
        // The state has already changed when perform runs, so the new state and its group are both
        // visible from inside the action.
        void perform() override { seen = m.isState ("Busy") && m.isStateGroup ("AnyWork"); }
    };

    machine.addAction (new Probe (machine, sawBusy));
    machine.triger ("go");

    EXPECT_TRUE (machine.isState ("Busy"));
    EXPECT_TRUE (sawBusy);
    EXPECT_TRUE (machine.log.empty()); // "Wrong" never ran
}

TEST_F (StateMachine, UnmatchedNegativeAndUnknownEventsChangeNothing)
{
    machine.triger ("done");     // no row in "Idle"
    machine.triger (-1);
    machine.triger ("unheard");  // registered on first use, matches no row
    EXPECT_TRUE (machine.isState ("Idle"));
    EXPECT_TRUE (machine.log.empty());
    EXPECT_EQ (machine.getEventName (machine.getEventId ("unheard")), "unheard");
}

TEST_F (StateMachine, ActionsWithoutCommandUseTheFallbackAndNoOpRowsAreValid)
{
    machine.triger ("go");
    // This row leads from "Busy" back to "Busy". Its action still runs, so "fallback:Nothing"
    // lands in the log although the state stays the same.
    machine.triger ("stay");
    machine.triger ("done");
    EXPECT_EQ (machine.log, (std::vector<std::string> { "fallback:Start", "fallback:Nothing", "fallback:Finish" }));
    EXPECT_TRUE (machine.isState ("Idle"));
}

TEST_F (StateMachine, EventTriggeredInsideAnActionCompletesBeforeTheActionReturns)
{
    struct Chain : GenericStateMachine::ActionCommand
    {
        std::vector<std::string>& log;
        GenericStateMachine& m;
        Chain (std::vector<std::string>& l, GenericStateMachine& machine) : log (l), m (machine) {}
        const char* getName() override { return "Chain"; }
        void perform() override
        {
            log.push_back ("chain begins");
            // Calls the command's inherited triger, which reaches the machine it was added to.
            // That machine is already in "Linked", so the "follow" row matches, and the nested
            // transition to "Idle" is finished when this call returns.
            triger ("follow");
            log.push_back (m.isState ("Idle") ? "chain ends in Idle" : "chain ends elsewhere");
        }
    };

    machine.addAction (new Chain (machine.log, machine));
    machine.addAction (new LoggedCommand ("Follow", machine.log));
    machine.triger ("go");
    // "go" has logged "fallback:Start" by now. Clearing leaves the entries of the chained events
    // alone for the comparison.
    machine.log.clear();
    machine.triger ("chain");

    EXPECT_EQ (machine.log, (std::vector<std::string> { "chain begins", "Follow", "chain ends in Idle" }));
    EXPECT_TRUE (machine.isState ("Idle"));
}

TEST_F (StateMachine, ACommandOfTheSameNameReplacesAndDestroysTheFirst)
{
    bool firstDestroyed = false, secondDestroyed = false;
    std::vector<std::string> first, second;
    machine.addAction (new LoggedCommand ("Start", first, &firstDestroyed));
    // The machine owns the commands it is given: adding a second one named "Start" deletes the
    // first, which sets its flag at once.
    machine.addAction (new LoggedCommand ("Start", second, &secondDestroyed));

    EXPECT_TRUE (firstDestroyed);
    machine.triger ("go");
    EXPECT_TRUE (first.empty());
    EXPECT_EQ (second.size(), 1u);

    // The probe lives on the stack and is never added. removeAction finds the stored command by
    // name, so the registered object is destroyed and not the one passed in.
    LoggedCommand probe ("Start", first);
    machine.removeAction (&probe);
    EXPECT_TRUE (secondDestroyed);
}

TEST_F (StateMachine, StateAndGroupQueriesRegisterNamesOnDemand)
{
    EXPECT_FALSE (machine.isState ("Later"));
    EXPECT_FALSE (machine.isStateGroup ("NoSuchGroup"));
    EXPECT_FALSE (machine.isStateGroup ("AnyWork"));

    // Asking for an unknown state gives it an id. The row registered afterwards must reuse that
    // id, or ids fetched early would go stale.
    const int laterId = machine.getStateId ("Later");
    const GenericStateMachine::RegisterInfo more[] = { { "Idle", "later", "Later", "Nothing" } };
    // A second registration adds to the table and leaves the current state alone: the machine is
    // still in "Idle", where the new row starts.
    machine.registerStateInfo (more, 1);
    EXPECT_EQ (machine.getStateId ("Later"), laterId);

    machine.triger ("later");
    EXPECT_TRUE (machine.isState ("Later"));
}

namespace
{
// Records what the firer forwards, with ids turned into text so that both kinds of notification
// share one ordered list.
class NamedDispatcher : public Riffolo::TaskDispatcher
{
public:
    std::vector<std::string> events;
    void stateUpdated (const juce::String& name) override { events.push_back (name.toStdString()); }
    void stateUpdatedById (int id) override { events.push_back (std::to_string (id)); }
    bool isStateGroup (const juce::String& group) override { return group == "Group"; }
};
} // namespace

TEST (TaskDispatcher, BaseNameListAndFirerForwarding)
{
    NamedDispatcher dispatcher;
    // The repeated "a" still resolves to its first position, 0. An unknown name gives -1, and ids
    // outside the list give an empty name.
    const juce::String names[] = { "a", "b", "a" };
    dispatcher.registerNames (names, 3);
    EXPECT_EQ (dispatcher.getIDFromName ("a"), 0);
    EXPECT_EQ (dispatcher.getIDFromName ("b"), 1);
    EXPECT_EQ (dispatcher.getIDFromName ("c"), -1);
    EXPECT_EQ (dispatcher.getNameFromId (-1), "");
    EXPECT_EQ (dispatcher.getNameFromId (3), "");
    EXPECT_FALSE (dispatcher.isState ("a"));

    Riffolo::TaskFirer firer;
    EXPECT_FALSE (firer.isStateGroup ("Group")); // no dispatcher yet

    firer.setDispatcher (&dispatcher);
    firer.notifyStateUpdated ("ev");
    // No name has the id 7. It arrives all the same, so ids are passed on without a lookup.
    firer.notifyStateUpdatedById (7);
    EXPECT_EQ (firer.getStateIdByName ("b"), 1);
    EXPECT_TRUE (firer.isStateGroup ("Group"));
    EXPECT_EQ (dispatcher.events, (std::vector<std::string> { "ev", "7" }));
}

namespace
{
// Counts its calls and, when removeFrom is set, takes itself off the list in the middle of a
// notification.
struct CountingListener : StateChangeListener
{
    int calls = 0;
    StateChangeNotifier* removeFrom = nullptr;
    void stateChanged() override
    {
        ++calls;
        if (removeFrom != nullptr)
            removeFrom->removeListener (this);
    }
};
} // namespace

TEST (StateChangeNotifier, KeepsOneEntryPerListenerAndSkipsNull)
{
    StateChangeNotifier notifier;
    CountingListener a, b, selfRemoving;
    selfRemoving.removeFrom = &notifier;

    notifier.addListener (&a);
    notifier.addListener (&a);
    notifier.addListener (nullptr);
    // The order matters: selfRemoving has to stand before b, so that its removal shifts an entry
    // the walk has not reached yet.
    notifier.addListener (&selfRemoving);
    notifier.addListener (&b);
    notifier.notifyStateChanged();

    EXPECT_EQ (a.calls, 1);
    EXPECT_EQ (selfRemoving.calls, 1);
    EXPECT_EQ (b.calls, 0); // moved into the removed listener's place during the walk

    notifier.removeListener (&a);
    // With a and selfRemoving gone, b is the one listener left and gets its first call, while the
    // other two counts stay at 1.
    notifier.notifyStateChanged();
    EXPECT_EQ (a.calls, 1);
    EXPECT_EQ (selfRemoving.calls, 1);
    EXPECT_EQ (b.calls, 1);
}
