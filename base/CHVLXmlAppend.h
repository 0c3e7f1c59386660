#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// juce::XmlElement appends a child by walking its whole child list, so building a list of n
// children one by one costs n²/2 steps. This appends many in one linear pass: the existing children
// are taken off the front and everything is put back by prepending, last first. Takes over the new
// children. One thread at a time, like the element itself.
inline void CHVLAppendChildElements (juce::XmlElement& parent, std::vector<juce::XmlElement*> children)
{
    std::vector<juce::XmlElement*> all;
    all.reserve (size_t (parent.getNumChildElements()) + children.size());
    while (auto* first = parent.getFirstChildElement())
    {
        parent.removeChildElement (first, false);
        all.push_back (first);
    }
    all.insert (all.end(), children.begin(), children.end());

    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (*it != nullptr)
            parent.prependChildElement (*it);
}
