#pragma once

#include <juce_events/juce_events.h>

#include <deque>
#include <functional>

// The files that later starts hand on, opened on the message thread one start after another. While
// the program is busy (still starting, or a question is open in a modal loop, where a posted
// message would otherwise run nested inside it) they wait, in the order they came. Message thread.
class CRFInstanceLinkQueue : private juce::Timer
{
public:
    // Told once per start: queued when its files had to wait (they are opened later without a
    // second answer), else the files that could not be opened.
    using Answer = std::function<void (bool queued, const juce::StringArray& notOpened)>;

    // busy: whether hand-ons must wait now; raise: brings the program to the front; open: opens
    // one file, false when it could not.
    CRFInstanceLinkQueue (std::function<bool()> busy, std::function<void()> raise, std::function<bool (const juce::File&)> open);
    ~CRFInstanceLinkQueue() override;

    void Add (const juce::StringArray& files, Answer answer);
    // Drops what still waits (shut-down).
    void Clear();
    int GetNumWaiting() const noexcept { return (int) m_waiting.size(); }

    // True while a modal component (a question) is open.
    static bool IsModalLoopRunning();

private:
    struct HandOn
    {
        juce::StringArray files;
        Answer answer;
    };

    void timerCallback() override;
    void serve();

    std::function<bool()> m_busy;
    std::function<void()> m_raise;
    std::function<bool (const juce::File&)> m_open;
    std::deque<HandOn> m_waiting;
    // Opening a file can run a question's loop, inside which the timer fires again.
    bool m_bServing = false;

    JUCE_DECLARE_NON_COPYABLE (CRFInstanceLinkQueue)
};
