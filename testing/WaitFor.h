#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace riffolo::test
{
// Polls the condition every millisecond for up to timeoutMs (no message loop); true once it holds.
inline bool waitFor (const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;

        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    return true;
}
} // namespace riffolo::test
