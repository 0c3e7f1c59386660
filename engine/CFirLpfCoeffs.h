#pragma once

#include "engine/CKaiserWindowCoeffs.h"

// Kaiser-windowed sinc low-pass of cut-off fc at rate fs, with a linear gain.
class CFirLpfCoeffs : public CKaiserWindowCoeffs
{
public:
    CFirLpfCoeffs();

    virtual void SetSampleRate (int sampleRate);
    virtual int GetDelayOffsetInputSamples();
    double GetFilterCoeff (int index) override;

    void SetCutoffFreq (int cutoffHz);
    void SetGain (double gainDb);

    int GetSampleRate() const noexcept { return m_iSampleRate; }
    int GetCutoffFreq() const noexcept { return m_iCutoff; }

protected:
    void UpdateRatio() noexcept;

    double m_dRatio = 0.0;        // 2 fc / fs
    double m_dOmega = 0.0;        // 2 pi fc / fs
    int m_iSampleRate = 2822400;
    double m_dInvSampleRate = 1.0 / 2822400.0;
    int m_iCutoff = 158000;
    double m_dGain = 1.0;
};
