#pragma once

#include "testing/effects/ReverbUnitKinds.h"

#include <initializer_list>
#include <memory>
#include <utility>

// The reverb kinds by name, and what the reverb tests set up alike.
namespace riffolo::test::reverb
{
enum EReverbKind
{
    kSlap = 0,
    kGate,
    kSpring1,
    kSpring2,
    kPlate1,
    kPlate2,
    kChamber1,
    kChamber2,
    kRoom1,
    kRoom2,
    kHall1,
    kHall2,
    kAuroraRoom,
    kAuroraChamber,
    kAuroraHall
};

// A new unit of one kind as the class the test drives.
template <class Unit>
std::unique_ptr<Unit> MakeReverb (int kind)
{
    return std::unique_ptr<Unit> (static_cast<Unit*> (CreateReverbUnit (nullptr, kind)));
}

// Sets parameters the way the panel does, in the order given.
inline void SetParameters (CDWFXVst& unit, std::initializer_list<std::pair<int, float>> values)
{
    for (const auto& [index, value] : values)
        unit.SetParameterFromGui (index, value);
}

// RT60 at 44.1 kHz of a loop that loses `lossDb` every `samplesPerPass`.
inline double LoopReverbTime (double lossDb, double samplesPerPass)
{
    return 60.0 / lossDb * samplesPerPass / 44100.0;
}
} // namespace riffolo::test::reverb
