#pragma once

#include <juce_core/juce_core.h>

class CRFFXData;
class CRFFXProgramItem;
class CRFItemData;
class CRFListData;
class CRFPSRData;
class CRFPSRProgramItem;

// What the effect manager needs of the library to take programs from it and hand copies back: the
// library implements it (the engine sits below the library and sees its nodes only as pointers).
// Items and lists handed over carry the references the notes say; message thread or the caller's.
class CRFEffectProgramHost
{
public:
    virtual ~CRFEffectProgramHost() = default;

    virtual bool IsGuitarProgram (CRFItemData* item) = 0;
    virtual bool IsPSRProgram (CRFItemData* item) = 0;
    // The compatibility check; an accepted item is brought up to the current format in place.
    virtual bool AcceptProgram (CRFItemData* item) = 0;

    // A private copy of the item with its identifier, one reference; null when not of the kind.
    virtual CRFFXProgramItem* CopyGuitarProgram (CRFItemData* item) = 0;
    virtual CRFPSRProgramItem* CopyPSRProgram (CRFItemData* item) = 0;

    // An item made from an element by the library's factory (one reference), and its release.
    virtual CRFItemData* CreateItem (const juce::XmlElement& element) = 0;
    virtual void ReleaseItem (CRFItemData* item) = 0;

    // A new item for the caller from the current program's element: new identifiers when asked,
    // the application version and the current Type.
    virtual CRFFXData* HandOutGuitarProgram (const juce::XmlElement& element, bool newIDs) = 0;
    virtual CRFPSRData* HandOutPSRProgram (const juce::XmlElement& element, bool newIDs) = 0;

    virtual CRFListData* GetParentList (CRFItemData* item) = 0;
    virtual void RetainList (CRFListData* list) = 0;
    virtual void ReleaseList (CRFListData* list) = 0;
    virtual juce::Uuid GetListOriginalID (CRFListData* list) = 0;

    // The next (or previous) program of the kind after `current` in the list, wrapping around and
    // skipping items that switch programs automatically; null when there is none.
    virtual CRFItemData* GetNeighbourProgram (CRFListData* list, const juce::Uuid& current, bool psr, bool forwards) = 0;
};
