#pragma once

#include "engine/CFirLpfBase.h"
#include "engine/COversamplingFilterCoeffs.h"

#include <array>
#include <cstdint>
#include <vector>

// Polyphase FIR state shared by the sample-rate converters: M + 1 coefficient phases of T taps (T a
// multiple of 4, phase M being phase 0 one input sample later) and one 1024-sample history ring per
// channel. SetFilterCoeffs allocates; Reset and the converters' Process do not.
class CFscBase : public CFirLpfBase
{
public:
    static constexpr int kMaxChannels = 8;
    static constexpr int kMaxPhases = 511;
    static constexpr int kHistorySize = 1024;
    static constexpr int kMaxTaps = kHistorySize;

    explicit CFscBase (int channels);

    int GetOversamplingRate() override { return (int) m_uOversampling; }
    int GetDecimationRate() override { return (int) m_uIntegerStep; }
    void Reset() override;
    using CFirLpfBase::SetFilterCoeffs;
    virtual void SetFilterCoeffs (int length, int rate, int cutoffHz, int oversampling, int decimation, double gainDb);

    int GetNumChannels() const noexcept { return m_iChannels; }
    int GetTapsPerPhase() const noexcept { return m_iTaps; }
    int GetNumPhaseArrays() const noexcept { return m_iTaps > 0 ? (int) (m_afPhases.size() / (size_t) m_iTaps) : 0; }
    const float* GetPhase (int phase) const noexcept { return m_afPhases.data() + (size_t) phase * (size_t) m_iTaps; }
    std::uint32_t GetIntegerStep() const noexcept { return m_uIntegerStep; }
    float GetFractionStep() const noexcept { return m_fFractionStep; }

protected:
    COversamplingFilterCoeffs& Designer() noexcept { return static_cast<COversamplingFilterCoeffs&> (*m_pDesigner); }

    std::vector<float> m_afPhases; // (M + 1) x T
    std::array<std::array<float, kHistorySize + 4>, kMaxChannels> m_afHistory {};
    int m_iChannels;
    std::uint32_t m_uWrite = 0;
    std::int64_t m_iCarriedPhase = 0;
    float m_fFraction = 0.0f;
    std::uint32_t m_uHistoryMask = kHistorySize - 1;
    int m_iTaps = 0;
    std::uint32_t m_uOversampling = 1;
    std::uint32_t m_uIntegerStep = 1;
    float m_fFractionStep = 0.0f;
    float m_fFractionScale = 1.0f;
    std::uint32_t m_uPhaseMask = 0xFFFFFFFFu;
};
