#pragma once

#include "ui/toolkit/CRFTabButtonComponent.h"

// Reads the mouse state a tab button draws.
struct CRFTabButtonComponentTestAccess
{
    static int mouseState (CRFTabButtonComponent& v) { return v.m_iMouseState; }
};
