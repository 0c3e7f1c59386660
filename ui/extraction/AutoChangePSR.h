#pragma once

#include "ui/extraction/AutoChangeLane.h"

namespace Riffolo
{
// The lane of part-extraction programs: it shows the entries that carry only such a program and snaps to the
// entries of the other lane. Message thread only.
class AutoChangePSR : public AutoChangeLane
{
public:
    AutoChangePSR();
};
} // namespace Riffolo
