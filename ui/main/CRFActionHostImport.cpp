// The import commands of CRFActionHost: the music-library file and the old-library conversion.
#include "ui/main/CRFActionHost.h"

#include "library/CRFLibraryManager.h"
#include "library/import/CRFImportHost.h"
#include "library/import/CRFItunesLibraryImporter.h"
#include "library/import/LibraryRivEzaConverter.h"
#include "ui/core/DialogManager.h"
#include "ui/core/GuiManager.h"

void CRFActionHost::importiTunes()
{
    auto* store = CRFLibraryManager::GetInstance();
    const bool listExists = store != nullptr && store->GetLibraryByID (CRFLibraryManager::kListITunes, nullptr, true) != nullptr;

    // A list that is already there is imported again only when the file changed and the user agrees.
    if (! listExists || (CRFItunesLibraryImporter::shouldImport() && Riffolo::DialogManager::alertiTunesSync()))
    {
        CRFItunesLibraryImporter importer ("Music");
        importer.Perform();
    }

    if (auto* views = GuiManager::GetInstance())
        views->setiTunesListShown (true, true);
}

void CRFActionHost::convertLibraryToRivEza()
{
    auto* store = CRFLibraryManager::GetInstance();
    auto* host = CRFImportHost::GetInstance();
    if (store == nullptr || host == nullptr || ! Riffolo::DialogManager::alertLibraryConvert())
        return;
    Riffolo::LibraryRivEzaConverter converter (juce::File (store->GetLibraryFilePath (false)), host->GetRivEzaFolder (false));
    converter.exportAsFiles();
}
