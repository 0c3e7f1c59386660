#include "ui/import/UpdateChecker.h"

UpdateChecker::UpdateChecker()
{
    m_registration.Register (this);
}

UpdateChecker::~UpdateChecker() = default;

void UpdateChecker::guiIdle100000()
{
    // A change made while the work runs sets the flag again for the next tick.
    if (m_bUpdated.exchange (false))
        doWhenUpdated();
}
