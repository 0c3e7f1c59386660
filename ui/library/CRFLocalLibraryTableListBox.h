#pragma once

#include "ui/toolkit/CRFTableListBox.h"

class CRFListData;

// The local lists' table box: the toolkit's table over one library list. It takes rows dragged
// from a library table while it shows the list's own order, and files and folders the library can
// import, unless the list may not be edited or the music library is shown.
class CRFLocalLibraryTableListBox : public CRFTableListBox
{
public:
    CRFLocalLibraryTableListBox (juce::TableListBoxModel* model, CRFListData* list);

    CRFListData* GetList() const noexcept { return m_pList; }

    bool isInterestedInDragSource (const SourceDetails&) override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;

    // The description parses as a library items document.
    static bool IsLibraryItemsDescription (const juce::String& description);
    // At least one of the paths is a file the library imports or a folder other than an application.
    static bool HasImportablePath (const juce::StringArray& files);

private:
    bool isEditable() const;

    CRFListData* m_pList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFLocalLibraryTableListBox)
};
