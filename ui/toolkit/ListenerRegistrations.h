#pragma once

#include "base/CHVLScopedHooks.h"

// The sources a view listens to, each taken off again when this goes, last added first. Declare it as
// the view's last member, so that the listeners go before any other member and right after the
// destructor's body. The sources must outlive it. Message thread only.
class ListenerRegistrations
{
public:
    // Adds the listener to the source, if there is one; both stay until removeAll or the end.
    template <typename Source, typename Listener>
    void add (Source* source, Listener* listener)
    {
        if (source == nullptr)
            return;
        m_hooks.Add ([source, listener] { source->AddListener (listener); },
                     [source, listener] { source->RemoveListener (listener); });
    }

    void removeAll() { m_hooks.Clear(); }

private:
    CHVLScopedHooks m_hooks;
};
