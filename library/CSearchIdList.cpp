/*
 * Tracks outstanding searches under one lock, with the latest identifier held apart from the list.
 */
#include "library/CSearchIdList.h"

void CSearchIdList::add (const juce::Uuid& id)
{
    const juce::ScopedLock lock (m_lock);
    m_ids.add (id);
    m_latest = id;
    m_bHasLatest = true;
}

void CSearchIdList::remove (const juce::Uuid& id)
{
    const juce::ScopedLock lock (m_lock);
    for (int index = m_ids.size(); --index >= 0;)
    {
        if (m_ids.getReference (index) == id)
        {
            m_ids.remove (index);
            return;
        }
    }
}

bool CSearchIdList::contains (const juce::Uuid& id) const
{
    const juce::ScopedLock lock (m_lock);
    return m_ids.contains (id);
}

bool CSearchIdList::isLatest (const juce::Uuid& id) const
{
    const juce::ScopedLock lock (m_lock);
    // After adding A then B and removing B, neither is the latest: B is gone from m_ids and
    // m_latest still holds B.
    return m_bHasLatest && m_latest == id && m_ids.contains (id);
}
