/*
 * Draws the waveform of a song file and lets the user zoom and scroll through it. setFile takes
 * the waveform from the cache or starts a loader thread that reads the file block by block into
 * the shared thumbnail, whose change messages trigger repaints while it fills. The visible part is
 * the range from m_dStart to m_dEnd in seconds, and m_uGeneration counts content changes for the
 * drawing in paint. The loader must be stopped before the thumbnail is cleared or destroyed.
 */
#include "ui/player/Thumbnail.h"

#include "ui/player/SongAudioFormat.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFColours.h"

namespace Riffolo
{
Thumbnail::Thumbnail() : m_thumbnail (kSamplesPerPoint, m_formats, m_cache)
{
    // The player's own decoders first, so the waveform matches what plays; the framework's after.
    m_formats.registerFormat (new SongAudioFormat(), false);
    m_formats.registerBasicFormats();
    m_thumbnail.addChangeListener (this);
    setOpaque (true);
}

Thumbnail::~Thumbnail()
{
    // The loader writes to this object's thumbnail and cache, so it has to end before they go.
    m_loader.stopThread (10000);
    m_thumbnail.removeChangeListener (this);
    m_thumbnail.setSource (nullptr);
}

void Thumbnail::setFile (const juce::File& file)
{
    // A loader still running for the previous file would add its blocks to the new waveform.
    m_loader.stopThread (10000);
    m_thumbnail.clear();
    ++m_uGeneration;
    // The path, the file's time (whole seconds here) and its size key the cache entry.
    const auto hash = file.hashCode64() ^ file.getLastModificationTime().toMilliseconds() ^ (file.getSize() * 1000003);
    if (! m_cache.loadThumb (m_thumbnail, hash))
    {
        std::unique_ptr<juce::AudioFormatReader> reader (m_formats.createReaderFor (file));
        if (reader != nullptr && reader->lengthInSamples > 0 && reader->sampleRate > 0.0)
        {
            // reset sets the full length at once, so m_dEnd below covers the whole song before any
            // block is read. An unreadable or empty file leaves the length at 0.
            m_thumbnail.reset ((int) reader->numChannels, reader->sampleRate, reader->lengthInSamples);
            m_loader.start (std::move (reader), hash);
        }
    }
    m_dStart = 0.0;
    m_dEnd = m_thumbnail.getTotalLength();
    repaint();
}

void Thumbnail::clear()
{
    m_loader.stopThread (10000);
    m_thumbnail.clear();
    ++m_uGeneration;
    repaint();
}

// The reader and hash are replaced without a lock, so the thread must not be running; setFile
// stops it first.
void Thumbnail::Loader::start (std::unique_ptr<juce::AudioFormatReader> reader, juce::int64 hash)
{
    m_pReader = std::move (reader);
    m_iHash = hash;
    startThread();
}

void Thumbnail::Loader::run()
{
    const auto length = m_pReader->lengthInSamples;
    juce::AudioBuffer<float> block ((int) m_pReader->numChannels, kLoadBlockFrames);
    for (juce::int64 start = 0; start < length; start += kLoadBlockFrames)
    {
        // Checked once per block, so a stop takes effect after at most one more read. Returning
        // here also keeps a partial waveform out of the cache.
        if (threadShouldExit())
        {
            m_pReader.reset();
            return;
        }
        const int n = (int) juce::jmin<juce::int64> (kLoadBlockFrames, length - start);
        m_pReader->read (&block, 0, n, start, true, true);
        m_owner.m_thumbnail.addBlock (start, block, 0, n);
    }
    m_pReader.reset();
    m_owner.m_cache.storeThumb (m_owner.m_thumbnail, m_iHash);
}

double Thumbnail::EndForZoom (double f, double start, double length)
{
    // With start 0 and a length of 210 seconds, f = 0 shows all 210, f = 0.5 shows 60 and f = 1
    // shows 10. Dividing by 1.05 keeps some of the song in view at full zoom.
    const double g = (2.0 * f - f * f) / 1.05;
    const double r = g < 0.0 ? 1.0 : 1.0 - juce::jmin (1.0, g);
    // The minimum of 0.001 seconds keeps the end after the start even when start equals length.
    return start + juce::jmax (0.001, r * (length - start));
}

void Thumbnail::setZoomFactor (double factor)
{
    m_dZoom = juce::jlimit (0.0, 1.0, factor);
    const double length = m_thumbnail.getTotalLength();
    if (length <= 0.0)
        return;
    m_dEnd = EndForZoom (factor, m_dStart, length);
    repaint();
}

void Thumbnail::setStartTime (double seconds)
{
    const double span = m_dEnd - m_dStart;
    m_dStart = seconds;
    m_dEnd = seconds + span;
    repaint();
}

void Thumbnail::setStartEndTime (double start, double end)
{
    m_dStart = start;
    m_dEnd = end;
    repaint();
}

void Thumbnail::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const double length = m_thumbnail.getTotalLength();
    if (length <= 0.0)
        return;
    const double span = m_dEnd - m_dStart;
    // A total delta of 1 scrolls by a tenth of the visible span: with 20 seconds in view, 0.5
    // moves 1 second.
    double start = m_dStart + (wheel.deltaX + wheel.deltaY) * span / 10.0;
    // The limit to 0 comes last, so a span longer than the song starts at 0 and not before it.
    start = juce::jmax (0.0, juce::jmin (start, length - span));
    m_dStart = start;
    m_dEnd = start + span;
    repaint();
}

void Thumbnail::paint (juce::Graphics& g)
{
    // The tuple identifies the picture; the generation is part of it because loaded blocks change
    // the waveform while the range and colour stay the same.
    m_drawn.draw (g, getWidth(), getHeight(), std::tuple { m_dStart, m_dEnd, m_cWave.getARGB(), m_bHint, m_uGeneration },
                  [this] (juce::Graphics& cached) { paintWaveform (cached); });
}

void Thumbnail::paintWaveform (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.darker (0.4f), 0.0f, 0.0f, juce::Colour (WaveGroundColour), 0.0f,
                                             (float) h, false));
    g.fillAll();

    if (m_thumbnail.getTotalLength() > 0.0 && m_dEnd > m_dStart)
    {
        // A transparent wave colour selects the grey to white default.
        const auto top = m_cWave.isTransparent() ? juce::Colours::grey.darker (0.4f) : m_cWave.darker (0.4f).darker (0.4f).darker (0.4f);
        const auto bottom = m_cWave.isTransparent() ? juce::Colours::white : m_cWave;
        g.setGradientFill (juce::ColourGradient (top, 0.0f, (float) (h / 4), bottom, 0.0f, (float) (h - h / 4), false));
        m_thumbnail.drawChannel (g, getLocalBounds().reduced (2), m_dStart, m_dEnd, getDrawnChannel(), 1.0f);

        g.setColour (juce::Colours::black.withAlpha (0.1f));
        g.fillRect (0, h / 2, w, 1);
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.fillRect (0, h / 2 + 1, w, 1);
    }
    else if (m_bHint)
    {
        g.setColour (juce::Colours::white.withAlpha (0.4f));
        g.setFont (FontManager::preferredFont1 (23.0f));
        g.drawFittedText ("Drag Song Here", getLocalBounds(), juce::Justification::centred, 2);
    }
}

// Change messages arrive asynchronously on the message thread, so the counter is not touched by
// the loader.
void Thumbnail::changeListenerCallback (juce::ChangeBroadcaster*)
{
    ++m_uGeneration;
    repaint();
}
} // namespace Riffolo
