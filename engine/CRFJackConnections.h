#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

// The connections of one JACK client's ports, taken before its device closes and made again once
// it is open: JACK drops them with the client, and the framework reconnects only its own device.
// libjack is loaded at run time, as the framework loads it; without it, or without a server,
// nothing is taken and nothing is restored. The snapshot talks to the server through a short-lived
// client of its own.
//
// Threads: the message thread (it waits for the server); never the audio thread.
class CRFJackConnections
{
public:
    // Source port and destination port, full names ("client:port").
    using Connection = std::pair<juce::String, juce::String>;

    // Every connection of the ports of the client named clientName.
    static CRFJackConnections Take (const juce::String& clientName);
    // Makes the connections that are missing; returns how many could not be made.
    int Restore() const;


private:
    std::vector<Connection> m_connections;
};
