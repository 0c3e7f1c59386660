#pragma once

#include <juce_core/juce_core.h>

// The service's top-hit address. No request of this client sends it; a top-hit reply would be read
// like a search reply (CRFOnLine::OnRFOnLineCommandTopHitReturned).
class CRFOnLineTopHit
{
public:
    static inline const juce::String TOPHITPATH { "/api/v1_0_0_0/search/tophit/index.aspx" };
};
