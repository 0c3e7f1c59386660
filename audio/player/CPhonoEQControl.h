#pragma once

#include "audio/player/CEqualizerCoefficient.h"

// The phono stage of the playback output chain: a record-replay curve chosen by type 0 (off) to 9,
// designed per rate as up to two bands per channel. The sections are designed but not run: every
// type passes the samples unchanged. Type and rate changes come while no block runs.
class CPhonoEQControl
{
public:
    // Every channel runs the one design: the count is not kept.
    explicit CPhonoEQControl (unsigned short channels);

    void SetPhonoEQType (int type);
    int GetPhonoEQType() const noexcept { return m_iType; }
    void SetSampleRate (unsigned int rate);
    // The band designer of band 0 or 1 (for one channel; both channels share the design).
    const CEqualizerCoefficient& GetBand (int band) const noexcept { return m_bands[band == 1 ? 1 : 0]; }

    unsigned int Process (float** channels, unsigned int frames) noexcept;

private:
    void CalcPhonoEQCoeff();

    CEqualizerCoefficient m_bands[2];
    unsigned int m_uSampleRate = 44100;
    int m_iType = 0;
};
