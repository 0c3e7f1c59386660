#pragma once

// Told on the message thread whenever the drum player starts or stops; the application adapts it
// to its state-change listeners.
class DrumPlayerListener
{
public:
    virtual ~DrumPlayerListener() = default;
    virtual void stateChanged() = 0;
};
