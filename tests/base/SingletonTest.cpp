/*
 * Exercises a counted singleton base: CreateInstance adds a holder and builds the object for the
 * first one, and DestroyInstance drops a holder and deletes the object with the last. A test class
 * counts its constructions, destructions and the highest number alive in atomics that the tests
 * share, so a test that checks them starts with resetCounters. The instance outlives a test unless
 * it is released, so each test gives back as many holders as it took.
 */
#include "base/CHVLListenerOwner.h"
#include "base/CHVLSingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
std::atomic<int> constructed { 0 };
std::atomic<int> destroyed { 0 };
std::atomic<int> alive { 0 };
std::atomic<int> mostAlive { 0 };

void resetCounters()
{
    constructed = destroyed = alive = mostAlive = 0;
}

class Manager : public CHVLSingleton<Manager>
{
public:
    Manager()
    {
        ++constructed;
        const int now = ++alive;
        // Raises the maximum without a lock. A failed exchange reloads seen, and the loop ends
        // once the stored value is at least now: with now 2 and 1 stored it writes 2, but if
        // another thread has stored 3 meanwhile it writes nothing.
        for (int seen = mostAlive; now > seen && ! mostAlive.compare_exchange_weak (seen, now);) {}
    }

    ~Manager() override
    {
        --alive;
        ++destroyed;
    }

    const juce::Uuid& id() const { return m_uuidID; }
};

// Fails its first construction.
class Fragile : public CHVLSingleton<Fragile>
{
public:
    Fragile()
    {
        // The base part is already built when this throws, so its destructor runs during
        // unwinding.
        if (sm_bFail)
            throw std::runtime_error ("construction failed");
    }

    inline static bool sm_bFail = true;
};
} // namespace

TEST (Singleton, CountsHoldersAndDeletesAtTheLastRelease)
{
    resetCounters();
    EXPECT_EQ (Manager::GetInstance(), nullptr);

    Manager* first = Manager::CreateInstance();
    Manager* second = Manager::CreateInstance();
    EXPECT_EQ (first, second);
    EXPECT_EQ (constructed, 1);
    EXPECT_TRUE (first->id().isNull());

    Manager::DestroyInstance();
    EXPECT_EQ (Manager::GetInstance(), first) << "one holder is left";
    EXPECT_EQ (destroyed, 0);

    Manager::DestroyInstance();
    EXPECT_EQ (Manager::GetInstance(), nullptr);
    EXPECT_EQ (destroyed, 1);

    Manager::DestroyInstance(); // a release without a holder does nothing
    EXPECT_EQ (destroyed, 1);

    EXPECT_NE (Manager::CreateInstance(), nullptr);
    EXPECT_EQ (constructed, 2) << "a new instance after the last release";
    Manager::DestroyInstance();
    EXPECT_EQ (destroyed, 2);
}

TEST (Singleton, HoldersOnManyThreadsShareOneInstanceDestroyedAtTheLastRelease)
{
    resetCounters();
    constexpr int threadCount = 8;
    std::vector<Manager*> seen (threadCount, nullptr);
    std::atomic<int> holding { 0 };
    std::vector<std::thread> threads;

    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back ([&, t] {
            // Each thread writes only its own slot of a vector sized beforehand, so no lock is
            // needed, and the slots are read after the joins.
            seen[static_cast<size_t> (t)] = Manager::CreateInstance();
            ++holding;
            // Holds back the releases until all eight threads have the instance. Without this wait
            // an early thread could bring the count to zero and a later one would construct again,
            // making constructed larger than 1.
            while (holding < threadCount)
                std::this_thread::yield();
            Manager::DestroyInstance();
        });

    for (auto& thread : threads)
        thread.join();

    for (auto* instance : seen)
        EXPECT_EQ (instance, seen[0]);

    EXPECT_EQ (constructed, 1);
    EXPECT_EQ (destroyed, 1);
    EXPECT_EQ (Manager::GetInstance(), nullptr);
}

TEST (Singleton, RacingCreateAndReleaseNeverMakesTwoInstances)
{
    resetCounters();
    std::vector<std::thread> threads;

    for (int t = 0; t < 6; ++t)
        threads.emplace_back ([] {
            // No thread waits for the others here, so the count may fall to zero many times and
            // constructed can be anything from 1 to 12000. What stays fixed is that no two objects
            // live at once and that each one built is also destroyed.
            for (int i = 0; i < 2000; ++i)
            {
                Manager::CreateInstance();
                Manager::DestroyInstance();
            }
        });

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (mostAlive, 1);
    EXPECT_EQ (constructed.load(), destroyed.load());
    EXPECT_EQ (Manager::GetInstance(), nullptr);
}

TEST (Singleton, FailedConstructionLeavesNoInstanceAndNoCount)
{
    EXPECT_THROW (Fragile::CreateInstance(), std::runtime_error);
    EXPECT_EQ (Fragile::GetInstance(), nullptr);

    // The lock was released and the count untouched: the next holder constructs afresh.
    Fragile::sm_bFail = false;
    EXPECT_NE (Fragile::CreateInstance(), nullptr);
    Fragile::DestroyInstance();
    EXPECT_EQ (Fragile::GetInstance(), nullptr);
}

namespace
{
struct NoEvents {};

class ListeningManager : public CHVLSingleton<ListeningManager>, public CHVLListenerOwner<NoEvents>
{
public:
    // Both bases declare this function, so the single override answers calls made through either
    // of them.
    juce::CriticalSection& ObtainCriticalSection() override { return m_mOwnLock; }
    juce::CriticalSection m_mOwnLock;
};
} // namespace

TEST (Singleton, OneLockOverrideServesBothBases)
{
    auto* plain = Manager::CreateInstance();
    EXPECT_EQ (&plain->ObtainCriticalSection(), &Manager::sm_mCritical) << "the class lock by default";
    Manager::DestroyInstance();

    auto* manager = ListeningManager::CreateInstance();
    // Going through a reference to each base makes the calls virtual ones, as code that knows just
    // one base would make them.
    CHVLSingleton<ListeningManager>& asSingleton = *manager;
    CHVLListenerOwner<NoEvents>& asOwner = *manager;
    EXPECT_EQ (&asSingleton.ObtainCriticalSection(), &manager->m_mOwnLock);
    EXPECT_EQ (&asOwner.ObtainCriticalSection(), &manager->m_mOwnLock);
    ListeningManager::DestroyInstance();
}
