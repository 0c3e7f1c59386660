#pragma once

#include <juce_core/juce_core.h>

// An ordered list of listener pointers (not owned; a pointer added twice is held twice). Adding and
// removing take the list lock and may be called from any thread. The owning class notifies: it walks
// the list by index and reads the length anew before every call, so a listener may remove itself or
// add another from inside a notification on the same thread.
template <class L>
class CHVLListenerOwner
{
public:
    virtual ~CHVLListenerOwner() = default;

    // The owning object's lock; a class deriving from CHVLSingleton as well implements it once for both.
    virtual juce::CriticalSection& ObtainCriticalSection() = 0;

    void AddListener (L* listener)
    {
        const juce::ScopedLock lock (m_mListenerCritical);
        m_apListeners.add (listener);
    }

    // Removes the first entry equal to the pointer; nothing happens when it is absent.
    void RemoveListener (L* listener)
    {
        const juce::ScopedLock lock (m_mListenerCritical);
        const int index = m_apListeners.indexOf (listener);

        if (index >= 0)
            m_apListeners.remove (index);
    }

protected:
    CHVLListenerOwner() = default;

    // Calls fn (L&) for every listener in list order. Each step reads the length and the entry under
    // the list lock but calls the listener outside it, so listeners may be added or removed from any
    // thread meanwhile. Takes a lock: not for the audio thread.
    template <typename Fn>
    void CallListeners (Fn&& fn)
    {
        for (int index = 0;; ++index)
        {
            L* listener = nullptr;
            {
                const juce::ScopedLock lock (m_mListenerCritical);

                if (index >= m_apListeners.size())
                    return;

                listener = m_apListeners.getUnchecked (index);
            }

            if (listener != nullptr)
                fn (*listener);
        }
    }

    juce::Array<L*> m_apListeners;
    juce::CriticalSection m_mListenerCritical;

private:
    CHVLListenerOwner (const CHVLListenerOwner&) = delete;
    CHVLListenerOwner& operator= (const CHVLListenerOwner&) = delete;
};
