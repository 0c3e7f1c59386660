#pragma once

#include "ui/library/ListOnline.h"

namespace Riffolo
{
// Reads whether the online table's latest search ended without an answer from the service (no
// connection, a time-out, a reply that could not be read).
struct ListOnlineTestAccess
{
    static bool hasSearchFailed (ListOnline& v) { return v.m_bSearchFailed; }
};
} // namespace Riffolo
