#pragma once

#include "ui/extraction/PSRTextEditMediator.h"

namespace Riffolo::PSR
{
// The text fields registered with the text-edit mediator.
struct PSRTextEditMediatorTestAccess
{
    static const juce::Array<juce::Label*>& getLabels (PSRTextEditMediator& m) { return m.m_apLabels; }
};
} // namespace Riffolo::PSR
