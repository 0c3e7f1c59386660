/*
 * Feeds files one at a time to the store, tallies the outcome and picks the item ShowItem will ask
 * for. A cancel is noticed only between files, so the files left over count as neither imported
 * nor failed, and UpdateLibrary still runs for what came in.
 */
#include "library/import/CRFImportLoop.h"

#include "library/CRFItemData.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "library/import/CRFImportHost.h"
#include "library/import/CRFImportProgress.h"

CRFImportLoop::Result CRFImportLoop::Run (const std::vector<juce::File>& files, CRFListData* list, Show show,
                                          CRFImportProgress* progress,
                                          const std::function<void (CRFItemData*)>& onItem)
{
    auto* store = CRFLibraryManager::GetInstance();
    Result result;
    bool haveShown = false;

    for (m_nCurrentIndex = 0; m_nCurrentIndex < (int) files.size(); ++m_nCurrentIndex)
    {
        if (progress != nullptr && progress->ShouldStop())
        {
            result.cancelled = true;
            break;
        }

        const auto& file = files[(size_t) m_nCurrentIndex];
        auto* item = store != nullptr ? store->ImportAnItem (file, list, true, false) : nullptr;

        // Reported before the outcome is examined, so refused files advance the bar too: after the
        // third of four it stands at 0.75.
        if (progress != nullptr)
            progress->SetProgress ((double) (m_nCurrentIndex + 1) / (double) files.size());

        if (item == nullptr)
        {
            ++result.failed;

            // A program the store refuses is worth a word; any other file is skipped quietly.
            if (file.getFileExtension() == ".rfg")
                if (auto* host = CRFImportHost::GetInstance())
                    host->AlertItemNotCompatible();
            continue;
        }

        ++result.imported;

        if (progress != nullptr)
            progress->SetStatus (item->GetXml() != nullptr ? item->GetXml()->getStringAttribute ("Name") : juce::String());

        // The list's own entry is looked up by original ID. Without one, the file still counts as
        // imported but is neither remembered for showing nor passed to onItem.
        auto* listItem = list != nullptr ? list->SearchItemByOriginalID (item->GetOriginalID()) : nullptr;

        if (listItem == nullptr)
            continue;

        if (show == Show::Last || ! haveShown)
            m_uItemToShow = listItem->GetID();

        haveShown = true;

        if (onItem)
            onItem (listItem);
    }

    if (store != nullptr)
        store->UpdateLibrary (list);

    return result;
}

void CRFImportLoop::ShowItem() const
{
    if (! m_uItemToShow.isNull())
        if (auto* store = CRFLibraryManager::GetInstance())
            store->RequireShowItem (m_uItemToShow);
}
