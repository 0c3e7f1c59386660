#pragma once

#include <cstdint>

// Parameter kinds of tagParamDesc::nKind.
enum ParamDescKind : std::int32_t
{
    kParamKindNumber = 0,
    kParamKindList = 1,
    kParamKindSwitch = 2,
    kParamKindMilliseconds = 4,
    kParamKindHertz = 8,
    kParamKindTenthDecibel = 13,
    kParamKindVolume = 17, // mixers
    kParamKindPan = 18     // mixers
};

// Flag bits of tagParamDesc::dwFlags. Byte n of the word is (dwFlags >> 8n) & 0xFF:
//   byte 0 - the expression pedal may drive the parameter (panel parameters and the hidden
//            "INPUT" parameters of the delays and reverbs, which are not on the panel);
//   byte 1 - the parameter is a switch;
//   byte 2 - the parameter takes a tap tempo;
//   byte 3 - unused.
enum ParamDescFlag : std::uint32_t
{
    kParamFlagExpPedal = 0x00000001u,
    kParamFlagSwitch = 0x00000100u,
    kParamFlagTapTempo = 0x00010000u
};

// Field numbers of GetParameterDescription (vendor command 2, the field in `option`).
enum ParamDescField
{
    kParamDescFieldKind = 0,    // int32
    kParamDescFieldName = 1,    // 32 bytes
    kParamDescFieldUnit = 2,    // 8 bytes
    kParamDescFieldSteps = 3,   // int32
    kParamDescFieldStep = 4,    // float
    kParamDescFieldMin = 5,     // float
    kParamDescFieldMax = 6,     // float
    kParamDescFieldDefault = 7, // float
    kParamDescFieldFlag0 = 8,   // one byte: expression pedal
    kParamDescFieldFlag1 = 9,   // one byte: switch
    kParamDescFieldFlag2 = 10   // one byte: tap tempo
};

// One row of a unit's parameter table. Tables are aggregate-initialised, e.g.
//   { kParamKindNumber, "SENS", "", 91, 1.0f, 0.0f, 90.0f, 19.0f, kParamFlagExpPedal }
// (a name or unit too long for its field does not compile).
struct tagParamDesc
{
    static constexpr int kNameSize = 32;
    static constexpr int kUnitSize = 8;

    std::int32_t nKind;
    char szName[kNameSize];
    char szUnit[kUnitSize];
    std::int32_t nSteps; // number of integer values
    float fStep;
    float fMin;
    float fMax;
    float fDefault;
    std::uint32_t dwFlags;
};

static_assert (sizeof (tagParamDesc) == 4 + 32 + 8 + 4 + 4 * 4 + 4, "tagParamDesc must stay packed");

// Writes descriptor field `field` of `desc` to `out` (sizes above); any other field writes nothing.
void WriteParamDescField (const tagParamDesc& desc, int field, void* out) noexcept;
