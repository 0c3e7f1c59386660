/*
 * A posted command travels as an asynchronous message holding a weak reference to the poster and
 * is performed when the message thread gets to it. The handler is set and called on that thread
 * alone, so it needs no lock.
 */
#include "app/CRFRecorderCommandPoster.h"

// The shared reference is made here, so that posting threads only ever read it.
CRFRecorderCommandPoster::CRFRecorderCommandPoster()
{
    masterReference.getSharedPointer (this);
}

CRFRecorderCommandPoster::~CRFRecorderCommandPoster()
{
    // From here on the weak references in waiting messages give null, so those messages do
    // nothing.
    masterReference.clear();
}

void CRFRecorderCommandPoster::SetHandler (Handler handler)
{
    m_handler = std::move (handler);
}

void CRFRecorderCommandPoster::PostRecorderCommand (int commandId)
{
    // A plain pointer could dangle by the time the message runs.
    juce::WeakReference<CRFRecorderCommandPoster> self (this);
    juce::MessageManager::callAsync ([self, commandId] {
        if (auto* poster = self.get())
            poster->Perform (commandId);
    });
}

void CRFRecorderCommandPoster::Perform (int commandId)
{
    if (m_handler)
        m_handler (commandId);
    else
        juce::Logger::writeToLog ("Riffolo: recorder command " + juce::String (commandId) + " has no handler");
}
