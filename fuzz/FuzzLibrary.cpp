/*
 * Returns the existing manager, ignoring folder, or creates one and sets its data folder before
 * loading.
 */
#include "FuzzLibrary.h"

#include "library/CRFLibraryManager.h"

CRFLibraryManager& FuzzLibrary (const juce::File& folder)
{
    if (auto* existing = CRFLibraryManager::GetInstance())
        return *existing;
    folder.createDirectory();
    auto* store = CRFLibraryManager::CreateInstance();
    store->SetDataFolder (folder);
    store->Load();
    return *store;
}
