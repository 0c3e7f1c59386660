#pragma once

#include <atomic>

namespace Riffolo
{
// Whether part extraction is bypassed. The song player reads the flag on the audio thread every block.
class PSRSettings
{
public:
    bool isBypass() const noexcept { return m_bBypass.load (std::memory_order_relaxed); }
    void enableBypass (bool bypass) noexcept { m_bBypass.store (bypass, std::memory_order_relaxed); }

private:
    std::atomic<bool> m_bBypass { true };
};
} // namespace Riffolo
