/*
 * Hands ImageToggle the switch's two picture names and its 131 by 24 size.
 */
#include "ui/extraction/ReduceExtractSelector.h"

namespace Riffolo
{
ReduceExtractSelector::ReduceExtractSelector() : ImageToggle ({ { "psr_006_buttonReduceExtract_on", "psr_006_buttonReduceExtract_off" }, 131, 24, 1.0 }) {}
} // namespace Riffolo
