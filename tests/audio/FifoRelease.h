#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace riffolo::test
{
// A FIFO at file (which must not exist yet); true when made.
inline bool makeFifo (const juce::File& file)
{
    return ::mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0;
}

// Runs work on a thread of its own and tells whether it ended within timeoutMs. Work that is
// stuck opening one of the FIFOs is set free by opening them for writing, so a regression fails
// instead of hanging the test.
inline bool finishesDespiteFifos (const std::vector<juce::File>& fifos, std::function<void()> work,
                                  int timeoutMs = 10000)
{
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    std::thread worker ([work = std::move (work), done] {
        work();
        done->set_value();
    });

    const bool inTime = finished.wait_for (std::chrono::milliseconds (timeoutMs)) == std::future_status::ready;
    for (int round = 0; ! inTime && round < 3000; ++round)
    {
        if (finished.wait_for (std::chrono::milliseconds (10)) == std::future_status::ready)
            break;
        for (const auto& fifo : fifos)
        {
            const int fd = ::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close (fd);
        }
    }

    if (finished.wait_for (std::chrono::seconds (0)) == std::future_status::ready)
        worker.join();
    else
        worker.detach();
    return inTime;
}
} // namespace riffolo::test
