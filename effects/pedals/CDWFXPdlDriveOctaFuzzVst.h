#pragma once

#include "effects/pedals/CDWFXPdlDriveVst.h"

// "OCTAFUZZ" (pedal model 17): the drive-family fuzz that adds the octave above the note. The
// input is low-passed, full-wave rectified (doubling its fundamental) and high-passed before
// the family's clipper and voicing equalisers. Parameter changes act at the next block without
// the family's glide; rows 4-6 are placeholders that change nothing.
class CDWFXPdlDriveOctaFuzzVst final : public CDWFXPdlDriveVst
{
public:
    static const ParamTable sm_amPdlDriveOctaFuzzParamDesc;
    static const SPdlDriveArea sm_mInitRamFxPdlDriveOctaFuzz;

    explicit CDWFXPdlDriveOctaFuzzVst (audioMasterCallback audioMaster);

    void ProcessReplacing (float** in, float** out, int numSamples) override;

private:
    void ApplyParameter (int index, int value) override;
};
