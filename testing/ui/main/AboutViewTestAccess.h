#pragma once

#include "ui/main/AboutView.h"

namespace Riffolo
{
// Reaches the about view's version, credits and encoder texts.
struct AboutViewTestAccess
{
    static juce::Label& versionLabel (AboutView& v) { return v.m_versionLabel; }
    static juce::Label& creditsLabel (AboutView& v) { return v.m_creditsLabel; }
    static juce::Label& encoderLabel (AboutView& v) { return v.m_encoderLabel; }
};
} // namespace Riffolo
