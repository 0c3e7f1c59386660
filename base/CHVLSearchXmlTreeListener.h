#pragma once

#include <juce_core/juce_core.h>

class CHVLSearchXmlTree;

class CHVLSearchXmlTreeListener
{
public:
    virtual ~CHVLSearchXmlTreeListener() = default;

    // On the search thread; the listener takes over the result.
    virtual void OnHVLSearchResultReturned (CHVLSearchXmlTree*, juce::XmlElement* /*result*/, const juce::Uuid& /*searchId*/) {}
    // On the thread that called Search, when there was nothing to search.
    virtual void OnHVLSearchFinished (CHVLSearchXmlTree*) {}
};
