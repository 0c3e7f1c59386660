/*
 * Checks that nested suspensions are counted: processing stops with the first holder and resumes
 * only after both are gone.
 */
#include "engine/CRFAudioProcessor.h"
#include "library/import/CRFAudioSuspension.h"

#include <gtest/gtest.h>

TEST (AudioSuspension, AudioResumesOnlyWhenTheLastHolderLetsGo)
{
    auto* processor = CRFAudioProcessor::CreateInstance();
    // Switched on by hand, as the last checks expect the flag to be true again.
    processor->m_bProcessEnabled = true;
    EXPECT_FALSE (CRFAudioSuspension::IsAnyHeld());

    {
        auto import = std::make_unique<CRFAudioSuspension>();
        EXPECT_FALSE (processor->m_bProcessEnabled.load());
        {
            CRFAudioSuspension rip;
            EXPECT_TRUE (CRFAudioSuspension::IsAnyHeld());
        }
        EXPECT_FALSE (processor->m_bProcessEnabled.load()) << "the import still holds it";
        EXPECT_TRUE (CRFAudioSuspension::IsAnyHeld());
    }

    EXPECT_TRUE (processor->m_bProcessEnabled.load());
    EXPECT_FALSE (CRFAudioSuspension::IsAnyHeld());
    CRFAudioProcessor::DestroyInstance();
}
