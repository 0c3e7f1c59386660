#pragma once

#include "audio/converter/CRFProgressHost.h"

#include <functional>

// Runs a job to its end without a window, for console programs and tests. An optional check,
// polled while the job runs, stands for the cancel button.
// Threads: RunJob on the controlling thread; the check is called there.
class CRFBlockingProgressHost : public CRFProgressHost
{
public:
    using CancelCheck = std::function<bool (const CRFProgressJob&)>;

    explicit CRFBlockingProgressHost (CancelCheck shouldCancel = {});

    bool RunJob (CRFProgressJob& job, int priority, const juce::String& cancelText, int cancelTimeoutMs) override;

    // The highest progress the job reported while it ran.
    double GetLastProgress() const noexcept { return m_dLastProgress; }

private:
    CancelCheck m_shouldCancel;
    double m_dLastProgress = 0.0;
};
