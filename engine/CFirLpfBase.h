#pragma once

#include "engine/CFirLpfCoeffs.h"

#include <memory>

// A filter holding one coefficient designer; without a designer the forwarding calls do nothing.
class CFirLpfBase
{
public:
    explicit CFirLpfBase (std::unique_ptr<CFirLpfCoeffs> designer);
    virtual ~CFirLpfBase() = default;

    virtual int GetOversamplingRate() { return 1; }
    virtual int GetDecimationRate() { return 1; }
    virtual void Reset() = 0;
    // Returns the number of output frames.
    virtual int Process (float** in, float** out, int frames) = 0;
    virtual void SetFilterCoeffs (int length, int rate, int cutoffHz, double gainDb);

    void SetSideLobeAttenuation (double attenuationDb);
    void SetBesselFunctionLength (int length);
    int GetDelayOffsetInputSamples();
    const CFirLpfCoeffs* GetDesigner() const noexcept { return m_pDesigner.get(); }

protected:
    std::unique_ptr<CFirLpfCoeffs> m_pDesigner;
};
