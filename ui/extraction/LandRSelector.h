#pragma once

#include "ui/extraction/ImageToggle.h"

namespace Riffolo
{
// The small L&R switch on the stereo field: lit while the position is left and right. Every press
// reports 0 and the mediator decides; the movable field drags it sideways.
class LandRSelector : public ImageToggle
{
public:
    LandRSelector();
};
} // namespace Riffolo
