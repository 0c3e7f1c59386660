#pragma once

#include <functional>

// Turns SIGTERM (log-out, shut-down) and SIGINT into a quit request on the message thread, so that
// they end the program through its normal shut-down. The handler only writes one byte into a pipe;
// the message loop reads it and calls the request. Install and Remove on the message thread, with
// the message loop's manager in existence.
class CRFQuitSignals
{
public:
    // False when the pipe or a handler could not be set up (the signals then keep their defaults).
    static bool Install (std::function<void()> requestQuit);
    // Gives both signals back their default action and closes the pipe.
    static void Remove();
};
