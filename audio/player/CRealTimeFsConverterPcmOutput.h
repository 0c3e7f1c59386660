#pragma once

#include "audio/player/CDecimationFilter.h"
#include "engine/CFsCwInterpolation.h"

// The playback engine's sample-rate converter: a polyphase interpolator from the input rate to the
// output rate, designed when the rates change. Rates of one-bit sources (2.8224 MHz and above)
// first go through a decimator by 16, 32 or 64 down to 176.4 kHz (for the standard rates).
//
// Threads: no lock of its own; the engine calls it under its reader lock or while its reader
// thread is stopped. SetSampleRates designs filters (allocates); Process and Reset do not.
class CRealTimeFsConverterPcmOutput
{
public:
    explicit CRealTimeFsConverterPcmOutput (int channels);

    // Returns false (and keeps the filter state) when both rates are the ones already set.
    bool SetSampleRates (unsigned int inputRate, unsigned int outputRate);
    bool IsProcessRequired() const noexcept { return m_uInputRate != m_uOutputRate; }
    void Reset() noexcept
    {
        m_interpolator.Reset();
        m_decimator.Reset();
    }
    double GetDelayOffsetSeconds();

    // Converts frames input frames; returns the output count (copies when the rates are equal).
    // out holds at least GetMaxOutputFrames (frames).
    int Process (float** in, float** out, int frames);
    // While decimating and interpolating, in[] is overwritten with the decimated samples.
    int GetMaxOutputFrames (int frames) const noexcept;

    bool IsDecimating() const noexcept { return m_bDecimating; }
    bool IsInterpolating() const noexcept { return m_bInterpolating; }
    const CDecimationFilter& GetDecimator() const noexcept { return m_decimator; }
    const CFsCwInterpolation& GetInterpolator() const noexcept { return m_interpolator; }

private:
    void RecalculateFilterCoeffs();

    CFsCwInterpolation m_interpolator;
    CDecimationFilter m_decimator;
    bool m_bInterpolating = false;
    bool m_bDecimating = false;
    unsigned int m_uInputRate = 44100;
    unsigned int m_uOutputRate = 44100;
    int m_iChannels;
};
