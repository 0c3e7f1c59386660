/*
 * A signal handler writes a byte into a pipe, and the message loop, watching the other end,
 * empties it and calls the stored request. The pipe and the request are shared globals, so one
 * installation exists at a time and a second one replaces the first.
 */
#include "app/CRFQuitSignals.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// A descriptor of -1 means not installed; Install and Remove both test the reading end for it.
int g_pipe[2] { -1, -1 };
std::function<void()> g_requestQuit;
const int kSignals[] { SIGTERM, SIGINT };

void onSignal (int)
{
    // Async-signal-safe: one write, errno kept for the interrupted code.
    const int saved = errno;
    const char byte = 1;
    // When the pipe is full the write fails at once, which loses nothing: the bytes already
    // waiting will wake the loop.
    [[maybe_unused]] const auto written = ::write (g_pipe[1], &byte, 1);
    errno = saved;
}

void onReadable (int fd)
{
    char bytes[16];
    bool any = false;
    // Empties the pipe, so several signals make one request: three pending bytes come in one read
    // and lead to one call. The loop ends because a read on the empty non-blocking pipe returns
    // -1.
    while (::read (fd, bytes, sizeof (bytes)) > 0)
        any = true;
    if (any && g_requestQuit)
        g_requestQuit();
}
} // namespace

bool CRFQuitSignals::Install (std::function<void()> requestQuit)
{
    if (g_pipe[0] >= 0)
        Remove();
    // Close-on-exec keeps started programs from inheriting the pipe, and non-blocking lets neither
    // the handler nor the reader hang.
    if (::pipe2 (g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        g_pipe[0] = g_pipe[1] = -1;
        return false;
    }
    g_requestQuit = std::move (requestQuit);
    juce::LinuxEventLoop::registerFdCallback (g_pipe[0], onReadable);

    // The handlers come last, when the pipe, the request and the callback are ready for a signal
    // that arrives at once.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool installed = true;
    // The call stands before the &&, so a failure for one signal does not skip the next.
    for (const int signal : kSignals)
        installed = ::sigaction (signal, &action, nullptr) == 0 && installed;
    return installed;
}

void CRFQuitSignals::Remove()
{
    // The handlers go first, so that none can write to a descriptor that is closed below.
    for (const int signal : kSignals)
        std::signal (signal, SIG_DFL);
    if (g_pipe[0] >= 0)
    {
        juce::LinuxEventLoop::unregisterFdCallback (g_pipe[0]);
        ::close (g_pipe[0]);
        ::close (g_pipe[1]);
        g_pipe[0] = g_pipe[1] = -1;
    }
    g_requestQuit = nullptr;
}
