// Invariants across every unit the factory builds: it exists, describes its parameters
// consistently, stays finite for any parameter values, and goes quiet once cleared.
#include "effects/framework/CDWFXVst.h"
#include "engine/CRFEffectManager.h"

#include "support/Signals.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
using M = CRFEffectManager;

// One kind of unit to ask the factory for. A model of -1 marks a type that is built once, without
// a model number.
struct UnitKind
{
    int type;
    int model;
};

// Builds the list in two passes: each model from 0 to count - 1 of the types in `families`, then
// each type not excluded below, once, with model -1. The second pass runs up to kNumModuleTypes,
// so a new type without models is covered with no change here; one with several models needs a row
// in `families` and a term in the exclusion.
std::vector<UnitKind> everyKind()
{
    std::vector<UnitKind> kinds;
    const std::pair<int, int> families[] {
        { M::kTypePedalFx1, M::kNumPedalModels }, { M::kTypeAmp, M::kNumAmpModels },
        { M::kTypeCabinet, M::kNumCabinetModels }, { M::kTypeModulation, M::kNumModModels },
        { M::kTypeDelay, M::kNumDelayModels },     { M::kTypeReverb, M::kNumReverbModels },
    };
    for (auto [type, count] : families)
        for (int model = 0; model < count; ++model)
            kinds.push_back ({ type, model });

    for (int type = 0; type < M::kNumModuleTypes; ++type)
        if (type != M::kTypePedalFx1 && type != M::kTypePedalFx2 && type != M::kTypeAmp && type != M::kTypeCabinet
            && type != M::kTypeModulation && type != M::kTypeDelay && type != M::kTypeReverb && type != M::kTypeMixer)
            kinds.push_back ({ type, -1 });
    return kinds;
}

std::string describe (const UnitKind& kind)
{
    return "type " + std::to_string (kind.type) + " model " + std::to_string (kind.model);
}

// Runs a unit on planar stereo buffers of any channel count it asks for.
class Rig
{
public:
    explicit Rig (AudioEffectX& unit) : m_unit (unit)
    {
        // Inputs and outputs get the same number of buffers, the larger of the two counts and at
        // least 2: a unit with 1 input and 4 outputs gets 4 of each.
        const int channels = std::max ({ unit.getNumInputs(), unit.getNumOutputs(), 2 });
        m_in.assign ((size_t) channels, std::vector<float> (kBlock, 0.0f));
        m_out.assign ((size_t) channels, std::vector<float> (kBlock, 0.0f));
        for (size_t c = 0; c < m_in.size(); ++c)
        {
            m_inPtrs[c] = m_in[c].data();
            m_outPtrs[c] = m_out[c].data();
        }
        unit.setSampleRate (44100.0f);
        unit.setBlockSize (kBlock);
        unit.resume();
    }

    // Feeds `seconds` of the signal and returns the output's peak over the last block.
    double run (double seconds, float amplitude, bool* finite)
    {
        // Cut to whole blocks: 0.2 s is 68.9 blocks and runs 68, 0.5 s is 172.3 blocks and runs
        // 172.
        const auto blocks = (int) (seconds * 44100.0 / kBlock);
        double lastPeak = 0.0;
        for (int b = 0; b < blocks; ++b)
        {
            // New noise between -1 and 1 for each block, scaled by the amplitude; an amplitude of
            // 0 feeds silence.
            for (auto& channel : m_in)
                for (auto& s : channel)
                    s = amplitude * (float) (m_noise.nextFloat() * 2.0 - 1.0);
            m_unit.processReplacing (m_inPtrs.data(), m_outPtrs.data(), kBlock);
            // Restarts for each block, so the result is the peak after the longest time to fade.
            // `finite` instead covers all blocks and is only ever turned false, so the caller sets
            // it to true once and can collect several runs in it.
            lastPeak = 0.0;
            for (auto& channel : m_out)
            {
                *finite = *finite && riffolo::test::allFinite (channel);
                lastPeak = std::max (lastPeak, riffolo::test::peak (channel.data(), channel.size()));
            }
        }
        return lastPeak;
    }

private:
    static constexpr int kBlock = 128;
    // Held by reference: the unit must outlive the rig.
    AudioEffectX& m_unit;
    std::vector<std::vector<float>> m_in, m_out;
    // The channel count worked out in the constructor must fit these 16 slots.
    std::array<float*, 16> m_inPtrs {}, m_outPtrs {};
    // The fixed seed gives each rig the same noise, so a failure can be repeated.
    juce::Random m_noise { 7 };
};

// `holder` owns the object and `unit` is a second view of it. `unit` is null when the factory
// returns nothing or when the object is not a CDWFXVst.
struct Owned
{
    std::unique_ptr<AudioEffect> holder;
    CDWFXVst* unit = nullptr;
};

Owned make (const UnitKind& kind)
{
    Owned owned;
    if (AEffect* effect = M::CreateVstInstance (&M::VSTMasterCallback, kind.type, kind.model))
    {
        owned.holder.reset (effect->object);
        owned.unit = dynamic_cast<CDWFXVst*> (effect->object);
    }
    return owned;
}

// Reads one float field of a parameter's description; the field number travels in the float
// argument. The tests use 5 for the minimum, 6 for the maximum and 7 for the default.
float descriptorFloat (CDWFXVst& unit, int index, int field)
{
    float value = 0.0f;
    unit.vendorSpecific (kDWFXGetParameterDescription, index, &value, (float) field);
    return value;
}
} // namespace

TEST (EveryUnit, TheFactoryBuildsEachOneAsAnEffectUnit)
{
    for (const auto& kind : everyKind())
    {
        auto owned = make (kind);
        EXPECT_NE (owned.unit, nullptr) << describe (kind);
    }
}

TEST (EveryUnit, DescribesItsParametersWithDefaultsInsideTheirRanges)
{
    for (const auto& kind : everyKind())
    {
        auto owned = make (kind);
        // An ASSERT, since the pointer is used right after it.
        ASSERT_NE (owned.unit, nullptr) << describe (kind);
        // Starting at -1 makes a unit that leaves a count unwritten fail one of the two checks
        // below.
        int panel = -1, all = -1;
        owned.unit->vendorSpecific (kDWFXGetNumParameters, 0, &panel, 0.0f);
        owned.unit->vendorSpecific (kDWFXGetNumParameters, 1, &all, 0.0f);
        EXPECT_GE (panel, 0) << describe (kind);
        EXPECT_LE (panel, all) << describe (kind);

        for (int i = 0; i < all; ++i)
        {
            const float min = descriptorFloat (*owned.unit, i, 5);
            const float max = descriptorFloat (*owned.unit, i, 6);
            const float def = descriptorFloat (*owned.unit, i, 7);
            EXPECT_LE (min, max) << describe (kind) << " parameter " << i;
            EXPECT_GE (def, min) << describe (kind) << " parameter " << i;
            EXPECT_LE (def, max) << describe (kind) << " parameter " << i;
        }
    }
}

TEST (EveryUnit, StaysFiniteAtEveryParameterExtremeAndGoesQuietWhenCleared)
{
    for (const auto& kind : everyKind())
    {
        auto owned = make (kind);
        ASSERT_NE (owned.unit, nullptr) << describe (kind);
        CDWFXVst& unit = *owned.unit;
        Rig rig (unit);

        int all = 0;
        unit.vendorSpecific (kDWFXGetNumParameters, 1, &all, 0.0f);
        bool finite = true;
        for (const int field : { 5, 6 }) // every parameter at its minimum, then at its maximum
        {
            for (int i = 0; i < all; ++i)
            {
                // The described value is handed back as it is, in the parameter's own range, with
                // no scaling to 0..1.
                float value = descriptorFloat (unit, i, field);
                unit.vendorSpecific (kDWFXSetParameterFromGui, i, &value, 0.0f);
            }
            rig.run (0.2, 1.0f, &finite);
        }
        EXPECT_TRUE (finite) << describe (kind);

        for (int i = 0; i < all; ++i) // back to the defaults, then a clear and silence
        {
            float value = descriptorFloat (unit, i, 7);
            unit.vendorSpecific (kDWFXSetParameterFromGui, i, &value, 0.0f);
        }
        // The same rig runs on, so the unit still holds what the extremes and this noise left in
        // it; the clear has to remove that.
        rig.run (0.2, 0.5f, &finite);
        unit.vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);
        // After about half a second of silence the last block must peak below 0.001, which is 60
        // dB under full scale.
        const double peak = rig.run (0.5, 0.0f, &finite);
        EXPECT_TRUE (finite) << describe (kind);
        EXPECT_LT (peak, 1.0e-3) << describe (kind);
    }
}
