#pragma once

#include "ui/extraction/AutoChangeLane.h"

namespace Riffolo
{
// The lane of effect programs (the guitar chain's programs): it shows the entries that carry only such a program and snaps to the
// entries of the other lane. Message thread only.
class AutoChangeEffect : public AutoChangeLane
{
public:
    AutoChangeEffect();
};
} // namespace Riffolo
