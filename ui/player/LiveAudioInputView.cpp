/*
 * Records the level of one tap on the audio thread and draws it as a moving trace. Of the two
 * recording methods, the one matching m_eInput passes its block to capture(), which reduces frames
 * to ring values, and paint() reads them back through getValue(). The ring and m_iWrite are the
 * only changing data both threads use.
 */
#include "ui/player/LiveAudioInputView.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "engine/CRFAudioProcessor.h"
#include "ui/core/GuiManager.h"
#include "ui/toolkit/FontManager.h"

#include <cmath>

namespace Riffolo
{
LiveAudioInputView::LiveAudioInputView (Input input)
    : m_eInput (input),
      m_sLabel (input == kGuitar ? "Guitar" : "Music + Guitar"),
      m_labelFont (FontManager::ResolveTypefaceName ("Helvetica"), 18.0f, juce::Font::plain)
{
    // Cleared before addRecorderCallback(), after which the audio thread may write here.
    for (auto& value : m_aRing)
        value.store (0.0f, std::memory_order_relaxed);
    setOpaque (true);
    if (auto* processor = CRFAudioProcessor::GetInstance())
        processor->addRecorderCallback (this);
    m_listening.add (GuiManager::GetInstance(), this);
}

LiveAudioInputView::~LiveAudioInputView()
{
    // After this returns the audio thread hands this view no further block.
    if (auto* processor = CRFAudioProcessor::GetInstance())
        processor->removeRecorderCallback (this);
}

// The mask wraps negative indexes because kRingSize is a power of two: with m_iWrite 0 and age 0,
// -1 & 1023 gives 1023.
float LiveAudioInputView::getValue (int age) const noexcept
{
    const int index = (m_iWrite.load (std::memory_order_relaxed) - 1 - age) & (kRingSize - 1);
    return m_aRing[(size_t) index].load (std::memory_order_relaxed);
}

void LiveAudioInputView::guitarEffectRecording (const float** channels, int numChannels, int numSamples)
{
    if (m_eInput == kGuitar)
        capture (channels, numChannels, numSamples);
}

void LiveAudioInputView::masterOutputRecording (const float** channels, int numChannels, int numSamples)
{
    if (m_eInput == kMaster)
        capture (channels, numChannels, numSamples);
}

void LiveAudioInputView::capture (const float** channels, int numChannels, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;
    int write = m_iWrite.load (std::memory_order_relaxed);
    for (int frame = 0; frame < numSamples; ++frame)
    {
        for (int c = 0; c < numChannels; ++c)
            if (channels != nullptr && channels[c] != nullptr)
                m_fAccumulator += std::abs (channels[c][frame]);
        // The frame is summed before this test, so 100 skipped frames and the storing one make
        // 101. A steady 0.5 on one channel gives 101 * 0.5 * 0.006 = 0.303. The countdown and the
        // sum carry over between blocks, so a value can span two of them.
        if (m_iCountdown > 0)
        {
            --m_iCountdown;
            continue;
        }
        m_aRing[(size_t) write].store (m_fAccumulator * kScale, std::memory_order_relaxed);
        write = (write + 1) & (kRingSize - 1);
        m_iWrite.store (write, std::memory_order_relaxed);
        m_iCountdown = kFramesPerValue;
        m_fAccumulator = 0.0f;
    }
}

void LiveAudioInputView::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const float h = (float) getHeight(), mid = h * 0.5f;
    g.fillAll (juce::Colours::black);
    const juce::Colour accent (SelectedColour);
    g.setColour (accent.withAlpha (0.5f));
    g.drawLine (0.0f, mid, (float) w, mid, 0.5f);

    g.setColour (accent.withAlpha (0.75f));
    // The newest value lands in column n - 1: at a width of 300, column 0 has age 299. Past 1024
    // columns only the middle line is drawn.
    const int n = juce::jmin (w, kRingSize);
    for (int column = 0; column < n; ++column)
    {
        const float v = getValue (n - 1 - column);
        if (v > 0.0f)
            g.drawVerticalLine (column, mid - v * mid, mid + v * mid);
    }

    g.setColour (juce::Colour (TextColour));
    g.setFont (m_labelFont);
    g.drawText (m_sLabel, 10, 10, 1000, 30, juce::Justification::topLeft, true);
}
} // namespace Riffolo
