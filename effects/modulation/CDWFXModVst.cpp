/*
 * Moves a model's parameter values towards their targets one step at a time, or straight onto them
 * after a reset, and turns a tapped period into a speed row.
 */
#include "effects/modulation/CDWFXModVst.h"

#include <algorithm>

// m_pSmooth is still null here. The derived constructor has to call PlaceModArea before anything
// sets or smooths a slot.
CDWFXModVst::CDWFXModVst (audioMasterCallback audioMaster, const STimeFxModel& model, std::size_t workAreaBytes,
                          std::size_t memoryFloats, int numSlots)
    : CDWFXTimeFxVst (audioMaster, model, workAreaBytes, memoryFloats),
      m_iNumSlots (std::clamp (numSlots, 0, SModSmooth::kSlots))
{
}

CDWFXModVst::~CDWFXModVst() = default;

void CDWFXModVst::SmoothAll (float k) noexcept
{
    for (int i = 0; i < m_iNumSlots; ++i)
        m_pSmooth->value[i] = DspSmooth (m_pSmooth->value[i], DspLoadFloat (&m_pSmooth->target[i]), k);
}

void CDWFXModVst::SnapAll() noexcept
{
    for (int i = 0; i < m_iNumSlots; ++i)
        m_pSmooth->value[i] = DspLoadFloat (&m_pSmooth->target[i]);
}

void CDWFXModVst::OnTapTempo (double periodMs)
{
    // A model without a tap-tempo parameter ignores the tap, as it does a zero, negative or NaN
    // period.
    if (m_iTapParam < 0 || ! (periodMs > 0.0))
        return;
    const STimeFxParam& p = Model().params[m_iTapParam];
    const int row = TimeFx::NearestSpeedRow (1000.0 / periodMs, p.arg, p.desc.nSteps);
    SetParameterFromGui (m_iTapParam, static_cast<float> (row));
}
