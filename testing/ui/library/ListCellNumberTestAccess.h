#pragma once

#include "ui/library/ListCellNumber.h"

namespace Riffolo
{
// Reads the frame a number cell's busy animation shows.
struct ListCellNumberTestAccess
{
    static int animationFrame (ListCellNumber& v) { return v.m_iFrame; }
};
} // namespace Riffolo
