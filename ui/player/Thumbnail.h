#pragma once

#include "ui/toolkit/ScaledPaintCache.h"
#include "ui/toolkit/ThumbnailWindow.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <tuple>

namespace Riffolo
{
// The waveform of the song's file between a start and an end time: the song window every view of
// the timeline draws against. A loading thread of its own decodes the file in large blocks into
// the framework's thumbnail (which reports progress, answered here with a repaint) and stores the
// result in the cache, from which a file seen before comes back at once.
//
// Threads: message thread only; the loader only writes into the framework's thumbnail, under its
// lock, and is stopped before the file changes or the component goes.
class Thumbnail : public juce::Component, public juce::ChangeListener, public ThumbnailWindow
{
public:
    static constexpr int kSamplesPerPoint = 16;
    static constexpr int kCachedFiles = 5;
    static constexpr int kLoadBlockFrames = 1 << 16;

    Thumbnail();
    ~Thumbnail() override;

    void setFile (const juce::File& file);
    void clear();
    double getTotalLength() const { return m_thumbnail.getTotalLength(); }
    int getNumChannels() const { return m_thumbnail.getNumChannels(); }
    bool isFullyLoaded() const { return m_thumbnail.isFullyLoaded(); }
    // The channel drawn: the second of a stereo file, the only one of a mono file.

    void setZoomFactor (double factor) override;
    double getZoomFactor() const override { return m_dZoom; }
    void setStartTime (double seconds) override;
    void setStartEndTime (double start, double end) override;
    double getStartTime() const override { return m_dStart; }
    double getEndTime() const override { return m_dEnd; }
    double getDisplayedTime() const override { return m_dEnd - m_dStart; }

    void setColour (const juce::Colour& colour) { m_cWave = colour; repaint(); }
    void setHintShown (bool shown) noexcept { m_bHint = shown; }

    // The window the factor gives for a song of the given length, starting at start.
    static double EndForZoom (double factor, double start, double length);

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;


private:
    int getDrawnChannel() const { return m_thumbnail.getNumChannels() > 1 ? 1 : 0; }

    class Loader : public juce::Thread
    {
    public:
        explicit Loader (Thumbnail& owner) : juce::Thread ("Waveform loader"), m_owner (owner) {}
        ~Loader() override { stopThread (10000); }
        void start (std::unique_ptr<juce::AudioFormatReader> reader, juce::int64 hash);
        void run() override;

    private:
        Thumbnail& m_owner;
        std::unique_ptr<juce::AudioFormatReader> m_pReader;
        juce::int64 m_iHash = 0;
    };

    void paintWaveform (juce::Graphics&);

    juce::AudioFormatManager m_formats;
    juce::AudioThumbnailCache m_cache { kCachedFiles };
    juce::AudioThumbnail m_thumbnail;
    juce::Colour m_cWave { juce::Colours::white.withAlpha (0.7f) };
    bool m_bHint = false;
    double m_dStart = 0.0, m_dEnd = 0.0, m_dZoom = 0.0;
    // Counts new files and new data, so the drawing is redone for them.
    juce::uint32 m_uGeneration = 0;
    ScaledPaintCache<std::tuple<double, double, juce::uint32, bool, juce::uint32>> m_drawn { true };
    // Last: it goes, and stops, before what it writes into.
    Loader m_loader { *this };

    friend struct ThumbnailTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Thumbnail)
};
} // namespace Riffolo
