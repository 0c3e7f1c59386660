#include "app/CRFGuidManager.h"

#include "library/CRFLibUtilities.h"

juce::Uuid CRFGuidManager::GenerateNewID()
{
    const juce::ScopedLock lock (ObtainCriticalSection());
    // The library's generator already never repeats its last identifier; the manager's own guard
    // keeps that promise for the identifiers it hands out as well.
    juce::Uuid id = CRFLibUtilities::GenerateNewID();
    while (id == m_uLastID)
    {
        juce::Thread::sleep (1);
        id = CRFLibUtilities::GenerateNewID();
    }
    m_uLastID = id;
    return id;
}
