/*
 * Passes each request to one of four collaborators through a raw pointer, or gives a neutral
 * answer when that pointer is null. The static setters fill the pointers of the single host that
 * Get() returns, and callers then use that host through the interface methods. The pointer is read
 * again on each call, so a collaborator can be installed, swapped or taken out between two calls.
 * Nothing here locks, which is why setters and calls have to stay on one thread.
 */
#include "app/ActionHost.h"

namespace Riffolo
{
ActionHost& ActionHost::Get() noexcept
{
    // Built on the first call, so a setter may be the very first use of the host. It starts with
    // all four pointers null, and its end deletes no collaborator because it owns none.
    static ActionHost host;
    return host;
}

// Replaces the pointer without deleting or telling the previous player. The forwards test only for
// null, so the owner has to pass null here before it destroys the player; otherwise the next call
// would go through a dangling pointer. The same holds for the three setters below.
void ActionHost::SetPlayer (ActionPlayerHost* player) noexcept { Get().m_pPlayer = player; }
void ActionHost::SetLibrary (ActionLibraryHost* library) noexcept { Get().m_pLibrary = library; }
void ActionHost::SetViews (ActionViewHost* views) noexcept { Get().m_pViews = views; }
void ActionHost::SetDialogs (ActionDialogHost* dialogs) noexcept { Get().m_pDialogs = dialogs; }
// Hands out the bare pointer, which may be null. Unlike the forwarding methods it has no fallback,
// so the caller tests the result, and should not hold it beyond a later SetLibrary.
ActionLibraryHost* ActionHost::GetLibrary() noexcept { return Get().m_pLibrary; }
ActionDialogHost* ActionHost::GetDialogs() noexcept { return Get().m_pDialogs; }

// A clause passes when its bit is not asked for or its pointer is set. Example: kPlayer | kDialogs
// is 9; with a player but no dialogs, the library and view clauses pass because 9 & 2 and 9 & 4
// are 0, the dialog clause fails, and the result is false. An empty set gives true, and bits
// outside the enum are ignored.
bool ActionHost::isInstalled (int collaborators) const noexcept
{
    return ((collaborators & kPlayer) == 0 || m_pPlayer != nullptr) && ((collaborators & kLibrary) == 0 || m_pLibrary != nullptr)
           && ((collaborators & kViews) == 0 || m_pViews != nullptr) && ((collaborators & kDialogs) == 0 || m_pDialogs != nullptr);
}

// ActionPlayerHost
bool ActionHost::isSongEmpty (bool countLoading) { return m_pPlayer != nullptr ? m_pPlayer->isSongEmpty (countLoading) : true; }
// Without a player the request is dropped and the caller gets no sign of it, as with the other
// void forwards. Code that depends on the effect has to ask isInstalled first.
void ActionHost::Play() { if (m_pPlayer != nullptr) m_pPlayer->Play(); }
void ActionHost::Pause() { if (m_pPlayer != nullptr) m_pPlayer->Pause(); }
void ActionHost::Stop() { if (m_pPlayer != nullptr) m_pPlayer->Stop(); }
void ActionHost::SetCurPositionBySecond (double seconds) { if (m_pPlayer != nullptr) m_pPlayer->SetCurPositionBySecond (seconds); }
double ActionHost::GetCurPositionAsSecond() { return m_pPlayer != nullptr ? m_pPlayer->GetCurPositionAsSecond() : 0.0; }
// The length is 0.0 without a player, just as the position is, so a caller that divides one by the
// other has to rule out zero first.
double ActionHost::GetTotalTimeAsSecond() { return m_pPlayer != nullptr ? m_pPlayer->GetTotalTimeAsSecond() : 0.0; }
bool ActionHost::isPlaying() { return m_pPlayer != nullptr ? m_pPlayer->isPlaying() : false; }
void ActionHost::ClearSong() { if (m_pPlayer != nullptr) m_pPlayer->ClearSong(); }
void ActionHost::ToggleRecording() { if (m_pPlayer != nullptr) m_pPlayer->ToggleRecording(); }
void ActionHost::StandByRecording (bool withoutSong) { if (m_pPlayer != nullptr) m_pPlayer->StandByRecording (withoutSong); }
void ActionHost::StartRecording() { if (m_pPlayer != nullptr) m_pPlayer->StartRecording(); }
void ActionHost::StopRecording() { if (m_pPlayer != nullptr) m_pPlayer->StopRecording(); }
// The fallback is true, unlike that of most flags here: false would report that the song from
// before the take could not be loaded again, and without a player there is no such song to lose.
bool ActionHost::exitPreview() { return m_pPlayer != nullptr ? m_pPlayer->exitPreview() : true; }
double ActionHost::getRecordingStartPosition() { return m_pPlayer != nullptr ? m_pPlayer->getRecordingStartPosition() : 0.0; }
// The default juce::File has an empty path and does not exist, so an existence test on it fails
// and no take is found.
juce::File ActionHost::getLastTakeFile() { return m_pPlayer != nullptr ? m_pPlayer->getLastTakeFile() : juce::File(); }
bool ActionHost::isLastTakeFinalized() { return m_pPlayer != nullptr ? m_pPlayer->isLastTakeFinalized() : false; }
// The fallback 0 differs from the 2 that stands for recording, so a check for a running recording
// fails without a player.
int ActionHost::getRecordingStatus() { return m_pPlayer != nullptr ? m_pPlayer->getRecordingStatus() : 0; }
bool ActionHost::isPreviewMode() { return m_pPlayer != nullptr ? m_pPlayer->isPreviewMode() : false; }
void ActionHost::playDrumPattern() { if (m_pPlayer != nullptr) m_pPlayer->playDrumPattern(); }
void ActionHost::stopDrumPattern() { if (m_pPlayer != nullptr) m_pPlayer->stopDrumPattern(); }
void ActionHost::setMetronomeRunning (bool running) { if (m_pPlayer != nullptr) m_pPlayer->setMetronomeRunning (running); }
bool ActionHost::IsABEnabled() { return m_pPlayer != nullptr ? m_pPlayer->IsABEnabled() : false; }
void ActionHost::EnableAB (bool on) { if (m_pPlayer != nullptr) m_pPlayer->EnableAB (on); }
void ActionHost::ToggleAB() { if (m_pPlayer != nullptr) m_pPlayer->ToggleAB(); }
void ActionHost::SetABStartPositionBySecond (double seconds) { if (m_pPlayer != nullptr) m_pPlayer->SetABStartPositionBySecond (seconds); }
void ActionHost::SetABEndPositionBySecond (double seconds, bool reseek) { if (m_pPlayer != nullptr) m_pPlayer->SetABEndPositionBySecond (seconds, reseek); }
void ActionHost::ClearABRange() { if (m_pPlayer != nullptr) m_pPlayer->ClearABRange(); }
// Without a player both ends are 0.0, a loop of no length. IsABEnabled is false in that case, so
// ask it before using the two positions.
double ActionHost::GetABStartPositionAsSecond() { return m_pPlayer != nullptr ? m_pPlayer->GetABStartPositionAsSecond() : 0.0; }
double ActionHost::GetABEndPositionAsSecond() { return m_pPlayer != nullptr ? m_pPlayer->GetABEndPositionAsSecond() : 0.0; }
void ActionHost::playLoop() { if (m_pPlayer != nullptr) m_pPlayer->playLoop(); }
void ActionHost::selectMarker (bool next) { if (m_pPlayer != nullptr) m_pPlayer->selectMarker (next); }
void ActionHost::stepTempo (int direction) { if (m_pPlayer != nullptr) m_pPlayer->stepTempo (direction); }
void ActionHost::stepPitch (int direction) { if (m_pPlayer != nullptr) m_pPlayer->stepPitch (direction); }
bool ActionHost::isAutoChangeEnabled() { return m_pPlayer != nullptr ? m_pPlayer->isAutoChangeEnabled() : false; }
void ActionHost::EnableAutoChange (bool on) { if (m_pPlayer != nullptr) m_pPlayer->EnableAutoChange (on); }
bool ActionHost::isAutoChangeAssigned() { return m_pPlayer != nullptr ? m_pPlayer->isAutoChangeAssigned() : false; }
// The fallback is true because nothing is being extracted without a player, so the switch reads as
// bypassed. A default of false would show the part extraction as active.
bool ActionHost::isPSRBypass() { return m_pPlayer != nullptr ? m_pPlayer->isPSRBypass() : true; }
void ActionHost::setPSRBypass (bool bypass) { if (m_pPlayer != nullptr) m_pPlayer->setPSRBypass (bypass); }

// ActionLibraryHost
std::unique_ptr<juce::XmlElement> ActionHost::saveInformation() { return m_pLibrary != nullptr ? m_pLibrary->saveInformation() : nullptr; }
// False is also what the library returns when it loaded nothing, so a caller needs just one
// failure path for both cases. The other bool results of the library work the same way.
bool ActionHost::openSongItem (const juce::XmlElement& item) { return m_pLibrary != nullptr ? m_pLibrary->openSongItem (item) : false; }
bool ActionHost::importSong (const juce::File& file) { return m_pLibrary != nullptr ? m_pLibrary->importSong (file) : false; }
bool ActionHost::isCurrentSongInLibrary() { return m_pLibrary != nullptr ? m_pLibrary->isCurrentSongInLibrary() : false; }
bool ActionHost::retargetCurrentSong (const juce::File& file) { return m_pLibrary != nullptr ? m_pLibrary->retargetCurrentSong (file) : false; }
bool ActionHost::addProgram (const juce::XmlElement& program, bool effect) { return m_pLibrary != nullptr ? m_pLibrary->addProgram (program, effect) : false; }
// Ownership of the XML passes to the caller. Null means either no current program or no library,
// so test it before use.
std::unique_ptr<juce::XmlElement> ActionHost::getCurrentProgram (bool effect) { return m_pLibrary != nullptr ? m_pLibrary->getCurrentProgram (effect) : nullptr; }
juce::String ActionHost::getCurrentProgramName (bool effect) { return m_pLibrary != nullptr ? m_pLibrary->getCurrentProgramName (effect) : juce::String(); }
bool ActionHost::importDravoProgram (const juce::File& file) { return m_pLibrary != nullptr ? m_pLibrary->importDravoProgram (file) : false; }
// Returns nothing, so the caller cannot learn here whether a copy was written.
void ActionHost::exportAsFile (const juce::File& recording) { if (m_pLibrary != nullptr) m_pLibrary->exportAsFile (recording); }
// An empty path comes back without a library, so test it before building file names below the
// folder.
juce::File ActionHost::getMyRecordingsFolder() { return m_pLibrary != nullptr ? m_pLibrary->getMyRecordingsFolder() : juce::File(); }
void ActionHost::openFolder (const juce::File& folder) { if (m_pLibrary != nullptr) m_pLibrary->openFolder (folder); }

// ActionViewHost
bool ActionHost::isThumbnailShown() { return m_pViews != nullptr ? m_pViews->isThumbnailShown() : false; }
void ActionHost::setEditor (int editor) { if (m_pViews != nullptr) m_pViews->setEditor (editor); }
// The neutral factor is 1.0 and not 0.0, so zoom steps that multiply or divide by it still give a
// usable number.
double ActionHost::getThumbnailZoomFactor() { return m_pViews != nullptr ? m_pViews->getThumbnailZoomFactor() : 1.0; }
void ActionHost::setThumbnailZoomFactor (double factor) { if (m_pViews != nullptr) m_pViews->setThumbnailZoomFactor (factor); }
void ActionHost::setThumbnailStartEndTime (double start, double end) { if (m_pViews != nullptr) m_pViews->setThumbnailStartEndTime (start, end); }
bool ActionHost::isAboutShown() { return m_pViews != nullptr ? m_pViews->isAboutShown() : false; }
// Without views the state never changes: isAboutShown stays false, so a toggle such as
// ActionHelp::about asks for true each time and the request is dropped.
void ActionHost::setAboutShown (bool show, bool hideOthers) { if (m_pViews != nullptr) m_pViews->setAboutShown (show, hideOthers); }
bool ActionHost::isWelcomeToRiffoloShown() { return m_pViews != nullptr ? m_pViews->isWelcomeToRiffoloShown() : false; }
void ActionHost::setWelcomeToRiffoloShown (bool show, bool hideOthers) { if (m_pViews != nullptr) m_pViews->setWelcomeToRiffoloShown (show, hideOthers); }
bool ActionHost::isiTunesListShown() { return m_pViews != nullptr ? m_pViews->isiTunesListShown() : false; }
void ActionHost::setRippingShown (bool show, bool hideOthers) { if (m_pViews != nullptr) m_pViews->setRippingShown (show, hideOthers); }
void ActionHost::hideAllTemporaryViews() { if (m_pViews != nullptr) m_pViews->hideAllTemporaryViews(); }
void ActionHost::togglePedalPaneShown() { if (m_pViews != nullptr) m_pViews->togglePedalPaneShown(); }
void ActionHost::setRecordingInputView (bool show, bool hideOthers) { if (m_pViews != nullptr) m_pViews->setRecordingInputView (show, hideOthers); }
void ActionHost::setRecordingCountView (bool show) { if (m_pViews != nullptr) m_pViews->setRecordingCountView (show); }
void ActionHost::setPreviewControlView (bool show, bool hideOthers) { if (m_pViews != nullptr) m_pViews->setPreviewControlView (show, hideOthers); }
// Returns at once without views, whereas an installed view host comes back only after its progress
// window closes. Code after the call cannot take its return as proof that an import ran.
void ActionHost::importiTunes() { if (m_pViews != nullptr) m_pViews->importiTunes(); }
void ActionHost::convertLibraryToRivEza() { if (m_pViews != nullptr) m_pViews->convertLibraryToRivEza(); }
void ActionHost::toggleKioskFullScreen() { if (m_pViews != nullptr) m_pViews->toggleKioskFullScreen(); }
void ActionHost::toggleMinimised() { if (m_pViews != nullptr) m_pViews->toggleMinimised(); }
void ActionHost::toggleZoomed() { if (m_pViews != nullptr) m_pViews->toggleZoomed(); }
bool ActionHost::IsPreferencesWindowShown() { return m_pViews != nullptr ? m_pViews->IsPreferencesWindowShown() : false; }
void ActionHost::setPreferencesWindowShown (bool shown) { if (m_pViews != nullptr) m_pViews->setPreferencesWindowShown (shown); }
void ActionHost::registerMenuBar() { if (m_pViews != nullptr) m_pViews->registerMenuBar(); }
// The one forward whose fallback acts instead of staying neutral. The qualified name matters,
// since a plain quit() would call this method again without end. The JUCE call only posts a quit
// message, so code after it still runs.
void ActionHost::quit()
{
    // Quitting works without the views.
    if (m_pViews != nullptr)
        m_pViews->quit();
    else
        juce::JUCEApplicationBase::quit();
}

// ActionDialogHost
ActionHost::Answer ActionHost::alertRequireRivEzaSave() { return m_pDialogs != nullptr ? m_pDialogs->alertRequireRivEzaSave() : Answer::cancel; }
// With no dialogs the question counts as declined, so the caller does not go on to show the
// welcome view.
bool ActionHost::alertRequireSongSelect() { return m_pDialogs != nullptr ? m_pDialogs->alertRequireSongSelect() : false; }
// Cancel is the one answer that neither keeps nor clears the program changes, so a question nobody
// could see decides nothing about them.
ActionHost::Takeover ActionHost::alertAutoChangeTakeover() { return m_pDialogs != nullptr ? m_pDialogs->alertAutoChangeTakeover() : Takeover::cancel; }
bool ActionHost::alertAudioFileSelect() { return m_pDialogs != nullptr ? m_pDialogs->alertAudioFileSelect() : false; }
void ActionHost::alertItemNotCompatible() { if (m_pDialogs != nullptr) m_pDialogs->alertItemNotCompatible(); }
void ActionHost::alertSongNotLoadedAgain() { if (m_pDialogs != nullptr) m_pDialogs->alertSongNotLoadedAgain(); }
// Without dialogs the text is lost, as it is neither stored nor shown later. The caller therefore
// has to report failure through its own result too.
void ActionHost::alert (const juce::String& titleKey, const juce::String& messageKey, const juce::String& detail) { if (m_pDialogs != nullptr) m_pDialogs->alert (titleKey, messageKey, detail); }
void ActionHost::alertTakeKept (const juce::String& message) { if (m_pDialogs != nullptr) m_pDialogs->alertTakeKept (message); }
// False declines the replacement, so an existing file is not given up when nobody can be asked.
bool ActionHost::confirmOverwrite (const juce::File& file) { return m_pDialogs != nullptr ? m_pDialogs->confirmOverwrite (file) : false; }
void ActionHost::showLoginDialog() { if (m_pDialogs != nullptr) m_pDialogs->showLoginDialog(); }
// The empty file equals a cancelled dialog, so callers handle both with one test. The save variant
// below does the same.
juce::File ActionHost::chooseFileToOpen (const juce::String& title, const juce::File& folder, const juce::String& patterns) { return m_pDialogs != nullptr ? m_pDialogs->chooseFileToOpen (title, folder, patterns) : juce::File(); }
juce::File ActionHost::chooseFileToSave (const juce::String& title, const juce::File& proposed, const juce::String& patterns) { return m_pDialogs != nullptr ? m_pDialogs->chooseFileToSave (title, proposed, patterns) : juce::File(); }

} // namespace Riffolo
