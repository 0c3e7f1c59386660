/*
 * Decides what may be dropped on a local library list. Both drag callbacks need an editable list
 * and then judge the payload, either a dragged rows description or file paths. The list pointer is
 * kept without being retained and may be null.
 */
#include "ui/library/CRFLocalLibraryTableListBox.h"

#include "app/CRFUtilities.h"
#include "library/CRFListData.h"
#include "library/import/CRFPathListImporter.h"
#include "ui/core/GuiManager.h"

CRFLocalLibraryTableListBox::CRFLocalLibraryTableListBox (juce::TableListBoxModel* model, CRFListData* list)
    : CRFTableListBox ("CRFLocalLibraryTableListBox", model), m_pList (list)
{
}

bool CRFLocalLibraryTableListBox::isEditable() const
{
    auto* views = GuiManager::GetInstance();
    if (views != nullptr && views->isiTunesListShown())
        return false;
    // No list or no XML counts as editable; only a CantEdit that is present and true closes the
    // list.
    return m_pList == nullptr || m_pList->GetXml() == nullptr || ! m_pList->GetXml()->getBoolAttribute ("CantEdit", false);
}

bool CRFLocalLibraryTableListBox::IsLibraryItemsDescription (const juce::String& description)
{
    const auto xml = CRFUtilities::CreateDragSourceDescriptionToXml (description);
    return xml != nullptr && xml->hasTagName ("LibraryItems");
}

bool CRFLocalLibraryTableListBox::HasImportablePath (const juce::StringArray& files)
{
    for (const auto& path : files)
    {
        const juce::File file (path);
        // One usable path is enough, so a mixed drop is accepted. macOS applications are folders,
        // hence the .app test.
        if (file.isDirectory() ? ! file.getFileName().endsWithIgnoreCase (".app") : CRFPathListImporter::IsFileAcceptable (file))
            return true;
    }
    return false;
}

bool CRFLocalLibraryTableListBox::isInterestedInDragSource (const SourceDetails& details)
{
    auto& header = const_cast<CRFLocalLibraryTableListBox*> (this)->getHeader();
    // Column 1 is the list's own order, the one in which a drop position has a meaning.
    return isEditable() && header.getSortColumnId() == 1 && IsLibraryItemsDescription (details.description.toString());
}

bool CRFLocalLibraryTableListBox::isInterestedInFileDrag (const juce::StringArray& files)
{
    CRFTableListBox::isInterestedInFileDrag (files);
    return isEditable() && HasImportablePath (files);
}
