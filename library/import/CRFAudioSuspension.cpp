/*
 * Switches the processor off for each new holder and on again after the last, using one shared
 * count.
 */
#include "library/import/CRFAudioSuspension.h"

#include "engine/CRFAudioProcessor.h"

std::atomic<int> CRFAudioSuspension::sm_nHolders { 0 };

namespace
{
void setProcessing (bool enabled)
{
    if (auto* processor = CRFAudioProcessor::GetInstance())
        processor->m_bProcessEnabled.store (enabled);
}
} // namespace

CRFAudioSuspension::CRFAudioSuspension()
{
    sm_nHolders.fetch_add (1);
    setProcessing (false);
}

CRFAudioSuspension::~CRFAudioSuspension()
{
    // fetch_sub returns the count before subtracting, so 1 means this was the last holder.
    if (sm_nHolders.fetch_sub (1) == 1)
        setProcessing (true);
}

bool CRFAudioSuspension::IsAnyHeld() noexcept
{
    return sm_nHolders.load() > 0;
}
