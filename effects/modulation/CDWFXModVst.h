#pragma once

#include "effects/modulation/CDWFXTimeFxVst.h"
#include "effects/modulation/TimeFxDsp.h"

// Targets a modulation model's parameters set, with their per-sample smoothed values; the
// first member of every modulation work area.
struct SModSmooth
{
    static constexpr int kSlots = 12;
    float target[kSlots];
    float value[kSlots];
};

// Base of the modulation models: smoothed targets, speed rows and the tap tempo of the
// models whose SPEED takes one.
class CDWFXModVst : public CDWFXTimeFxVst
{
public:
    ~CDWFXModVst() override;

protected:
    CDWFXModVst (audioMasterCallback audioMaster, const STimeFxModel& model, std::size_t workAreaBytes,
                 std::size_t memoryFloats, int numSlots);

    // Places the model's work area (whose first member is its SModSmooth) and smooths its slots.
    template <class Area>
    Area* PlaceModArea()
    {
        Area* area = PlaceWorkArea<Area>();
        m_pSmooth = &area->smooth;
        return area;
    }
    void SetTarget (int slot, float value) noexcept { DspStoreFloat (&m_pSmooth->target[slot], value); }
    float V (int slot) const noexcept { return m_pSmooth->value[slot]; }
    // The MIX knob's dry and wet levels, mix in 0..1.
    void SetMixTargets (int drySlot, int wetSlot, float mix) noexcept
    {
        SetTarget (drySlot, TimeFx::MixDry (mix));
        SetTarget (wetSlot, TimeFx::MixWet (mix));
    }
    // One smoothing step of every slot (audio thread).
    void SmoothAll (float k) noexcept;
    // Smoothed values jump to their targets (ClearState).
    void SnapAll() noexcept;

    // LFO phase increment per sample of a speed row.
    float SpeedIncrement (int row) const noexcept { return TimeFx::SpeedHz (row) / Fs(); }
    float MsToSamples (float ms) const noexcept { return ms * 0.001f * Fs(); }

    // The tapped period becomes the nearest rate the tap parameter's rows offer.
    void OnTapTempo (double periodMs) override;
    // The speed-table row of a SPEED parameter's value (its rows may start above row 0).
    int SpeedRow (int index, int value) const noexcept { return value + Model().params[index].arg; }

private:
    SModSmooth* m_pSmooth = nullptr;
    int m_iNumSlots;
};
