#pragma once

#include "ui/import/UpdateChecker.h"

// Reads whether a change is waiting for the next tick.
struct UpdateCheckerTestAccess
{
    static bool isUpdated (UpdateChecker& v) { return v.m_bUpdated.load(); }
};
