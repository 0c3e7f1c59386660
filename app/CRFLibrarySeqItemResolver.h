#pragma once

#include "audio/player/CRFSeqItemResolver.h"

// The markers' program ids resolved in the library store (while it exists; nothing otherwise).
// Stateless: one shared instance serves the song player. Any thread.
class CRFLibrarySeqItemResolver : public CRFSeqItemResolver
{
public:
    static CRFLibrarySeqItemResolver& Get() noexcept;

    CRFItemData* GetItem (const juce::Uuid& id) override;
    void RetainItem (CRFItemData* item) override;
    void ReleaseItem (CRFItemData* item) override;
    CRFItemData* ImportItem (const juce::XmlElement& program, const juce::String& masterList) override;
    std::unique_ptr<juce::XmlElement> CopyItemXml (CRFItemData* item) override;
    juce::Uuid GetItemID (CRFItemData* item) override;
    bool IsGuitarProgram (CRFItemData* item) override;
    bool IsPSRProgram (CRFItemData* item) override;
};
