/*
 * Copies one field of a parameter description, chosen by number, into a caller's untyped buffer,
 * which must have room for that field's full size.
 */
#include "effects/framework/tagParamDesc.h"

#include <cstring>

void WriteParamDescField (const tagParamDesc& desc, int field, void* out) noexcept
{
    if (out == nullptr)
        return;

    switch (field)
    {
        case kParamDescFieldKind:    std::memcpy (out, &desc.nKind, 4); break;
        // The text fields are copied whole, padding included, so a name always takes 32 bytes and
        // a unit 8, however short the text.
        case kParamDescFieldName:    std::memcpy (out, desc.szName, sizeof desc.szName); break;
        case kParamDescFieldUnit:    std::memcpy (out, desc.szUnit, sizeof desc.szUnit); break;
        case kParamDescFieldSteps:   std::memcpy (out, &desc.nSteps, 4); break;
        case kParamDescFieldStep:    std::memcpy (out, &desc.fStep, 4); break;
        case kParamDescFieldMin:     std::memcpy (out, &desc.fMin, 4); break;
        case kParamDescFieldMax:     std::memcpy (out, &desc.fMax, 4); break;
        case kParamDescFieldDefault: std::memcpy (out, &desc.fDefault, 4); break;
        // The field number selects the byte: field 10 shifts by 16, so kParamFlagTapTempo
        // (0x00010000) reads as 1.
        case kParamDescFieldFlag0:
        case kParamDescFieldFlag1:
        case kParamDescFieldFlag2:
            *static_cast<unsigned char*> (out) =
                static_cast<unsigned char> ((desc.dwFlags >> (8 * (field - kParamDescFieldFlag0))) & 0xFFu);
            break;
        default: break;
    }
}
