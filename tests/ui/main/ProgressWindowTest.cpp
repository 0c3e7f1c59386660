// The progress window that conversions run behind: it shows the job's progress and status, returns
// true when the job ends by itself, and its cancel button stops the job's thread.
#include "ui/main/CRFProgressWindowHost.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

namespace
{
// Counts to its length, one step every 5 ms; a length of 0 counts to kHeldStep and runs on there
// until it is told to exit.
class CountingJob : public juce::Thread, public CRFProgressJob
{
public:
    static constexpr int kHeldStep = 20;

    explicit CountingJob (int length) : juce::Thread ("CountingJob"), m_iLength (length) {}
    ~CountingJob() override { stopThread (2000); }

    void run() override
    {
        for (int step = 1; m_iLength == 0 || step <= m_iLength; ++step)
        {
            if (threadShouldExit())
                return;
            wait (5);
            m_iStep = m_iLength == 0 ? juce::jmin (step, kHeldStep) : step;
        }
    }

    juce::Thread& GetJobThread() override { return *this; }
    double GetJobProgress() const override { return m_iLength > 0 ? (double) m_iStep / m_iLength : 0.5; }
    juce::String GetJobStatus() const override { return "Converting step " + juce::String (m_iStep.load()); }

    std::atomic<int> m_iStep { 0 };

private:
    int m_iLength;
};

// The progress window while it is up, or null.
juce::AlertWindow* findProgressWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)); alert != nullptr && alert->isVisible())
            return alert;
    return nullptr;
}

juce::Button* findButton (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

// Calls back on the message thread, every 20 ms, while the modal loop runs.
struct Poll : juce::Timer
{
    explicit Poll (std::function<void()> fn) : callback (std::move (fn)) { startTimer (20); }
    ~Poll() override { stopTimer(); }
    void timerCallback() override { callback(); }
    std::function<void()> callback;
};
} // namespace

TEST (ProgressWindow, AJobThatEndsByItselfReportsSuccess)
{
    CountingJob job (60);
    CRFProgressWindowHost host ("Converting");
    EXPECT_TRUE (host.RunJob (job, 5, "Cancel", 2000));
    EXPECT_FALSE (job.isThreadRunning());
    EXPECT_EQ (job.m_iStep.load(), 60);
}

TEST (ProgressWindow, TheCancelButtonStopsTheJobAndReportsACancel)
{
    CountingJob job (0);
    CRFProgressWindowHost host ("Converting");
    juce::String title;
    bool shot = false;
    Poll poll ([&] {
        auto* alert = findProgressWindow();
        // Photographed once the window shows the step the job holds.
        if (alert == nullptr || ! alert->getDescription().endsWith ("Converting step " + juce::String (CountingJob::kHeldStep)))
            return;
        if (! shot)
        {
            title = alert->getName();
            riffolo::test::SaveScreenshot (*alert, "progress-window");
            shot = true;
        }
        if (auto* cancel = findButton (*alert, "Cancel"))
            cancel->triggerClick();
    });
    EXPECT_FALSE (host.RunJob (job, 5, "Cancel", 2000));
    EXPECT_TRUE (shot);
    EXPECT_EQ (title, "Converting");
    EXPECT_FALSE (job.isThreadRunning());
}
