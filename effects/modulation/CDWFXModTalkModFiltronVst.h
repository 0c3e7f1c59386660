#pragma once

#include "effects/modulation/CDWFXModVst.h"
#include "effects/modulation/TimeFxDsp.h"

// Envelope filter: a resonant band-pass whose centre the playing level moves up or down from
// MANUAL by DEPTH.
class CDWFXModTalkModFiltronVst : public CDWFXModVst
{
public:
    explicit CDWFXModTalkModFiltronVst (audioMasterCallback audioMaster);

    // The band-pass centre now, in Hz (for tests and meters).
    float GetCentreHz() const noexcept;

protected:
    void ApplyValue (int index, int value) override;
    void Render (float** in, float** out, int numSamples) override;
    void ClearState() override;

private:
    enum Slot { kDepth, kManual, kSens, kK, kNumSlots };
    struct SArea
    {
        SModSmooth smooth;
        float attack, release; // follower coefficients, written whole
        std::int32_t down;
        float env, g, centre;
        TimeFx::SSvf svf[2];
        std::uint32_t count;
    };
    SArea* m_pArea;
};
