/*
 * Keeps the current host as an atomic pointer it does not own, null until one is installed.
 */
#include "library/import/CRFImportHost.h"

#include <atomic>

namespace
{
std::atomic<CRFImportHost*> installedHost { nullptr };
}

void CRFImportHost::SetInstance (CRFImportHost* host) noexcept
{
    installedHost.store (host);
}

CRFImportHost* CRFImportHost::GetInstance() noexcept
{
    return installedHost.load();
}
