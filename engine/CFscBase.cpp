/*
 * Prepares the coefficient table and cleared history that the converters filter with. The
 * constructor fixes the window shape, and SetFilterCoeffs then samples the designer into phase
 * rows, so a converter has no taps until that call.
 */
#include "engine/CFscBase.h"

#include <algorithm>

CFscBase::CFscBase (int channels)
    : CFirLpfBase (std::make_unique<COversamplingFilterCoeffs>()),
      m_iChannels (std::clamp (channels, 0, kMaxChannels))
{
    SetSideLobeAttenuation (100.0);
    SetBesselFunctionLength (15);
    Reset();
}

void CFscBase::Reset()
{
    for (auto& history : m_afHistory)
        history.fill (0.0f);

    m_uWrite = 0;
    m_iCarriedPhase = 0;
    m_fFraction = 0.0f;
}

void CFscBase::SetFilterCoeffs (int length, int rate, int cutoffHz, int oversampling, int decimation, double gainDb)
{
    const int phases = std::clamp (oversampling, 1, kMaxPhases);
    length = std::max (length, 1);

    m_uIntegerStep = (std::uint32_t) std::max (decimation, 1);
    m_fFractionStep = 0.0f;

    auto& designer = Designer();
    designer.SetSampleRate (rate);
    designer.SetOversamplingRate (phases);
    designer.SetFilterLength (length);
    designer.SetCutoffFreq (cutoffHz);
    designer.SetGain (gainDb);

    // The history ring bounds the taps per phase.
    m_iTaps = std::min (((length + phases - 1) / phases + 3) & ~3, kMaxTaps);
    m_uOversampling = (std::uint32_t) phases;

    // Row j takes every phases-th coefficient from j on. With length 48 and 10 phases, 5 taps are
    // rounded up to 8, and places past the last coefficient stay zero.
    m_afPhases.assign ((size_t) (phases + 1) * (size_t) m_iTaps, 0.0f);
    for (int j = 0; j <= phases; ++j)
        for (int k = 0; k < m_iTaps && j + k * phases < length; ++k)
            m_afPhases[(size_t) j * (size_t) m_iTaps + (size_t) k] = (float) designer.GetFilterCoeff (j + k * phases);

    Reset();
}
