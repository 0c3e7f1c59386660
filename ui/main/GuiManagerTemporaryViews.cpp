// The view manager's temporary views over the main pane: opening, closing, exclusivity, sizes and
// the count-in beat.
#include "app/ActionHost.h"
#include "app/CRFApp.h"
#include "app/CRFPlayerSongLibrary.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/player/CRFAudioPlayerSong.h"
#include "engine/CRFAudioDeviceManager.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFLibraryManager.h"
#include "ui/main/CRFAppCDImporterPane.h"
#include "ui/main/CRFMainPane.h"
#include "ui/main/GuiManager.h"
#include "ui/main/RFAboutView.h"
#include "ui/main/RFMenuBarBlocker.h"
#include "ui/main/RFPlaceholderView.h"
#include "ui/main/RFPreviewController.h"
#include "ui/main/RFRecordingCountView.h"
#include "ui/main/RFWelcomeView.h"

namespace
{
constexpr int kWelcomeFadeMs = 1000;
constexpr int kAboutFadeMs = 500;
constexpr int kOverlayFadeMs = 1000;

// The position is relative to the pane, so the view must be its child and have its size already. A
// view larger than the pane gets a negative offset: 1000 wide on 970 gives -15.
void centreOn (juce::Component& view, const juce::Component& pane)
{
    view.setTopLeftPosition ((pane.getWidth() - view.getWidth()) / 2, (pane.getHeight() - view.getHeight()) / 2);
}
} // namespace

// Null while there is no application object or its pane is not a CRFMainPane. The callers then
// neither open nor close their view, so a view that is open stays open.
CRFMainPane* GuiManager::findMainPane()
{
    auto* app = CRFApp::Get();
    return app != nullptr ? dynamic_cast<CRFMainPane*> (app->GetMainPane()) : nullptr;
}

// Takes a view out of use at once but keeps the object alive on the retired list. The caller's
// member is null after the move, so the view counts as closed while its fade still runs.
void GuiManager::retire (std::unique_ptr<juce::Component> view, int fadeMs)
{
    if (view == nullptr)
        return;
    // Released here because the view itself may live on for the length of the fade, and the menu
    // bar should not stay blocked that long.
    if (auto* blocker = dynamic_cast<Riffolo::MenuBarBlocker*> (view.get()))
        blocker->releaseMenuBar();
    // The false argument finds the view anywhere in the modal stack, not just in front; left
    // modal, a hidden view would go on blocking input to the rest.
    if (view->isCurrentlyModal (false))
        view->exitModalState (0);
    // JUCE fades a snapshot of the component, so the view itself can be hidden directly afterwards
    // without cutting the fade short.
    if (fadeMs > 0 && view->isShowing())
        juce::Desktop::getInstance().getAnimator().fadeOut (view.get(), fadeMs);
    view->setVisible (false);
    // Deleted on a later tick, never inside a callback of the view itself.
    m_apRetiredViews.push_back ({ std::move (view), juce::Time::getMillisecondCounter() + (juce::uint32) fadeMs });
}

void GuiManager::deleteRetiredViews (bool all)
{
    const auto now = juce::Time::getMillisecondCounter();
    for (auto it = m_apRetiredViews.begin(); it != m_apRetiredViews.end();)
    {
        // The signed difference keeps the test right when the 32-bit millisecond counter wraps:
        // with now at 4294967290 and deleteAfter at 5 it gives -11, so the view stays for another
        // 11 ms.
        if (all || (juce::int32) (now - it->deleteAfter) >= 0)
            it = m_apRetiredViews.erase (it);
        else
            ++it;
    }
}

void GuiManager::setWelcomeToRiffoloShown (bool show, bool hideOthers)
{
    // This closes the welcome view too. A call to show it therefore builds a new one even if one
    // was open, and a call to hide it finds the work done and returns at the check below. The
    // other setters that hide everything first follow the same pattern.
    if (hideOthers)
        hideAllTemporaryViews (false);
    auto* pane = findMainPane();
    if (pane == nullptr || show == (m_pWelcomeView != nullptr))
        return;

    if (show)
    {
        m_pWelcomeView = std::make_unique<Riffolo::WelcomeView>();
        pane->addAndMakeVisible (*m_pWelcomeView);
        centreOn (*m_pWelcomeView, *pane);
        pane->setOverlayShown (true);
        m_pWelcomeView->toFront (false);
        broadcast (&GuiManagerListener::welcomeViewChanged);
        return;
    }

    retire (std::move (m_pWelcomeView), kWelcomeFadeMs);
    pane->setOverlayShown (false);
    // Not while quitting: a question about the audio device would hold up the quit.
    if (auto* devices = CRFAudioDeviceManager::GetInstance(); devices != nullptr && ! m_bShuttingDown)
        devices->checkAudioDeviceSelected (true);
    broadcast (&GuiManagerListener::welcomeViewChanged);
}

// Shared by the three lists; view is the caller's own member, which is filled or emptied here. The
// list is selected in the library before its view is created.
void GuiManager::setListView (std::unique_ptr<juce::Component>& view, bool show, bool hideOthers, const juce::Uuid& list,
                              juce::Point<int> origin, const char* name, bool overlay)
{
    if (hideOthers)
        hideAllTemporaryViews (false);
    auto* pane = findMainPane();
    if (pane == nullptr || show == (view != nullptr))
        return;

    if (show)
    {
        if (overlay)
            pane->setOverlayShown (true);
        if (auto* library = CRFLibraryManager::GetInstance())
            library->SetSelectedLibraryByID (list, false);
        // The library lists arrive with the library browser.
        view = std::make_unique<Riffolo::PlaceholderView> ("ListView", name, 1, 1);
        pane->addAndMakeVisible (*view);
        // Only a starting size: setMainViewSize holds the real bounds of each list, worked out
        // from the same origin.
        view->setBounds (origin.x, origin.y, 1, 1);
        pane->refresh();
        return;
    }

    retire (std::move (view), 0);
    pane->setOverlayShown (false);
}

void GuiManager::setProgramListShown (bool show, bool hideOthers)
{
    // Compared before setListView changes the pointer; afterwards show and the pointer agree
    // whenever there is a pane, and the change could no longer be seen.
    const bool changes = show != (m_pProgramListView != nullptr);
    m_ptProgramListOrigin = { 0, 70 };
    // Editor 1 is the part-extraction editor, as in EditorView; any other value lists the effects.
    const auto list = m_iEditor == 1 ? CRFLibraryManager::kListAllPSRs : CRFLibraryManager::kListAllEffects;
    setListView (m_pProgramListView, show, hideOthers, list, m_ptProgramListOrigin, "Program list", false);
    if (changes && findMainPane() != nullptr)
        broadcast (&GuiManagerListener::programListChanged);
}

void GuiManager::setRivEzaListShown (bool show, bool hideOthers)
{
    m_ptRivEzaListOrigin = { 0, 0 };
    setListView (m_pRivEzaListView, show, hideOthers, CRFLibraryManager::kListOnline, m_ptRivEzaListOrigin,
                 "Riv Eza list", true);
}

void GuiManager::setiTunesListShown (bool show, bool hideOthers)
{
    m_ptiTunesListOrigin = { 10, 10 };
    setListView (m_piTunesListView, show, hideOthers, CRFLibraryManager::kListITunes, m_ptiTunesListOrigin,
                 "Music library list", true);
    // The command manager's menu follows the list's state once it exists.
}

void GuiManager::setRippingShown (bool show, bool hideOthers)
{
    if (hideOthers)
        hideAllTemporaryViews (false);
    auto* pane = findMainPane();
    if (pane == nullptr || show == (m_pRippingPane != nullptr))
        return;
    if (show)
    {
        pane->setOverlayShown (true);
        auto ripping = std::make_unique<CRFAppCDImporterPane>();
        // Runs from inside the pane that is being closed. That works because retire() only moves
        // the pane to the retired list, so it still exists when the callback returns to it.
        ripping->onClose = [this] { setRippingShown (false, true); };
        m_pRippingPane = std::move (ripping);
        pane->addAndMakeVisible (*m_pRippingPane);
        centreOn (*m_pRippingPane, *pane);
        m_pRippingPane->enterModalState (true);
        return;
    }
    retire (std::move (m_pRippingPane), 0);
    pane->setOverlayShown (false);
}

void GuiManager::setAboutShown (bool show, bool hideOthers)
{
    if (hideOthers)
        hideAllTemporaryViews (false);
    auto* pane = findMainPane();
    if (pane == nullptr || show == (m_pAboutView != nullptr))
        return;

    if (show)
    {
        if (auto* app = CRFApp::Get())
            app->setPreferencesWindowShown (false);
        pane->setOverlayShown (true);
        m_pAboutView = std::make_unique<Riffolo::AboutView>();
        // Added hidden on purpose: fadeIn makes the view visible from zero alpha, and does nothing
        // for a component that is already visible at full alpha.
        pane->addChildComponent (*m_pAboutView);
        centreOn (*m_pAboutView, *pane);
        juce::Desktop::getInstance().getAnimator().fadeIn (m_pAboutView.get(), kAboutFadeMs);
        broadcast (&GuiManagerListener::aboutViewChanged);
        m_pAboutView->enterModalState (true);
        return;
    }

    retire (std::move (m_pAboutView), kAboutFadeMs);
    pane->setOverlayShown (false);
    broadcast (&GuiManagerListener::aboutViewChanged);
}

void GuiManager::setRecordingInputView (bool show, bool hideOthers)
{
    if (hideOthers)
        hideAllTemporaryViews (false);
    auto* pane = findMainPane();
    if (pane == nullptr || show == (m_pRecordingInputView != nullptr))
        return;
    if (show)
    {
        // The live input overlay arrives with the player views.
        m_pRecordingInputView = std::make_unique<Riffolo::PlaceholderView> ("OverlayView", "Recording input", 1, 1);
        pane->addAndMakeVisible (*m_pRecordingInputView);
        // On a pane 970 wide this gives a width of 770, the width of the editor area.
        m_pRecordingInputView->setBounds (201, 285, pane->getWidth() - 200, 195);
        return;
    }
    retire (std::move (m_pRecordingInputView), kOverlayFadeMs);
}

bool GuiManager::isPreviewControlViewShown() const
{
    // isVisible() is the panel's own flag, so this can be true while a parent is hidden.
    return m_pPreviewController != nullptr && m_pPreviewController->isVisible();
}

// Here the visibility is the state, not the pointer as in the other setters, since the panel is
// never retired. In preview mode hideAllTemporaryViews leaves the panel alone, but a call with
// show false still hides it below.
void GuiManager::setPreviewControlView (bool show, bool hideOthers)
{
    if (hideOthers)
        hideAllTemporaryViews (false);
    // One panel kept for the run, given the dispatcher each time.
    if (m_pPreviewController == nullptr)
        m_pPreviewController = std::make_unique<Riffolo::PreviewController>();
    m_pPreviewController->setDispatcher (m_pDispatcher);
    auto* pane = findMainPane();
    if (pane == nullptr)
        return;
    if (show && ! m_pPreviewController->isVisible())
    {
        // The panel can outlast a main pane, so it is attached again whenever its parent is not
        // the current one.
        if (m_pPreviewController->getParentComponent() != pane)
            pane->addChildComponent (*m_pPreviewController);
        m_pPreviewController->setBounds (201, 380, 500, 100);
        m_pPreviewController->setVisible (true);
        broadcast (&GuiManagerListener::previewControllerViewChanged);
    }
    else if (! show && m_pPreviewController->isVisible())
    {
        m_pPreviewController->setVisible (false);
        broadcast (&GuiManagerListener::previewControllerViewChanged);
    }
}

// With the metronome off the count-in runs at 120, whatever the song says. Otherwise a usable song
// tempo wins, and the metronome's is the fallback. A song tempo outside 20 to 400 is rejected,
// while the metronome's is clamped: song 10 and metronome 500 give 400.
double GuiManager::ChooseCountInTempo (bool metronomeOn, double metronomeTempo, bool songLoaded, bool songFound,
                                       double songTempo)
{
    constexpr double kLowest = 20.0;
    constexpr double kHighest = 400.0;
    if (! metronomeOn)
        return 120.0;
    auto usable = [] (double tempo) { return std::isfinite (tempo) && tempo >= kLowest && tempo <= kHighest; };
    if (songLoaded && songFound && usable (songTempo))
        return songTempo;
    // Tested for finiteness first, because jlimit would pass a NaN straight through.
    return std::isfinite (metronomeTempo) ? juce::jlimit (kLowest, kHighest, metronomeTempo) : 120.0;
}

// One beat in milliseconds: 120 gives 500 and 400 gives 150. A tempo that truncates to zero, such
// as 0.9, also gives 500, which keeps the division away from zero.
int GuiManager::GetCountInPeriodMs (double tempo)
{
    if ((int) tempo == 0)
        return 500;
    return juce::roundToInt (60000.0 / tempo);
}

// Reads the view from the member, so the view has to be stored there before this is called.
// Without an effect manager metronomeOn stays false and the beat runs at 120.
void GuiManager::startCountInBeat()
{
    auto* view = dynamic_cast<Riffolo::RecordingCountView*> (m_pRecordingCountView.get());
    if (view == nullptr)
        return;
    bool metronomeOn = false;
    double metronomeTempo = 120.0;
    if (auto* effects = CRFEffectManager::GetInstance())
    {
        metronomeOn = effects->GetParameter (3, 4, -1) != 0.0;
        metronomeTempo = effects->GetParameter (3, 0, -1);
    }
    // With a song, its library item's tempo ("BPM", else the metronome's).
    bool songLoaded = false, songFound = false;
    // Starts as the metronome's tempo, so a library item with no "BPM" keeps that. Text that is
    // not a number converts to 0, which ChooseCountInTempo rejects as too low.
    double songTempo = metronomeTempo;
    auto* player = CRFAudioPlayerManager::GetInstance();
    if (player != nullptr && ! player->isSongEmpty (false))
    {
        songLoaded = true;
        if (const auto song = player->GetSong())
            if (const auto item = CRFPlayerSongLibrary::FindSong (song->GetOriginalID(), song->GetID()))
            {
                songFound = true;
                const auto bpm = item->GetAttribute ("BPM");
                if (! bpm.isVoid() && bpm.toString().isNotEmpty())
                    songTempo = bpm;
            }
    }
    const double tempo = ChooseCountInTempo (metronomeOn, metronomeTempo, songLoaded, songFound, songTempo);
    view->setLeadInCount (6);
    view->startBeat (GetCountInPeriodMs (tempo));
}

// Stands apart from the other views: hideAllTemporaryViews does not close it, so it needs its own
// call with show false.
void GuiManager::setRecordingCountView (bool show)
{
    auto* pane = findMainPane();
    if (pane == nullptr || show == (m_pRecordingCountView != nullptr))
        return;
    if (show)
    {
        auto view = std::make_unique<Riffolo::RecordingCountView>();
        view->setDispatcher (m_pDispatcher);
        pane->addAndMakeVisible (*view);
        view->setSize (pane->getWidth(), pane->getHeight());
        centreOn (*view, *pane);
        m_pRecordingCountView = std::move (view);
        startCountInBeat();
        return;
    }
    // The retired view exists until a later deleteRetiredViews, so its beat is stopped explicitly
    // and not left to the deletion.
    if (auto* view = dynamic_cast<Riffolo::RecordingCountView*> (m_pRecordingCountView.get()))
        view->stopBeat();
    retire (std::move (m_pRecordingCountView), 0);
}

// Each call passes false for hideOthers, which is what stops the setters from calling back into
// this method without end. The welcome view goes last, as closing it may start the audio device
// check.
void GuiManager::hideAllTemporaryViews (bool)
{
    setAboutShown (false, false);
    setProgramListShown (false, false);
    setiTunesListShown (false, false);
    setRivEzaListShown (false, false);
    setRippingShown (false, false);
    setRecordingInputView (false, false);
    // The item information panes close here once they exist. The take preview panel stays while the
    // player previews a take: its buttons are the only way on from there.
    if (! Riffolo::ActionHost::Get().isPreviewMode())
        setPreviewControlView (false, false);
    setWelcomeToRiffoloShown (false, false);
}

// Only the first open view in this order is sized. The program list covers 70 to 500 and the Riv
// Eza list 0 to 500 vertically; the music library list starts at x 10, hence width - 10. Only the
// about view uses height.
void GuiManager::setMainViewSize (int width, int height)
{
    if (m_pProgramListView != nullptr)
        m_pProgramListView->setBounds (m_ptProgramListOrigin.x, m_ptProgramListOrigin.y, width, 430);
    else if (m_pRivEzaListView != nullptr)
        m_pRivEzaListView->setBounds (m_ptRivEzaListOrigin.x, m_ptRivEzaListOrigin.y, width, 500);
    else if (m_piTunesListView != nullptr)
        m_piTunesListView->setBounds (m_ptiTunesListOrigin.x, m_ptiTunesListOrigin.y, width - 10, 510);
    else if (m_pAboutView != nullptr)
        m_pAboutView->setBounds (0, 0, width, height); // it centres its picture itself
}
