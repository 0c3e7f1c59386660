#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

// Reference-counted process-wide instance of T; T derives from CHVLSingleton<T> publicly, as its
// first base. CreateInstance and DestroyInstance may be called from any thread (they serialise on
// the class lock); GetInstance takes no lock and relies on the application's order of creation
// and release. Not for use from static initialisers: the class lock is built during them.
template <class T>
class CHVLSingleton
{
public:
    // Constructs T when there is no instance; counts one holder on every call.
    static T* CreateInstance()
    {
        const juce::ScopedLock lock (sm_mCritical);

        if (sm_iRefCount == 0 && sm_pInstance.load (std::memory_order_relaxed) == nullptr)
            sm_pInstance.store (new T(), std::memory_order_release);

        ++sm_iRefCount;
        return sm_pInstance.load (std::memory_order_relaxed);
    }

    // Releases one holder; the last release deletes the instance. A count of 0 stays 0.
    static void DestroyInstance()
    {
        const juce::ScopedLock lock (sm_mCritical);

        if (sm_iRefCount <= 0)
            return;

        if (--sm_iRefCount == 0)
            delete sm_pInstance.exchange (nullptr, std::memory_order_acq_rel);
    }

    static T* GetInstance() noexcept { return sm_pInstance.load (std::memory_order_acquire); }

    // The lock that guards the object: the class lock unless T names one of its own. A T that is also
    // a CHVLListenerOwner implements it once for both.
    virtual juce::CriticalSection& ObtainCriticalSection() { return sm_mCritical; }

    // The class lock: guards creation and release, and serves T's own operations where T says so.
    inline static juce::CriticalSection sm_mCritical;

protected:
    CHVLSingleton() = default;
    virtual ~CHVLSingleton() = default;

    // Not used by the base; the null identifier unless the derived class sets one.
    juce::Uuid m_uuidID { juce::Uuid::null() };

private:
    inline static std::atomic<T*> sm_pInstance { nullptr };
    inline static juce::int32 sm_iRefCount = 0;

    CHVLSingleton (const CHVLSingleton&) = delete;
    CHVLSingleton& operator= (const CHVLSingleton&) = delete;
};
