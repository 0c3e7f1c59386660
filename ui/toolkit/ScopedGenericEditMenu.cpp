/*
 * Counts live instances and calls the toolkit host only when the count leaves zero or returns to
 * it; nested instances just move the count.
 */
#include "ui/toolkit/ScopedGenericEditMenu.h"

#include "ui/toolkit/ToolkitHost.h"

namespace
{
int g_iInstances = 0;
}

ScopedGenericEditMenu::ScopedGenericEditMenu()
{
    if (g_iInstances++ == 0)
        if (auto* host = ToolkitHost::Get())
            host->SetGenericEditMenuInstalled (true);
}

ScopedGenericEditMenu::~ScopedGenericEditMenu()
{
    // The count drops even without a host, so constructions and destructions stay balanced.
    if (--g_iInstances == 0)
        if (auto* host = ToolkitHost::Get())
            host->SetGenericEditMenuInstalled (false);
}

int ScopedGenericEditMenu::GetNumInstances() noexcept
{
    return g_iInstances;
}
