#pragma once

#include "engine/CRFPreferenceAttributes.h"

// The part of the preferences store the effect manager reads and writes (the store sits above the
// engine; the application implements this over it). Message thread.
class CRFEffectSettings : public CRFPreferenceAttributes
{
public:
    // Copies of every top-level element of the document with this tag, in document order.
    virtual juce::OwnedArray<juce::XmlElement> GetSections (const juce::String& tag) = 0;

    virtual int getCountingStartCountVolume() = 0;
    virtual int getCountingStartRecTiming() = 0;
    virtual void setCountingStartThreshold (double threshold) = 0;
    virtual void setCountingStartCountVolume (int volume) = 0;
    virtual void setCountingStartRecTiming (int timing) = 0;
};
