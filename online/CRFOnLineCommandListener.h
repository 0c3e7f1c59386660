#pragma once

#include <juce_core/juce_core.h>

// Between a job and the client that queued it, on the client's worker thread. The reply is the
// document element of the service's answer, or null; the job deletes it after the call.
class CRFOnLineCommandListener
{
public:
    virtual ~CRFOnLineCommandListener() = default;

    virtual void OnRFOnLineCommandSearchReturned (const juce::Uuid&, juce::ThreadPoolJob*, juce::XmlElement*, const juce::String& /*words*/) {}
    virtual void OnRFOnLineCommandPostReturned (juce::ThreadPoolJob*, juce::XmlElement*) {}
    virtual void OnRFOnLineCommandEditReturned (juce::ThreadPoolJob*, juce::XmlElement*) {}
    virtual void OnRFOnLineCommandDeleteReturned (juce::ThreadPoolJob*, juce::XmlElement*) {}
    virtual void OnRFOnLineCommandTopHitReturned (const juce::Uuid&, juce::ThreadPoolJob*, juce::XmlElement*, const juce::String& /*words*/) {}
    virtual void OnRFOnLineCommandFavoriteReturned (juce::ThreadPoolJob*, juce::XmlElement*) {}
    virtual void OnRFOnLineCommandUserValidationReturned (juce::ThreadPoolJob*, juce::XmlElement*) {}
};
