#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// Installs process-wide hooks (the static Set… of the layers above and below) in the order they are
// added and removes them in reverse order when it goes. A required hook given nothing is logged and
// left as it was. Message thread.
class CHVLScopedHooks
{
public:
    CHVLScopedHooks() = default;
    ~CHVLScopedHooks() { Clear(); }

    // set (value) now and set (null) at the end.
    template <typename T, typename Setter>
    CHVLScopedHooks& Add (const char* name, T* value, Setter set, bool required = true)
    {
        if (value == nullptr)
        {
            if (required)
            {
                juce::Logger::writeToLog (juce::String ("Riffolo: required hook ") + name + " is missing");
                ++m_iMissing;
            }
            return *this;
        }
        set (value);
        m_removers.push_back ([set] { set (nullptr); });
        return *this;
    }

    // install () now and remove () at the end.
    CHVLScopedHooks& Add (std::function<void()> install, std::function<void()> remove)
    {
        install();
        m_removers.push_back (std::move (remove));
        return *this;
    }

    // Removes every hook, last added first.
    void Clear()
    {
        while (! m_removers.empty())
        {
            auto remove = std::move (m_removers.back());
            m_removers.pop_back();
            remove();
        }
    }

    int GetNumInstalled() const noexcept { return (int) m_removers.size(); }
    int GetNumMissing() const noexcept { return m_iMissing; }

private:
    std::vector<std::function<void()>> m_removers;
    int m_iMissing = 0;

    JUCE_DECLARE_NON_COPYABLE (CHVLScopedHooks)
};
