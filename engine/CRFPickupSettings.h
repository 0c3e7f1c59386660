#pragma once

// The pickup simulator's bypass flag; bypassed until the stored settings say otherwise.
struct CRFPickupSettings
{
    bool bypass = true;
};
