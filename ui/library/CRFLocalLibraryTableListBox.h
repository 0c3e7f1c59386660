#pragma once

#include "ui/toolkit/CRFTableListBox.h"

class CRFListData;

// The local lists' table box: the toolkit's table over one library list.
class CRFLocalLibraryTableListBox : public CRFTableListBox
{
public:
    CRFLocalLibraryTableListBox (juce::TableListBoxModel* model, CRFListData* list)
        : CRFTableListBox ("LocalLibraryTable", model), m_pList (list)
    {
    }

    CRFListData* GetList() const noexcept { return m_pList; }

private:
    CRFListData* m_pList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFLocalLibraryTableListBox)
};
