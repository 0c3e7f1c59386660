#pragma once

#include <functional>
#include <vector>

// The sources a view listens to, each taken off again when this goes, last added first. Declare it as
// the view's last member, so that the listeners go before any other member and right after the
// destructor's body. The sources must outlive it. Message thread only.
class ListenerRegistrations
{
public:
    ListenerRegistrations() = default;
    ~ListenerRegistrations() { removeAll(); }

    // Adds the listener to the source, if there is one; both stay until removeAll or the end.
    template <typename Source, typename Listener>
    void add (Source* source, Listener* listener)
    {
        if (source == nullptr)
            return;
        source->AddListener (listener);
        m_removals.emplace_back ([source, listener] { source->RemoveListener (listener); });
    }

    void removeAll()
    {
        while (! m_removals.empty())
        {
            auto remove = std::move (m_removals.back());
            m_removals.pop_back();
            remove();
        }
    }

    ListenerRegistrations (const ListenerRegistrations&) = delete;
    ListenerRegistrations& operator= (const ListenerRegistrations&) = delete;

private:
    std::vector<std::function<void()>> m_removals;
};
