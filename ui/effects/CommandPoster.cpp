#include "ui/effects/CommandPoster.h"

#include "base/CHVLMessage.h"

namespace Riffolo
{
CommandPoster::CommandPoster (juce::Component& owner) : m_owner (owner)
{
    // The listener's weak reference is made lazily; making it here keeps later posts from other
    // threads off that path.
    juce::WeakReference<juce::MessageListener> prime (this);
}

void CommandPoster::Post (int command)
{
    postMessage (new CHVLMessage (command, 0, 0, nullptr));
}

void CommandPoster::handleMessage (const juce::Message& message)
{
    if (auto* posted = dynamic_cast<const CHVLMessage*> (&message))
        m_owner.handleCommandMessage (posted->m_iID);
}
} // namespace Riffolo
