/*
 * Add either serves a start's files at once or parks them in m_waiting, where a 100 ms timer
 * retries until the busy check lets them through. Both ways end in serve(), which takes starts
 * from the front, raises the program, opens the files one by one and collects the names that
 * failed. m_bServing keeps a nested call from starting a second round inside the first.
 */
#include "app/CRFInstanceLinkQueue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
constexpr int kPollMs = 100;
} // namespace

CRFInstanceLinkQueue::CRFInstanceLinkQueue (std::function<bool()> busy, std::function<void()> raise,
                                            std::function<bool (const juce::File&)> open)
    : m_busy (std::move (busy)), m_raise (std::move (raise)), m_open (std::move (open))
{
}

CRFInstanceLinkQueue::~CRFInstanceLinkQueue()
{
    stopTimer();
}

bool CRFInstanceLinkQueue::IsModalLoopRunning()
{
    auto* modal = juce::ModalComponentManager::getInstanceWithoutCreating();
    return modal != nullptr && modal->getNumModalComponents() > 0;
}

void CRFInstanceLinkQueue::Add (const juce::StringArray& files, Answer answer)
{
    // Behind others that wait, or while busy, this start waits too.
    if (! m_waiting.empty() || m_bServing || (m_busy && m_busy()))
    {
        // Answered now with an empty list and stored with a null answer, so serve() cannot answer
        // the same start twice.
        if (answer)
            answer (true, {});
        m_waiting.push_back ({ files, nullptr });
        startTimer (kPollMs);
        return;
    }
    m_waiting.push_back ({ files, std::move (answer) });
    serve();
}

void CRFInstanceLinkQueue::Clear()
{
    stopTimer();
    m_waiting.clear();
}

void CRFInstanceLinkQueue::timerCallback()
{
    serve();
}

void CRFInstanceLinkQueue::serve()
{
    if (m_bServing)
        return;
    const juce::ScopedValueSetter<bool> serving (m_bServing, true);
    while (! m_waiting.empty())
    {
        // Asked again before each start, since opening the previous one may have left the program
        // busy.
        if (m_busy && m_busy())
        {
            startTimer (kPollMs);
            return;
        }
        // Taken out of the deque before any callback runs, because an Add or Clear made while a
        // file opens changes m_waiting.
        auto handOn = std::move (m_waiting.front());
        m_waiting.pop_front();
        if (m_raise)
            m_raise();
        juce::StringArray notOpened;
        for (const auto& name : handOn.files)
        {
            // A relative name becomes the empty File and is reported as not opened, instead of
            // being resolved against this process's working folder.
            const juce::File file (juce::File::isAbsolutePath (name) ? juce::File (name) : juce::File());
            if (file == juce::File() || ! file.existsAsFile() || ! m_open || ! m_open (file))
                notOpened.add (name);
        }
        if (handOn.answer)
            handOn.answer (false, notOpened);
    }
    stopTimer();
}
