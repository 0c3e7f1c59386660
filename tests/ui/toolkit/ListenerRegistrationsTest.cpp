/*
 * Checks that a registration adds its listener to the source at once, and that destroying the
 * registrations or calling removeAll takes the listeners off again, newest first. The fake sources
 * write to one shared log, which makes the order across sources visible.
 */
#include "ui/toolkit/ListenerRegistrations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
struct Listener {};

// A source that records what is done to its list, in one log shared by several sources.
struct Source
{
    std::string name;
    std::vector<std::string>* log;
    std::vector<Listener*> listeners;

    void AddListener (Listener* l) { listeners.push_back (l); log->push_back ("+" + name); }
    void RemoveListener (Listener* l)
    {
        listeners.erase (std::remove (listeners.begin(), listeners.end(), l), listeners.end());
        log->push_back ("-" + name);
    }
};
}

TEST (ListenerRegistrations, TakesEachListenerOffItsSourceLastAddedFirstAndSkipsMissingSources)
{
    std::vector<std::string> log;
    Source player { "player", &log, {} }, library { "library", &log, {} };
    Listener view;
    {
        ListenerRegistrations registrations;
        registrations.add (&player, &view);
        // The cast gives the null pointer a source type to add to; the log below shows no entry
        // for it.
        registrations.add (static_cast<Source*> (nullptr), &view);
        registrations.add (&library, &view);
        EXPECT_EQ (player.listeners.size(), 1u);
        EXPECT_EQ (library.listeners.size(), 1u);
    }
    EXPECT_TRUE (player.listeners.empty());
    EXPECT_TRUE (library.listeners.empty());
    EXPECT_EQ (log, (std::vector<std::string> { "+player", "+library", "-library", "-player" }));

    log.clear();
    ListenerRegistrations registrations;
    registrations.add (&player, &view);
    registrations.removeAll();
    // The second call finds nothing left to remove, so the log gains no second "-player".
    registrations.removeAll();
    EXPECT_EQ (log, (std::vector<std::string> { "+player", "-player" }));
}
