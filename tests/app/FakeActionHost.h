/*
 * Puts one object behind the static setters of ActionHost, so that actions run against plain
 * fields instead of real audio and windows. A test sets the fields, triggers an action and
 * compares the strings from take() with the calls it expects. The four interfaces write to one
 * log, so the order between, say, a dialog and a player call can be checked too. Some setters also
 * store their value for the matching getter, others only log it, and some calls leave no trace at
 * all.
 */
#pragma once

#include "app/ActionHost.h"
#include "base/CHVLScopedHooks.h"

#include <string>
#include <vector>

// Stands in for the player, the library, the views, the windows and the dialogs (those of the
// collaborators given, all by default): state the tests set, and a log of every call that changes
// something.
class FakeActionHost : public Riffolo::ActionPlayerHost,
                       public Riffolo::ActionLibraryHost,
                       public Riffolo::ActionViewHost,
                       public Riffolo::ActionDialogHost
{
public:
    using Host = Riffolo::ActionHost;
    static constexpr int kAll = Host::kPlayer | Host::kLibrary | Host::kViews | Host::kDialogs;

    explicit FakeActionHost (int collaborators = kAll)
    {
        // Tests one flag of the mask: with kPlayer | kViews the player and views entries get this
        // object and the library and dialogs entries get nullptr, which lets a test run actions
        // with a collaborator absent.
        auto has = [collaborators] (int c) { return (collaborators & c) != 0; };
        m_hooks.Add ("player", has (Host::kPlayer) ? static_cast<ActionPlayerHost*> (this) : nullptr,
                     [] (ActionPlayerHost* h) { Host::SetPlayer (h); }, false)
            .Add ("library", has (Host::kLibrary) ? static_cast<ActionLibraryHost*> (this) : nullptr,
                  [] (ActionLibraryHost* h) { Host::SetLibrary (h); }, false)
            .Add ("views", has (Host::kViews) ? static_cast<ActionViewHost*> (this) : nullptr,
                  [] (ActionViewHost* h) { Host::SetViews (h); }, false)
            .Add ("dialogs", has (Host::kDialogs) ? static_cast<ActionDialogHost*> (this) : nullptr,
                  [] (ActionDialogHost* h) { Host::SetDialogs (h); }, false);
    }

    // False at first, although the loop from 2 to 4 and the total of 10 are already set. Play(),
    // ClearSong() and a successful openSongItem() leave it alone, so a test that needs a song sets
    // it itself.
    bool songLoaded = false;
    int recordingStatus = 0;
    bool preview = false;
    bool loopEnabled = false;
    double loopStart = 2.0, loopEnd = 4.0;
    bool autoChange = false;
    bool autoChangeAssigned = false;
    double position = 0.0, total = 10.0;
    bool psrBypass = true;
    double zoom = 1.0;
    bool thumbnailShown = true;
    bool aboutShown = false, welcomeShown = false, iTunesShown = false, preferencesShown = false;
    std::unique_ptr<juce::XmlElement> songItem;
    std::unique_ptr<juce::XmlElement> program;
    juce::String programName { "Lead" };
    // Results of the library calls, which log the same line either way. switchSucceeds serves both
    // importSong() and retargetCurrentSong().
    bool openSucceeds = true, switchSucceeds = true, addSucceeds = true, importSucceeds = true;
    // The dialogs return their answers at once. The defaults are cancel or no, so a test of the
    // other path must set the answer before it triggers the action.
    Answer saveAnswer = Answer::cancel;
    bool overwriteAnswer = false;
    bool locateAnswer = false;
    bool songInLibrary = true;
    Takeover takeoverAnswer = Takeover::cancel;
    juce::File openChoice, saveChoice;
    // Both choosers write this title, so only the latest remains; the proposed file and the folder
    // are kept apart.
    juce::String lastDialogTitle;
    juce::File lastProposed, lastFolder;
    int menuBarRegistrations = 0;
    std::vector<std::string> calls;

    // Hands the log over and leaves it empty, so a second take() shows only the calls made since
    // the first. Taking once after the setup steps keeps them out of the comparison.
    std::vector<std::string> take() { return std::exchange (calls, {}); }

    bool isSongEmpty (bool) override { return ! songLoaded; }
    void Play() override { log ("Play"); }
    void Pause() override { log ("Pause"); }
    void Stop() override { log ("Stop"); }
    // Not limited to total: a seek to 12 with a total of 10 reads back as 12 and logs
    // "SetCurPositionBySecond 12.00", so a test sees exactly what the action passed.
    void SetCurPositionBySecond (double s) override { position = s; log ("SetCurPositionBySecond " + num (s)); }
    int getRecordingStatus() override { return recordingStatus; }
    bool isPreviewMode() override { return preview; }
    bool IsABEnabled() override { return loopEnabled; }
    void EnableAB (bool b) override { loopEnabled = b; log (std::string ("EnableAB ") + (b ? "1" : "0")); }
    void ToggleAB() override { loopEnabled = ! loopEnabled; log ("ToggleAB"); }
    // Only logged, as is the end: after a call with 3.5 the log says "SetABStart 3.50" while the
    // getter still gives the test's loopStart.
    void SetABStartPositionBySecond (double s) override { log ("SetABStart " + num (s)); }
    void SetABEndPositionBySecond (double s, bool) override { log ("SetABEnd " + num (s)); }
    double GetABStartPositionAsSecond() override { return loopStart; }
    double GetABEndPositionAsSecond() override { return loopEnd; }
    bool isAutoChangeEnabled() override { return autoChange; }
    void EnableAutoChange (bool b) override { autoChange = b; log (std::string ("EnableAutoChange ") + (b ? "1" : "0")); }
    bool isAutoChangeAssigned() override { return autoChangeAssigned; }
    double GetCurPositionAsSecond() override { return position; }
    double GetTotalTimeAsSecond() override { return total; }
    void ClearSong() override { log ("ClearSong"); }
    // Stays false even after Play(). From here to alertTakeKept() the calls change nothing and
    // write no log line, so take() cannot show whether they were made.
    bool isPlaying() override { return false; }
    void ClearABRange() override {}
    void ToggleRecording() override {}
    void StandByRecording (bool) override {}
    void StartRecording() override {}
    void StopRecording() override {}
    bool exitPreview() override { return true; }
    double getRecordingStartPosition() override { return 0.0; }
    juce::File getLastTakeFile() override { return {}; }
    bool isLastTakeFinalized() override { return false; }
    void playDrumPattern() override {}
    void stopDrumPattern() override {}
    void setMetronomeRunning (bool) override {}
    void setRecordingInputView (bool, bool) override {}
    void setRecordingCountView (bool) override {}
    void setPreviewControlView (bool, bool) override {}
    void exportAsFile (const juce::File&) override {}
    juce::File getMyRecordingsFolder() override { return {}; }
    void openFolder (const juce::File&) override {}
    void alertSongNotLoadedAgain() override {}
    void alertTakeKept (const juce::String&) override {}
    std::unique_ptr<juce::XmlElement> saveInformation() override
    {
        log ("saveInformation");
        // The caller owns what it gets, so it receives a copy and songItem survives repeated
        // saves. While songItem is unset the result is null, though the call is logged all the
        // same.
        return songItem != nullptr ? std::make_unique<juce::XmlElement> (*songItem) : nullptr;
    }
    void playLoop() override { log ("playLoop"); }
    void selectMarker (bool next) override { log (next ? "nextMarker" : "previousMarker"); }
    void stepTempo (int d) override { log ("tempo " + std::to_string (d)); }
    void stepPitch (int d) override { log ("pitch " + std::to_string (d)); }
    bool openSongItem (const juce::XmlElement& item) override
    {
        log ("openSongItem " + item.getStringAttribute ("Name").toStdString());
        return openSucceeds;
    }
    bool importSong (const juce::File& f) override { log ("importSong " + f.getFileName().toStdString()); return switchSucceeds; }
    bool isCurrentSongInLibrary() override { return songInLibrary; }
    bool retargetCurrentSong (const juce::File& f) override { log ("retargetCurrentSong " + f.getFileName().toStdString()); return switchSucceeds; }
    Takeover alertAutoChangeTakeover() override { log ("alertAutoChangeTakeover"); return takeoverAnswer; }
    bool addProgram (const juce::XmlElement& p, bool effect) override
    {
        log (std::string ("addProgram ") + (effect ? "effect " : "psr ") + p.getStringAttribute ("Name").toStdString());
        return addSucceeds;
    }
    std::unique_ptr<juce::XmlElement> getCurrentProgram (bool) override
    {
        // A copy again, and the same one for either value of the ignored argument. programName is
        // a separate field that does not follow the Name in this element.
        return program != nullptr ? std::make_unique<juce::XmlElement> (*program) : nullptr;
    }
    juce::String getCurrentProgramName (bool) override { return programName; }
    bool importDravoProgram (const juce::File& f) override
    {
        log ("importDravoProgram " + f.getFileName().toStdString());
        return importSucceeds;
    }
    void importiTunes() override { log ("importiTunes"); }
    void convertLibraryToRivEza() override { log ("convertLibraryToRivEza"); }
    bool isPSRBypass() override { return psrBypass; }
    void setPSRBypass (bool b) override { psrBypass = b; log (std::string ("setPSRBypass ") + (b ? "1" : "0")); }
    void setEditor (int e) override { log ("setEditor " + std::to_string (e)); }
    bool isThumbnailShown() override { return thumbnailShown; }
    double getThumbnailZoomFactor() override { return zoom; }
    void setThumbnailZoomFactor (double z) override { zoom = z; log ("setZoom " + num (z)); }
    void setThumbnailStartEndTime (double a, double b) override { log ("setThumbnailStartEndTime " + num (a) + " " + num (b)); }
    bool isAboutShown() override { return aboutShown; }
    // The first flag is stored and the second only logged: (true, false) leaves aboutShown true
    // and logs "setAboutShown 1 0".
    void setAboutShown (bool s, bool h) override { aboutShown = s; log (flags ("setAboutShown", s, h)); }
    bool isWelcomeToRiffoloShown() override { return welcomeShown; }
    // Logged under the shorter name setWelcomeShown, which expected strings have to match.
    void setWelcomeToRiffoloShown (bool s, bool h) override { welcomeShown = s; log (flags ("setWelcomeShown", s, h)); }
    bool isiTunesListShown() override { return iTunesShown; }
    // Leaves iTunesShown alone; that field changes only when a test writes it.
    void setRippingShown (bool s, bool h) override { log (flags ("setRippingShown", s, h)); }
    void hideAllTemporaryViews() override { log ("hideAllTemporaryViews"); }
    void togglePedalPaneShown() override { log ("togglePedalPane"); }
    void toggleKioskFullScreen() override { log ("toggleKioskFullScreen"); }
    void toggleMinimised() override { log ("toggleMinimised"); }
    void toggleZoomed() override { log ("toggleZoomed"); }
    bool IsPreferencesWindowShown() override { return preferencesShown; }
    void setPreferencesWindowShown (bool s) override { preferencesShown = s; log (std::string ("setPreferencesShown ") + (s ? "1" : "0")); }
    // Counted rather than logged, so registrations do not turn up among the calls a test compares.
    void registerMenuBar() override { ++menuBarRegistrations; }
    void showLoginDialog() override { log ("showLoginDialog"); }
    void quit() override { log ("quit"); }
    Answer alertRequireRivEzaSave() override { log ("alertRequireRivEzaSave"); return saveAnswer; }
    bool alertRequireSongSelect() override { log ("alertRequireSongSelect"); return true; }
    bool alertAudioFileSelect() override { log ("alertAudioFileSelect"); return locateAnswer; }
    void alertItemNotCompatible() override { log ("alertItemNotCompatible"); }
    void alert (const juce::String& title, const juce::String&, const juce::String&) override { log ("alert " + title.toStdString()); }
    bool confirmOverwrite (const juce::File& f) override { log ("confirmOverwrite " + f.getFileName().toStdString()); return overwriteAnswer; }
    juce::File chooseFileToOpen (const juce::String& title, const juce::File& folder, const juce::String&) override
    {
        // No log line is written here, so these two fields are the only trace of the dialog.
        lastDialogTitle = title;
        lastFolder = folder;
        return openChoice;
    }
    juce::File chooseFileToSave (const juce::String& title, const juce::File& proposed, const juce::String&) override
    {
        lastDialogTitle = title;
        lastProposed = proposed;
        return saveChoice;
    }

private:
    // Two fixed decimals keep expected strings predictable: 2.5 becomes "2.50", while 1.001 and
    // 1.002 both become "1.00".
    static std::string num (double v) { return juce::String (v, 2).toStdString(); }
    static std::string flags (const char* s, bool a, bool b) { return std::string (s) + (a ? " 1" : " 0") + (b ? " 1" : " 0"); }
    void log (std::string s) { calls.push_back (std::move (s)); }

    // Declared last, so it is destroyed first, while the fields and the log still exist.
    CHVLScopedHooks m_hooks;
};
