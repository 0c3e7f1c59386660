#pragma once

#include "ui/effects/CRFEffectControlPositions.h"

// How often the positions parsed their user file, for checks of the cache.
struct CRFEffectControlPositionsTestAccess
{
    static int userFileReads (const CRFEffectControlPositions& p) { return p.m_iUserReads; }
};
