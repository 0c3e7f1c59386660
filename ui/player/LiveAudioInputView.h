#pragma once

#include "engine/CRFAudioProcessRecorder.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>

namespace Riffolo
{
// A live trace of one of the audio processor's taps: the processed guitar or the master mix. The
// audio thread sums 101 frames of every channel into one level value of a 1024-value ring; the
// trace repaints every 20 ms from the newest values.
//
// Threads: guitarEffectRecording and masterOutputRecording on the audio thread (no allocation, no
// lock: the ring and its write index are relaxed atomics with one writer); everything else on the
// message thread.
class LiveAudioInputView : public juce::Component, public CRFAudioProcessRecorder, public GuiManagerListener
{
public:
    enum Input { kGuitar = 0, kMaster = 1 };
    static constexpr int kRingSize = 1024;
    static constexpr int kFramesPerValue = 100;
    static constexpr float kScale = 0.6f / 100.0f;

    explicit LiveAudioInputView (Input input);
    ~LiveAudioInputView() override;

    void paint (juce::Graphics&) override;
    void guitarEffectRecording (const float** channels, int numChannels, int numSamples) override;
    void masterOutputRecording (const float** channels, int numChannels, int numSamples) override;
    void guiIdle20() override { repaint(); }

private:
    void capture (const float** channels, int numChannels, int numSamples) noexcept;

    const Input m_eInput;
    const juce::String m_sLabel;
    const juce::Font m_labelFont;
    std::array<std::atomic<float>, kRingSize> m_aRing {};
    std::atomic<int> m_iWrite { 0 };
    // Audio thread only.
    int m_iCountdown = 0;
    float m_fAccumulator = 0.0f;

    ListenerRegistrations m_listening;

    // The n-th newest ring value (0 the newest).
    float getValue (int age) const noexcept;

    friend struct LiveAudioInputViewTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LiveAudioInputView)
};
} // namespace Riffolo
