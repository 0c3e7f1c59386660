#pragma once

#include "ui/extraction/IParameter.h"

namespace Riffolo
{
// The description controls answer for an index they do not describe: "---", zero range.
inline const IParameter::ParameterDescription* PSRPlaceholderDescription() noexcept
{
    static const IParameter::ParameterDescription placeholder { "---", 0.0, 0.0, 0.0 };
    return &placeholder;
}
} // namespace Riffolo
