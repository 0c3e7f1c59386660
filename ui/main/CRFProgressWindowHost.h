#pragma once

#include "audio/converter/CRFProgressHost.h"

// Runs a long job (a conversion) behind a modal progress window with a cancel button: the window
// shows the job's progress and status text; cancelling asks the job's thread to exit and waits the
// job's time-out for it. The message loop keeps running meanwhile.
// Threads: RunJob on the message thread.
class CRFProgressWindowHost final : public CRFProgressHost
{
public:
    // The window's title (empty: "Riffolo").
    explicit CRFProgressWindowHost (juce::String title = {});

    bool RunJob (CRFProgressJob& job, int priority, const juce::String& cancelText, int cancelTimeoutMs) override;

private:
    juce::String m_title;
};
