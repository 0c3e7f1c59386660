/*
 * Checks that messages keep their contents and order on the way from another thread to the message
 * thread, and that the critical section can be entered repeatedly by its owner. Posted messages
 * wait in the queue until the test pumps the dispatch loop, which fills the receiver's lists.
 */
#include "base/CCriticalSection.h"
#include "base/CHVLMessage.h"
#include "base/CRFUuidMessage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Records what reaches the message thread.
struct Receiver : juce::MessageListener
{
    void handleMessage (const juce::Message& message) override
    {
        const auto* hvl = dynamic_cast<const CHVLMessage*> (&message);
        ASSERT_NE (hvl, nullptr);
        ids.add (hvl->m_iID);
        pointers.add (hvl->m_pParam);

        // A message with a Uuid is also a CHVLMessage, so it has passed the check above; plain
        // ones leave uuid as it was.
        if (const auto* withUuid = dynamic_cast<const CRFUuidMessage*> (&message))
            uuid = withUuid->GetUuid();
    }

    juce::Array<int> ids;
    juce::Array<void*> pointers;
    juce::Uuid uuid { juce::Uuid::null() };
};

// Pumps in slices of 10 ms, for about five seconds at most. It returns quietly when time runs out,
// so the caller's own checks must catch a missing message.
void dispatchUntil (const std::function<bool()>& done)
{
    for (int round = 0; round < 500 && ! done(); ++round)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}
} // namespace

TEST (Message, CarriesNumberIntegersAndPointer)
{
    int target = 0;
    CHVLMessage message (7, -1, 2, &target);
    EXPECT_EQ (message.m_iID, 7);
    EXPECT_EQ (message.m_iParam1, -1);
    EXPECT_EQ (message.m_iParam2, 2);
    EXPECT_EQ (message.m_pParam, &target);
}

TEST (Message, PostedFromAnotherThreadArriveInOrderOnTheMessageThread)
{
    Receiver receiver;
    const juce::Uuid item;
    int target = 0;

    std::thread sender ([&] {
        // Ownership of the new message passes to JUCE, which deletes it after delivery.
        receiver.postMessage (new CHVLMessage (1, 0, 0, &target));
        receiver.postMessage (new CHVLMessage (2, 0, 0, nullptr));
        receiver.postMessage (new CRFUuidMessage (item, 3, 0, 0, nullptr));
    });
    sender.join();

    dispatchUntil ([&] { return receiver.ids.size() == 3; });

    EXPECT_EQ (receiver.ids, juce::Array<int> ({ 1, 2, 3 }));
    EXPECT_EQ (receiver.pointers[0], &target);
    EXPECT_EQ (receiver.pointers[1], nullptr);
    EXPECT_EQ (receiver.uuid, item);
}

TEST (CriticalSection, OwnerReentersAndOthersWaitUntilTheLastExit)
{
    CCriticalSection lock;
    lock.Enter();
    lock.Enter();
    // Two entries and one exit leave the lock held once, so the other thread must still wait.
    lock.Exit();

    std::atomic<bool> entered { false };
    std::thread other ([&] {
        lock.Enter();
        entered = true;
        lock.Exit();
    });

    // Gives the other thread time to reach the lock; if it is slower than this, the check below
    // still holds.
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    EXPECT_FALSE (entered) << "the lock was still held once";

    lock.Exit();
    other.join();
    EXPECT_TRUE (entered);
}
