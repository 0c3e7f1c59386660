#pragma once

#include "engine/CFsCwInterpolation.h"

// The playback engine's sample-rate converter: a polyphase interpolator from the input rate to the
// output rate, designed when the rates change. Rates of one-bit sources (2.8224 MHz and above)
// are not converted: no reader here delivers them.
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
    void Reset() noexcept { m_interpolator.Reset(); }
    double GetDelayOffsetSeconds();

    // Converts frames input frames; returns the output count (copies when the rates are equal).
    // out holds at least GetMaxOutputFrames (frames).
    int Process (float** in, float** out, int frames);
    int GetMaxOutputFrames (int frames) const noexcept;

private:
    void RecalculateFilterCoeffs();

    CFsCwInterpolation m_interpolator;
    bool m_bInterpolating = false;
    unsigned int m_uInputRate = 44100;
    unsigned int m_uOutputRate = 44100;
    int m_iChannels;
};
