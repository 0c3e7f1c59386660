/*
 * Brings up the effect manager and the library together and hands back both as plain pointers,
 * freeing neither. Checker, settings and data folder are set before `Load`.
 */
#pragma once

#include "app/CRFAppItemChecker.h"
#include "app/CRFAppSettingsStore.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFLibraryProgramHost.h"

namespace riffolo::test
{
// Holds no ownership: dropping it leaves both managers alive.
struct EngineWithLibrary
{
    CRFEffectManager* effects = nullptr;
    CRFLibraryManager* library = nullptr;
};

// Creates the effect manager and the library wired as the program does, the library loaded from folder.
inline EngineWithLibrary StartEngineWithLibrary (CRFLibraryProgramHost& host, CRFAppItemChecker& checker,
                                                 CRFAppSettingsStore& settings, const juce::File& folder)
{
    host.SetItemChecker (&checker);
    auto* effects = CRFEffectManager::CreateInstance();
    effects->SetProgramHost (&host);
    effects->SetSettingsStore (&settings);
    effects->initialize();
    auto* library = CRFLibraryManager::CreateInstance();
    library->SetItemChecker (&checker);
    library->SetSettings (&settings);
    library->SetDataFolder (folder);
    library->Load();
    // The effect manager gets the library as its data provider only after `Load` has returned, so
    // the presets are read by then.
    effects->SetDataProvider (library);
    return { effects, library };
}
} // namespace riffolo::test
