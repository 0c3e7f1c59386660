#pragma once

#include "ui/extraction/MovableField.h"

namespace Riffolo
{
// How many controls the field moves.
struct MovableFieldTestAccess
{
    static int getNumEntries (MovableField& f) { return (int) f.m_entries.size(); }
};
} // namespace Riffolo
