#pragma once

#include "base/RFVersion.h"
#include "engine/CRFEffectProgramHost.h"

#include <juce_core/juce_core.h>

class CRFLibraryItemChecker;

// The library's side of the effect manager's programs: makes the manager's private copies of
// program items, hands new items out, and walks the playing lists.
// Threads: whichever thread calls the effect manager (the manager's lock is held).
class CRFLibraryProgramHost : public CRFEffectProgramHost
{
public:
    // The program migration the store uses; without one every program is accepted unchanged.
    void SetItemChecker (CRFLibraryItemChecker* checker) noexcept { m_pChecker = checker; }

    bool IsGuitarProgram (CRFItemData* item) override;
    bool IsPSRProgram (CRFItemData* item) override;
    bool AcceptProgram (CRFItemData* item) override;
    CRFFXProgramItem* CopyGuitarProgram (CRFItemData* item) override;
    CRFPSRProgramItem* CopyPSRProgram (CRFItemData* item) override;
    CRFItemData* CreateItem (const juce::XmlElement& element) override;
    void ReleaseItem (CRFItemData* item) override;
    CRFFXData* HandOutGuitarProgram (const juce::XmlElement& element, bool newIDs) override;
    CRFPSRData* HandOutPSRProgram (const juce::XmlElement& element, bool newIDs) override;
    CRFListData* GetParentList (CRFItemData* item) override;
    void RetainList (CRFListData* list) override;
    void ReleaseList (CRFListData* list) override;
    juce::Uuid GetListOriginalID (CRFListData* list) override;
    CRFItemData* GetNeighbourProgram (CRFListData* list, const juce::Uuid& current, bool psr, bool forwards) override;

private:
    template <typename Node>
    Node* HandOut (const juce::XmlElement& element, bool newIDs, const char* type);

    CRFLibraryItemChecker* m_pChecker = nullptr;
    // Written as "RiffoloVersion" into every item handed out.
    const juce::String m_sVersion { kRFApplicationVersion };
};
