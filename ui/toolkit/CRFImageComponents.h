#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Small picture widgets. Message thread only.

// Paints one picture at its own size; 1 × 1 without one.
class CRFGeneralImageComponent : public juce::Component
{
public:
    explicit CRFGeneralImageComponent (const juce::Image& image);
    void paint (juce::Graphics&) override;

private:
    juce::Image m_image;
};

// Two pictures side by side as one, the first on the left (the amplifier, then its cabinet): as wide
// as both, as high as the higher, each centred vertically. With either picture missing it is 1 × 1
// and paints nothing. The routing view snapshots it into its combined module.
class CRFCombiImageComponent : public juce::Component
{
public:
    CRFCombiImageComponent (const juce::Image& first, const juce::Image& second);

    void UpdateSize();
    void paint (juce::Graphics&) override;
    void resized() override {}

private:
    friend struct CRFCombiImageComponentTestAccess;

    juce::Image m_imgFirst;
    juce::Image m_imgSecond;
    juce::Point<int> m_ptFirst;
    juce::Point<int> m_ptSecond;
};

// The expression pedal's position as a column of up to 45 LED rows on a 7 × 94 background.
class CRFExpPedalMeter : public juce::Component
{
public:
    static constexpr int kMaxLeds = 45;

    CRFExpPedalMeter();

    // The pedal's position, 0 to 127 (clamped).
    void SetValue (int value);

    void paint (juce::Graphics&) override;
    void resized() override {}

    // Our own 2 × 1 LED picture.
    static const unsigned char expPedalMeterLed_png[];
    static const int expPedalMeterLed_pngSize;

private:
    friend struct CRFExpPedalMeterTestAccess;

    juce::Image m_imgLed;
    juce::Image m_imgBack;
    int m_iLeds = 0;
};
