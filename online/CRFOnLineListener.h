#pragma once

#include "online/CRFRiffoloNetAPIParser.h"

// What the online client reports to its users, on the client's worker thread.
class CRFOnLineListener
{
public:
    virtual ~CRFOnLineListener() = default;

    // A search result: a "Library" element the receiver takes over.
    virtual void OnRFOnLineSearchReturned (const juce::Uuid& /*id*/, juce::XmlElement* library) { delete library; }
    virtual void OnRFOnLinePostReturned (int /*status*/) {}
    virtual void OnRFOnLineEditReturned (juce::XmlElement* /*reply*/) {}
    virtual void OnRFOnLineDeleteReturned (juce::XmlElement* /*reply*/) {}
    virtual void OnRFOnLineUserValidationFinished (CRFRiffoloNetAPIParser::RiffoloNetAPIStatusCodes /*status*/) {}
};
