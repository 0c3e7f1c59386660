#pragma once

#include "app/TaskFirer.h"
#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "library/CRFLibraryListener.h"
#include "ui/core/TemplateView.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFModalBasePane.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

class CRFItemData;
class CRFLibraryManager;

namespace Riffolo
{
// The current song's name, artist and album, with four buttons: the welcome view, the online Riv
// Eza search for the song, and the song's information to edit or to upload.
//
// Threads: player events only post; everything else on the message thread.
class SongInfoView : public TemplateView,
                     public juce::Button::Listener,
                     public CRFAudioPlayerManagerListener,
                     public CRFLibraryListener,
                     public GuiManagerListener,
                     public TaskFirer
{
public:
    enum { kSongSelect = 0, kSearch = 1, kEdit = 2, kUpload = 3 };

    SongInfoView();
    ~SongInfoView() override;

    void setLayoutType (int type, bool refreshNow);
    void exitItemInfo();

    // The online search words for a song: its name without an audio extension or leading blanks,
    // then one blank and the artist without trailing blanks when there is one.
    static juce::String SearchWords (const juce::String& name, const juce::String& artist);

    void update() override;
    void customize() override;
    void resized() override;

    void buttonClicked (juce::Button*) override;
    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override { refresh (true); }
    void OnRFLibraryItemChanged (CRFLibraryManager*, CRFItemData*) override { refresh (true); }
    void itemInfoViewChanged() override { refresh (false); }
    void webBrowserViewChanged() override { refresh (false); }
    void guiIdle200() override;

    CRFTextButton& getButton (int index) { return *m_apButtons[index]; }
    CRFLabel& getNameLabel() noexcept { return *m_apLabels[0]; }
    CRFLabel& getAlbumLabel() noexcept { return *m_apLabels[1]; }
    CRFLabel& getArtistLabel() noexcept { return *m_apLabels[2]; }

private:
    CRFItemData* findSongItem() const;
    // The song's name in its label: shortened in the middle where it does not fit, whole in the tooltip.
    void showName();
    void openItemInfo (CRFItemData* item, int page);
    // Whether an item information sheet is open: so far only this view's own.
    bool isItemInfoShown() const noexcept { return m_pItemInfo != nullptr; }

    CRFAudioPlayerManager* m_pPlayer = nullptr;
    CRFLibraryManager* m_pLibrary = nullptr;
    juce::OwnedArray<CRFTextButton> m_apButtons;
    juce::OwnedArray<CRFLabel> m_apLabels;
    juce::Component* m_pItemInfo = nullptr;
    std::unique_ptr<CRFModalBasePane> m_pModalPane;
    int m_iLayoutType = 0;
    bool m_bRecording = false;
    juce::String m_sName;
    ListenerRegistrations m_listening;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SongInfoView)
};
} // namespace Riffolo
