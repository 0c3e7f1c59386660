#pragma once

#include "app/ActionHost.h"

// The commands' reach into the view layer: the view manager's temporary views and editors, the
// main and preferences windows (the views collaborator of ActionHost) and the dialogs and file
// choices (its dialogs collaborator). Message thread only.
class CRFAppViews;
class CRFMainWindow;

class CRFActionHost : public Riffolo::ActionViewHost, public Riffolo::ActionDialogHost
{
public:
    // The windows are those of views, else of the installed view layer (CRFAppViews::GetInstalled).
    explicit CRFActionHost (CRFAppViews* views = nullptr) : m_pViews (views) {}

    bool isThumbnailShown() override;
    void setEditor (int editor) override;
    bool isAboutShown() override;
    void setAboutShown (bool show, bool hideOthers) override;
    bool isWelcomeToRiffoloShown() override;
    void setWelcomeToRiffoloShown (bool show, bool hideOthers) override;
    bool isiTunesListShown() override;
    void setRippingShown (bool show, bool hideOthers) override;
    void hideAllTemporaryViews() override;
    void togglePedalPaneShown() override;
    void setRecordingInputView (bool show, bool hideOthers) override;
    void setRecordingCountView (bool show) override;
    void setPreviewControlView (bool show, bool hideOthers) override;

    void toggleKioskFullScreen() override;
    void toggleMinimised() override;
    void toggleZoomed() override;
    double getThumbnailZoomFactor() override;
    void setThumbnailZoomFactor (double factor) override;
    void setThumbnailStartEndTime (double start, double end) override;
    bool IsPreferencesWindowShown() override;
    void setPreferencesWindowShown (bool shown) override;
    void registerMenuBar() override;
    void quit() override;

    void showLoginDialog() override;

    Answer alertRequireRivEzaSave() override;
    bool alertRequireSongSelect() override;
    bool alertAudioFileSelect() override;
    Takeover alertAutoChangeTakeover() override;
    void alertItemNotCompatible() override;
    void alertSongNotLoadedAgain() override;
    // Through the dialog manager, like every other alert of the window.
    void alert (const juce::String& titleKey, const juce::String& messageKey, const juce::String& detail) override;
    // After the recorder has let go: it is called from inside the take's finishing.
    void alertTakeKept (const juce::String& message) override;
    bool confirmOverwrite (const juce::File& file) override;
    juce::File chooseFileToOpen (const juce::String& title, const juce::File& folder, const juce::String& patterns) override;
    juce::File chooseFileToSave (const juce::String& title, const juce::File& proposed, const juce::String& patterns) override;

    // The import commands (CRFActionHostImport.cpp); they return once the progress window closes.
    void importiTunes() override;
    void convertLibraryToRivEza() override;

protected:
    CRFMainWindow* mainWindow() const noexcept;

private:
    CRFAppViews* m_pViews;
};
