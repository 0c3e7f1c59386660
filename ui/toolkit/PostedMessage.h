#pragma once

#include "base/CHVLMessage.h"

namespace Riffolo
{
// Whether the message is a CHVLMessage that `self` posted to itself: one whose pointer is `self`.
inline bool IsPostedTo (const juce::Message& message, const void* self)
{
    const auto* posted = dynamic_cast<const CHVLMessage*> (&message);
    return posted != nullptr && posted->m_pParam == self;
}
} // namespace Riffolo
