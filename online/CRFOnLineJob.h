#pragma once

#include "base/CHVLListenerOwner.h"
#include "online/CRFOnLineCommandListener.h"

#include <memory>

// Base of the requests that a client queues on its worker thread. A job runs once and is deleted by
// the pool; the client is its only command listener. When the pool asks it to stop, its request is
// given up at once and nobody is told. Constructed on the caller's thread, run on the worker.
class CRFOnLineJob : public juce::ThreadPoolJob,
                     public CHVLListenerOwner<CRFOnLineCommandListener>
{
public:
    explicit CRFOnLineJob (const juce::String& name) : juce::ThreadPoolJob (name) {}

    juce::CriticalSection& ObtainCriticalSection() override { return m_mCritical; }

    // One request: GET with the URL's parameters in the query, or POST with a form body. The reply's
    // document element, or null when nothing usable came back (no connection, a time-out, a reply
    // too large or not well formed). Cancelled (null) when cancelled() turns true.
    static std::unique_ptr<juce::XmlElement> Fetch (const juce::URL& url, const juce::String& headerBlock,
                                                    bool carriesToken, const juce::String* formBody,
                                                    const std::function<bool()>& cancelled);

    // A reply made here instead of asking the service: a "riffolo_api" root with one section.
    static std::unique_ptr<juce::XmlElement> MakeLocalReply (const juce::String& section, int status);

protected:
    std::unique_ptr<juce::XmlElement> Fetch (const juce::URL& url, const juce::String& headerBlock,
                                             bool carriesToken, const juce::String* formBody = nullptr);

    template <typename Fn>
    void Report (Fn&& fn)
    {
        if (! shouldExit())
            CallListeners (fn);
    }

private:
    juce::CriticalSection m_mCritical;
};
