#pragma once

#include <juce_core/juce_core.h>

// The identifiers of the searches still outstanding, oldest first; one identifier may stand more than
// once. Every operation takes the list's re-entrant lock; lock()/unLock() hold it across several.
class CSearchIdList
{
public:
    void add (const juce::Uuid& id);
    // Removes the entry equal to id nearest the end; nothing when there is none.
    void remove (const juce::Uuid& id);
    bool contains (const juce::Uuid& id) const;
    // id is the identifier added last. Removing entries does not make an older request the latest
    // again, so a result that comes after a newer request's result is still outdated.
    bool isLatest (const juce::Uuid& id) const;

    void lock() const { m_lock.enter(); }
    void unLock() const { m_lock.exit(); }
    const juce::CriticalSection& getLock() const { return m_lock; }

private:
    juce::CriticalSection m_lock;
    juce::Array<juce::Uuid> m_ids;
    juce::Uuid m_latest = juce::Uuid::null();
    bool m_bHasLatest = false;
};
