#pragma once

#include "effects/framework/CDWFXVst.h"
#include "support/EffectUnitRig.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// What the modulation and delay tests check alike on their time-effect units.
namespace riffolo::test::timefx
{
// Makes a new unit of one model behind its family's base; MakerOf<Unit>() serves as any Maker of a base of Unit.
template <class Base>
using Maker = std::function<std::unique_ptr<Base>()>;

template <class Unit>
auto MakerOf()
{
    return [] { return std::make_unique<Unit> (nullptr); };
}

// The parameter counts a unit tells the host: the panel's, all of them, and its DSP values.
struct SCounts
{
    int user = -1, all = -1, dspValues = -1;
};

inline SCounts CountsOf (CDWFXVst& unit)
{
    SCounts c;
    unit.vendorSpecific (kDWFXGetNumParameters, 0, &c.user, 0.0f);
    unit.vendorSpecific (kDWFXGetNumParameters, 1, &c.all, 0.0f);
    unit.vendorSpecific (kDWFXGetNumDspValues, 0, &c.dspValues, 0.0f);
    return c;
}

// At its defaults the unit is heard: white noise comes out neither silenced nor unchanged.
inline void ExpectDefaultsChangeTheSignal (CDWFXVst& unit)
{
    const auto x = whiteNoise (44100, 0.3f);
    const auto y = rig::Process (unit, rig::Mono (x));
    std::vector<float> difference (x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        difference[i] = y.l[i] - x[i];
    EXPECT_GT (rms (y.l), 0.2 * rms (x));
    EXPECT_GT (rms (difference), 0.1 * rms (x));
}

// Input that falls silent at `silentFrom`: from there no subnormal numbers, and exact zeros in the
// last 100 ms.
inline void ExpectTailEndsInZeros (CDWFXVst& unit, std::vector<float> x, std::size_t silentFrom)
{
    std::fill (x.begin() + static_cast<std::ptrdiff_t> (silentFrom), x.end(), 0.0f);
    const auto y = rig::Process (unit, rig::Mono (x));
    for (std::size_t i = silentFrom; i < y.l.size(); ++i)
        ASSERT_NE (std::fpclassify (y.l[i]), FP_SUBNORMAL) << i;
    EXPECT_EQ (peak (y.l.data() + y.l.size() - 4410, 4410), 0.0);
}

// A clock the tap-tempo tests move by hand.
inline double MockClockMs = 0.0;
inline double MockClock() { return MockClockMs; }
} // namespace riffolo::test::timefx
