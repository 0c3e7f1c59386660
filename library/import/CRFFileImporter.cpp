/*
 * Runs the shared import loop directly on the caller's thread, handing each list item found to the
 * host's player.
 */
#include "library/import/CRFFileImporter.h"

#include "library/import/CRFImportHost.h"

CRFImportLoop::Result CRFFileImporter::perform()
{
    m_pTargetList = GetSourceList();
    m_aFiles.clear();
    GetFilePaths (m_aFiles);

    auto* host = CRFImportHost::GetInstance();
    const auto result = m_loop.Run (m_aFiles, m_pTargetList, CRFImportLoop::Show::Last, nullptr,
                                    [host] (CRFItemData* item)
                                    {
                                        if (host != nullptr)
                                            host->SetSong (item);
                                    });
    // Run has already told the store of the changed list by now.
    m_loop.ShowItem();
    return result;
}
