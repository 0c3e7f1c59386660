/*
 * Sets up the image toggle as a 43 by 17 switch that starts with its off picture.
 */
#include "ui/extraction/LandRSelector.h"

namespace Riffolo
{
LandRSelector::LandRSelector() : ImageToggle ({ { "psr_005_buttonLandR_off", "psr_005_buttonLandR_on" }, 43, 17, 0.0 }) {}
} // namespace Riffolo
