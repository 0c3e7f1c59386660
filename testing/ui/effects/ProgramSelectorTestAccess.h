#pragma once

#include "ui/effects/ProgramSelector.h"

namespace Riffolo
{
// How often the program selector has flashed.
struct ProgramSelectorTestAccess
{
    static int flashes (ProgramSelector& s) { return s.m_iFlashes; }
};
} // namespace Riffolo
