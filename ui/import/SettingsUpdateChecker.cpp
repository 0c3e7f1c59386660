/*
 * Turns change events from the library and the audio player into a save of the library's cache
 * file. The constructor subscribes to both managers, the events set the base class's flag, and the
 * next slow tick runs doWhenUpdated.
 */
#include "ui/import/SettingsUpdateChecker.h"

#include "app/CRFApp.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "library/CRFLibraryManager.h"

SettingsUpdateChecker::SettingsUpdateChecker (Saver save) : m_save (std::move (save))
{
    // Calling an empty std::function throws, so a missing Saver is replaced by one that looks up
    // the application at each save and returns false without it.
    if (! m_save)
        m_save = [] (const juce::String& path)
        {
            auto* app = CRFApp::Get();
            return app != nullptr && app->SaveLibrary (path);
        };

    if (auto* store = CRFLibraryManager::GetInstance())
        store->AddListener (this);
    if (auto* player = CRFAudioPlayerManager::GetInstance())
        player->AddListener (this);
}

SettingsUpdateChecker::~SettingsUpdateChecker()
{
    if (auto* store = CRFLibraryManager::GetInstance())
        store->RemoveListener (this);
    if (auto* player = CRFAudioPlayerManager::GetInstance())
        player->RemoveListener (this);
}

void SettingsUpdateChecker::doWhenUpdated()
{
    if (auto* store = CRFLibraryManager::GetInstance())
        m_save (store->getIIILibraryCacheFilePath());
}
