#pragma once

#include "library/import/CRFImportHost.h"

#include <functional>

// The importers' way to the song player, the alerts and the user's folders in the running
// application. Installed by the application at start-up (CRFImportHost::SetInstance).
//
// Threads: the message thread; AlertItemNotCompatible also from an import thread, which then
// waits for the user on the message thread.
class CRFAppImportHost : public CRFImportHost
{
public:
    // How an imported library item becomes the player's song; set by the application's player
    // wiring. Without it, imported items are not loaded into the player.
    std::function<void (CRFItemData*)> setSong;

    void StopPlayer() override;
    void SetSong (CRFItemData* item) override;
    void AlertItemNotCompatible() override;
    juce::File GetRivEzaFolder (bool create) override;
    void AlertNoOldLibrary() override;
    void AlertNoAutoChangeSongsInOldLibrary() override;
    void AlertRivEzaWriteFailed (int failed, int written) override;
    bool AlertRivEzaFolderOpen() override;
};
