#pragma once

#include <juce_core/juce_core.h>

class CRFItemData;
class CRFSeqItemResolver;

// Makes one program item current in the effect chain from a thread of its own, under the message
// manager lock, so the change is serialised with the message thread. Skipped while a modal window
// is showing. The item is retained for the changer's life.
//
// Threads: constructed by the marker list on the player thread; run on its own; destroyed by the
// marker list once finished (or at the list's end, which waits for it).
class CRFEffectChanger : public juce::Thread
{
public:
    CRFEffectChanger (CRFItemData* item, CRFSeqItemResolver& resolver);
    ~CRFEffectChanger() override;

    // The id of the effect manager's current guitar or part-extraction program (all-zero: none).
    static juce::Uuid CurrentProgramID (bool psr);

private:
    void run() override;

    CRFItemData* m_pItem;
    CRFSeqItemResolver& m_resolver;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFEffectChanger)
};
