/*
 * Pins down what happens when the listener list changes during a notification. The walk goes by
 * position and looks at the current list at each step, so removals shift later entries and
 * additions are still reached. Recorders log their names and may run an action that edits the list
 * from inside the callback. The last test edits the list from a second thread.
 */
#include "base/CHVLListenerOwner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace
{
struct EventListener
{
    virtual ~EventListener() = default;
    virtual void OnEvent() {}
};

class Owner : public CHVLListenerOwner<EventListener>
{
public:
    // The base class gets its lock through this override, so each owner has its own.
    juce::CriticalSection& ObtainCriticalSection() override { return m_mLock; }
    void Notify() { CallListeners ([] (EventListener& listener) { listener.OnEvent(); }); }
    int count() const { return m_apListeners.size(); }

private:
    juce::CriticalSection m_mLock;
};

// Logs its name on each event and runs an optional action from inside the notification.
struct Recorder : EventListener
{
    Recorder (std::vector<std::string>& log, std::string name) : m_log (log), m_name (std::move (name)) {}
    void OnEvent() override
    {
        // Logged before the action, so a listener that removes itself still shows up.
        m_log.push_back (m_name);
        if (action)
            action();
    }

    std::vector<std::string>& m_log;
    std::string m_name;
    std::function<void()> action;
};

using Log = std::vector<std::string>;
} // namespace

TEST (ListenerOwner, DuplicatesAreCalledTwiceAndRemovedOneAtATime)
{
    Owner owner;
    Log log;
    Recorder a (log, "a"), b (log, "b");
    owner.AddListener (&a);
    owner.AddListener (&b);
    owner.AddListener (&a);

    owner.Notify();
    EXPECT_EQ (log, (Log { "a", "b", "a" }));

    log.clear();
    owner.RemoveListener (&a); // the first entry only
    owner.Notify();
    EXPECT_EQ (log, (Log { "b", "a" }));

    owner.RemoveListener (nullptr); // absent: nothing happens
    EXPECT_EQ (owner.count(), 2);
}

// While a is called at position 0 it leaves, b slides to 0, and the walk goes on to position 1,
// which is now c. The second walk finds b and c in place.
TEST (ListenerOwner, ListenerRemovingItselfSkipsOnlyTheOneThatMovedIntoItsPlace)
{
    Owner owner;
    Log log;
    Recorder a (log, "a"), b (log, "b"), c (log, "c");
    a.action = [&] { owner.RemoveListener (&a); };
    owner.AddListener (&a);
    owner.AddListener (&b);
    owner.AddListener (&c);

    owner.Notify();
    EXPECT_EQ (log, (Log { "a", "c" })) << "b moved into a's place during the walk";

    log.clear();
    owner.Notify();
    EXPECT_EQ (log, (Log { "b", "c" }));
}

TEST (ListenerOwner, LastListenerRemovingItselfEndsTheWalk)
{
    Owner owner;
    Log log;
    Recorder a (log, "a"), b (log, "b");
    // Both entries are gone when this returns, so the walk must compare its position with the new
    // size, 0, and stop.
    b.action = [&] { owner.RemoveListener (&a); owner.RemoveListener (&b); };
    owner.AddListener (&a);
    owner.AddListener (&b);

    owner.Notify();
    EXPECT_EQ (log, (Log { "a", "b" }));
    EXPECT_EQ (owner.count(), 0);
}

TEST (ListenerOwner, ListenerAddedDuringAWalkIsCalledInTheSameWalk)
{
    Owner owner;
    Log log;
    Recorder a (log, "a"), late (log, "late");
    bool added = false;
    a.action = [&] {
        // Added at most once; otherwise every further notification would append another entry for
        // the same listener.
        if (! std::exchange (added, true))
            owner.AddListener (&late);
    };
    owner.AddListener (&a);

    owner.Notify();
    EXPECT_EQ (log, (Log { "a", "late" }));
}

TEST (ListenerOwner, ListenersChangeOnOneThreadWhileAnotherNotifies)
{
    Owner owner;
    struct Counter : EventListener
    {
        void OnEvent() override { ++calls; }
        std::atomic<int> calls { 0 };
    } resident, visitor;

    // The resident is added first and stays at position 0. The visitor comes and goes behind it,
    // so its removal never shifts the resident.
    owner.AddListener (&resident);
    std::atomic<bool> stop { false };

    std::thread changer ([&] {
        while (! stop)
        {
            owner.AddListener (&visitor);
            owner.RemoveListener (&visitor);
        }
    });

    for (int i = 0; i < 20000; ++i)
        owner.Notify();

    stop = true;
    // Each pass of the other thread ends with a removal, so after the join one entry is left.
    changer.join();

    EXPECT_EQ (resident.calls, 20000) << "the resident listener is never skipped by the other thread's changes";
    EXPECT_EQ (owner.count(), 1);
}
