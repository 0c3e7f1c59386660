#pragma once

#include "engine/CFirLpfCoeffs.h"

// The low-pass prototype of a polyphase filter: designed at M times the base rate, scaled by M so
// that every phase branch has unity gain.
class COversamplingFilterCoeffs : public CFirLpfCoeffs
{
public:
    void SetSampleRate (int baseRate) override;
    int GetDelayOffsetInputSamples() override;
    double GetFilterCoeff (int index) override;

    int SetOversamplingRate (int factor);
    int GetOversamplingRate() const noexcept { return (int) m_dOversampling; }

private:
    double m_dOversampling = 1.0;
    int m_iBaseRate = 44100;
};
