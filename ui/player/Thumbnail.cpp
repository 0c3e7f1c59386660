#include "ui/player/Thumbnail.h"

#include "ui/player/SongAudioFormat.h"
#include "ui/toolkit/FontManager.h"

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
    m_thumbnail.removeChangeListener (this);
    m_thumbnail.setSource (nullptr);
}

void Thumbnail::setFile (const juce::File& file)
{
    m_thumbnail.setSource (new juce::FileInputSource (file));
    m_dStart = 0.0;
    m_dEnd = m_thumbnail.getTotalLength();
    repaint();
}

void Thumbnail::clear()
{
    m_thumbnail.clear();
    repaint();
}

double Thumbnail::EndForZoom (double f, double start, double length)
{
    const double g = (2.0 * f - f * f) / 1.05;
    const double r = g < 0.0 ? 1.0 : 1.0 - juce::jmin (1.0, g);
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
    double start = m_dStart + (wheel.deltaX + wheel.deltaY) * span / 10.0;
    start = juce::jmax (0.0, juce::jmin (start, length - span));
    m_dStart = start;
    m_dEnd = start + span;
    repaint();
}

void Thumbnail::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.darker (0.4f), 0.0f, 0.0f, juce::Colour (0xff202020), 0.0f,
                                             (float) h, false));
    g.fillAll();

    if (m_thumbnail.getTotalLength() > 0.0 && m_dEnd > m_dStart)
    {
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

void Thumbnail::changeListenerCallback (juce::ChangeBroadcaster*) { repaint(); }
} // namespace Riffolo
