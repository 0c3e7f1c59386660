#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// Hands a command number from any thread to a component's handleCommandMessage on the message
// thread. Built on the message thread with its owner; Post may then be called from any thread.
class CommandPoster : private juce::MessageListener
{
public:
    explicit CommandPoster (juce::Component& owner);
    ~CommandPoster() override = default;

    void Post (int command);

private:
    void handleMessage (const juce::Message&) override;

    juce::Component& m_owner;
    JUCE_DECLARE_NON_COPYABLE (CommandPoster)
};
} // namespace Riffolo
