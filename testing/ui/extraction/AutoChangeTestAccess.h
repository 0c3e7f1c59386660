#pragma once

#include "ui/extraction/AutoChange.h"

namespace Riffolo
{
// The time text a marker drag in progress shows.
struct AutoChangeTestAccess
{
    static const juce::String& dragTimeText (AutoChange& a) { return a.m_sDragTime; }
};
} // namespace Riffolo
