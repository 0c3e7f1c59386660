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
#include "ui/core/GuiManager.h"
#include "ui/core/MainViewHost.h"
#include "ui/toolkit/WindowRepaint.h"
#include "ui/core/MenuBarBlocker.h"

#include <atomic>

namespace
{
using TemporaryView = CRFAppUi::TemporaryView;

constexpr int kWelcomeFadeMs = 1000;
constexpr int kAboutFadeMs = 500;
constexpr int kOverlayFadeMs = 1000;

// Null until the main window layer installs a host and again once it withdraws it, so every use
// loads the pointer and tests it.
std::atomic<Riffolo::MainViewHost*> g_mainViewHost { nullptr };

// How each view sits on the pane and goes.
struct ViewRules
{
    bool overlay;     // the dark sheet below it while it is open
    bool centred;     // centred on the pane
    bool modal;       // modal while it is open
    int fadeOutMs;    // fade on closing
};

// There is no default case, so a compiler can warn when a new view is added without rules; the
// last line only serves values outside the enumeration.
ViewRules rulesOf (TemporaryView view)
{
    switch (view)
    {
        case TemporaryView::Welcome: return { true, true, false, kWelcomeFadeMs };
        case TemporaryView::ProgramList: return { false, false, false, 0 };
        case TemporaryView::RivEzaList: return { true, false, false, 0 };
        case TemporaryView::ITunesList: return { true, false, false, 0 };
        case TemporaryView::Ripping: return { true, true, true, 0 };
        case TemporaryView::About: return { true, true, true, kAboutFadeMs };
        case TemporaryView::RecordingInput: return { false, false, false, kOverlayFadeMs };
        case TemporaryView::PreviewControl: return { false, false, false, 0 };
        case TemporaryView::RecordingCount: return { false, true, false, 0 };
    }
    return { false, false, false, 0 };
}

bool isList (TemporaryView view)
{
    return view == TemporaryView::ProgramList || view == TemporaryView::RivEzaList || view == TemporaryView::ITunesList;
}

void centreOn (juce::Component& view, const juce::Component& pane)
{
    // The view needs its final size first. In a pane of 1366 x 768, a view of 600 x 400 lands at
    // 383, 184; one larger than the pane gets a negative offset and overhangs equally on both
    // sides.
    view.setTopLeftPosition ((pane.getWidth() - view.getWidth()) / 2, (pane.getHeight() - view.getHeight()) / 2);
}

juce::Component* mainPane()
{
    auto* host = g_mainViewHost.load();
    return host != nullptr ? host->GetMainPane() : nullptr;
}

void setOverlayShown (bool shown)
{
    if (auto* host = g_mainViewHost.load())
        host->SetOverlayShown (shown);
}
} // namespace

void GuiManager::SetMainViewHost (Riffolo::MainViewHost* host) noexcept { g_mainViewHost = host; }

Riffolo::MainViewHost* GuiManager::GetMainViewHost() noexcept { return g_mainViewHost.load(); }

// Takes ownership of a closed view: it gives up the menu bar and its modal state, disappears, and
// waits in the retired list for deletion.
void GuiManager::retire (std::unique_ptr<juce::Component> view, int fadeMs)
{
    if (view == nullptr)
        return;
    if (auto* blocker = dynamic_cast<Riffolo::MenuBarBlocker*> (view.get()))
        blocker->releaseMenuBar();
    // False also finds a view that is modal beneath another modal one. The state must end here,
    // because the view object lives on for a while.
    if (view->isCurrentlyModal (false))
        view->exitModalState (0);
    if (fadeMs > 0 && view->isShowing())
    {
        // JUCE fades a snapshot of the view, so hiding the view itself right afterwards does not
        // cut the fade short.
        juce::Desktop::getInstance().getAnimator().fadeOut (view.get(), fadeMs);
        // The fade's last, nearly clear frame would otherwise stay where the view was.
        Riffolo::RepaintWindowsWhenStill (fadeMs);
    }
    view->setVisible (false);
    // Deleted on a later tick, never inside a callback of the view itself.
    m_apRetiredViews.push_back ({ std::move (view), juce::Time::getMillisecondCounter() + (juce::uint32) fadeMs });
}

void GuiManager::deleteRetiredViews (bool all)
{
    const auto now = juce::Time::getMillisecondCounter();
    for (auto it = m_apRetiredViews.begin(); it != m_apRetiredViews.end();)
    {
        // The signed difference keeps the comparison right when the counter wraps: a deadline of
        // 4294967290 and a present time of 5 give 11, so the view is due.
        if (all || (juce::int32) (now - it->deleteAfter) >= 0)
            it = m_apRetiredViews.erase (it);
        else
            ++it;
    }
}

bool GuiManager::IsTemporaryViewShown (TemporaryView view) const
{
    // The preview panel is kept while hidden, so its visibility counts; the other views are in the
    // map only while they are open.
    if (view == TemporaryView::PreviewControl)
        return m_pPreviewController != nullptr && m_pPreviewController->isVisible();
    return m_aTemporaryViews.count (view) != 0;
}

juce::Component* GuiManager::GetTemporaryView (TemporaryView view) const
{
    if (view == TemporaryView::PreviewControl)
        return m_pPreviewController.get();
    const auto it = m_aTemporaryViews.find (view);
    return it != m_aTemporaryViews.end() ? it->second.get() : nullptr;
}

void GuiManager::placeTemporaryView (TemporaryView view, juce::Component& component, juce::Component& pane)
{
    switch (view)
    {
        // The lists size themselves to the pane in setMainViewSize.
        case TemporaryView::ProgramList: component.setBounds (0, 70, 1, 1); break;
        case TemporaryView::RivEzaList: component.setBounds (0, 0, 1, 1); break;
        case TemporaryView::ITunesList: component.setBounds (10, 10, 1, 1); break;
        case TemporaryView::RecordingInput: component.setBounds (201, 285, pane.getWidth() - 200, 195); break;
        case TemporaryView::PreviewControl: component.setBounds (201, 380, 500, 100); break;
        case TemporaryView::RecordingCount: component.setSize (pane.getWidth(), pane.getHeight()); break;
        // These keep the size they were made with and are only centred below.
        case TemporaryView::Welcome:
        case TemporaryView::Ripping:
        case TemporaryView::About: break;
    }
    // Centring reads the component's size, so it has to follow the sizing above.
    if (rulesOf (view).centred)
        centreOn (component, pane);
}

void GuiManager::ShowTemporaryView (TemporaryView view, bool hideOthers, const ViewMaker& make)
{
    // Runs before the test for an open view, so a view that this call closes is made anew rather
    // than left as it was.
    if (hideOthers)
        hideAllTemporaryViews (false);
    auto* pane = mainPane();
    if (pane == nullptr)
        return;

    if (view == TemporaryView::PreviewControl)
    {
        // One panel kept for the run.
        if (m_pPreviewController == nullptr && make)
            m_pPreviewController = make();
        if (m_pPreviewController == nullptr || m_pPreviewController->isVisible())
            return;
        // Moves the panel over if the host now answers with another main pane. It is added
        // invisible, so it is placed before it can be seen.
        if (m_pPreviewController->getParentComponent() != pane)
            pane->addChildComponent (*m_pPreviewController);
        placeTemporaryView (view, *m_pPreviewController, *pane);
        m_pPreviewController->setVisible (true);
        broadcast (&GuiManagerListener::previewControllerViewChanged);
        return;
    }
    if (IsTemporaryViewShown (view) || ! make)
        return;

    const auto rules = rulesOf (view);
    if (view == TemporaryView::About)
        if (auto* app = CRFApp::Get())
            app->setPreferencesWindowShown (false);
    // The library list is selected before make() runs, so the choice is already in force while the
    // view is being built. For ProgramList the current editor decides: 1 picks the PSR list, any
    // other value the effects.
    if (isList (view))
        if (auto* library = CRFLibraryManager::GetInstance())
        {
            const auto list = view == TemporaryView::ProgramList ? (m_iEditor == 1 ? CRFLibraryManager::kListAllPSRs
                                                                                   : CRFLibraryManager::kListAllEffects)
                            : view == TemporaryView::RivEzaList ? CRFLibraryManager::kListOnline
                                                                : CRFLibraryManager::kListITunes;
            library->SetSelectedLibraryByID (list, false);
        }

    auto component = make();
    if (component == nullptr)
        return;
    // Only after make() has delivered a view, so a failed one leaves no dark sheet behind.
    if (rules.overlay)
        setOverlayShown (true);
    // The map owns the view; the reference serves the rest of this call.
    auto& shown = *(m_aTemporaryViews[view] = std::move (component));
    if (view == TemporaryView::About)
    {
        // Added invisible on purpose: fadeIn makes the view visible itself and does nothing for
        // one that is already fully shown.
        pane->addChildComponent (shown);
        placeTemporaryView (view, shown, *pane);
        juce::Desktop::getInstance().getAnimator().fadeIn (&shown, kAboutFadeMs);
    }
    else
    {
        pane->addAndMakeVisible (shown);
        placeTemporaryView (view, shown, *pane);
    }

    // Announced once the view is in the map and placed, so listeners that ask find it open. The
    // count-in relies on this as well, since startCountInBeat() looks its view up there.
    switch (view)
    {
        case TemporaryView::Welcome:
            shown.toFront (false);
            broadcast (&GuiManagerListener::welcomeViewChanged);
            break;
        case TemporaryView::ProgramList:
            if (auto* host = g_mainViewHost.load())
                host->RefreshMainPane();
            broadcast (&GuiManagerListener::programListChanged);
            break;
        case TemporaryView::RivEzaList:
        case TemporaryView::ITunesList:
            if (auto* host = g_mainViewHost.load())
                host->RefreshMainPane();
            break;
        case TemporaryView::About: broadcast (&GuiManagerListener::aboutViewChanged); break;
        case TemporaryView::RecordingCount: startCountInBeat(); break;
        case TemporaryView::Ripping:
        case TemporaryView::RecordingInput:
        case TemporaryView::PreviewControl: break;
    }
    // A listener may have closed the view during the broadcast above; a retired view must not
    // become modal.
    if (rules.modal && m_aTemporaryViews.count (view) != 0)
        shown.enterModalState (true);
}

void GuiManager::HideTemporaryView (TemporaryView view)
{
    if (view == TemporaryView::PreviewControl)
    {
        if (m_pPreviewController != nullptr && m_pPreviewController->isVisible())
        {
            m_pPreviewController->setVisible (false);
            broadcast (&GuiManagerListener::previewControllerViewChanged);
        }
        return;
    }
    const auto it = m_aTemporaryViews.find (view);
    // Without a main pane nothing is closed and the entry stays in the map.
    if (it == m_aTemporaryViews.end() || mainPane() == nullptr)
        return;
    // Taken out of the map before anything else is called, so code reached from here already sees
    // the view as closed, and a second call to hide it returns early.
    auto component = std::move (it->second);
    m_aTemporaryViews.erase (it);
    const auto rules = rulesOf (view);
    if (view == TemporaryView::RecordingCount)
        if (auto* beat = dynamic_cast<Riffolo::CountInBeat*> (component.get()))
            beat->stopBeat();
    retire (std::move (component), rules.fadeOutMs);
    if (rules.overlay || isList (view))
        setOverlayShown (false);

    switch (view)
    {
        case TemporaryView::Welcome:
            // Not while quitting: a question about the audio device would hold up the quit.
            if (auto* devices = CRFAudioDeviceManager::GetInstance(); devices != nullptr && ! m_bShuttingDown)
                devices->checkAudioDeviceSelected (true);
            broadcast (&GuiManagerListener::welcomeViewChanged);
            break;
        case TemporaryView::ProgramList: broadcast (&GuiManagerListener::programListChanged); break;
        case TemporaryView::About: broadcast (&GuiManagerListener::aboutViewChanged); break;
        case TemporaryView::RivEzaList:
        case TemporaryView::ITunesList:
        case TemporaryView::Ripping:
        case TemporaryView::RecordingInput:
        case TemporaryView::PreviewControl:
        case TemporaryView::RecordingCount: break;
    }
}

void GuiManager::showOrHide (TemporaryView view, bool show, bool hideOthers)
{
    if (! show)
    {
        // The view itself still needs its own call: hideAllTemporaryViews() leaves out the
        // recording count, and in preview mode the preview panel.
        if (hideOthers)
            hideAllTemporaryViews (false);
        HideTemporaryView (view);
        return;
    }
    // The host is looked up when the maker runs, not when it is created; without one the maker
    // returns null and nothing opens.
    ShowTemporaryView (view, hideOthers, [view]() -> std::unique_ptr<juce::Component> {
        auto* host = g_mainViewHost.load();
        return host != nullptr ? host->MakeTemporaryView (view) : nullptr;
    });
}

void GuiManager::setWelcomeToRiffoloShown (bool show, bool hideOthers) { showOrHide (TemporaryView::Welcome, show, hideOthers); }
void GuiManager::setProgramListShown (bool show, bool hideOthers) { showOrHide (TemporaryView::ProgramList, show, hideOthers); }
void GuiManager::setRivEzaListShown (bool show, bool hideOthers) { showOrHide (TemporaryView::RivEzaList, show, hideOthers); }
void GuiManager::setiTunesListShown (bool show, bool hideOthers) { showOrHide (TemporaryView::ITunesList, show, hideOthers); }
void GuiManager::setRippingShown (bool show, bool hideOthers) { showOrHide (TemporaryView::Ripping, show, hideOthers); }
void GuiManager::setAboutShown (bool show, bool hideOthers) { showOrHide (TemporaryView::About, show, hideOthers); }
void GuiManager::setRecordingInputView (bool show, bool hideOthers) { showOrHide (TemporaryView::RecordingInput, show, hideOthers); }
void GuiManager::setPreviewControlView (bool show, bool hideOthers) { showOrHide (TemporaryView::PreviewControl, show, hideOthers); }
void GuiManager::setRecordingCountView (bool show) { showOrHide (TemporaryView::RecordingCount, show, false); }

double GuiManager::ChooseCountInTempo (bool metronomeOn, double metronomeTempo, bool songLoaded, bool songFound,
                                       double songTempo)
{
    constexpr double kLowest = 20.0;
    constexpr double kHighest = 400.0;
    // With the switch off the song is not considered either.
    if (! metronomeOn)
        return 120.0;
    auto usable = [] (double tempo) { return std::isfinite (tempo) && tempo >= kLowest && tempo <= kHighest; };
    // Example with the metronome on at 100: a song at 128 gives 128, while one at 500 is out of
    // range and gives 100. A metronome at 10 is raised to 20, but an unusable song tempo is
    // dropped rather than limited.
    if (songLoaded && songFound && usable (songTempo))
        return songTempo;
    return std::isfinite (metronomeTempo) ? juce::jlimit (kLowest, kHighest, metronomeTempo) : 120.0;
}

int GuiManager::GetCountInPeriodMs (double tempo)
{
    // Tempos between -1 and 1 truncate to 0 and get the period of 120 BPM, which also avoids
    // dividing by zero. Otherwise 120 gives 500 ms, and 128 gives 468.75, rounded to 469.
    if ((int) tempo == 0)
        return 500;
    return juce::roundToInt (60000.0 / tempo);
}

void GuiManager::startCountInBeat()
{
    // The cast gives null when the view is not open or is not a CountInBeat; then no beat starts.
    auto* view = dynamic_cast<Riffolo::CountInBeat*> (GetTemporaryView (TemporaryView::RecordingCount));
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
    // Starts as the metronome's tempo, so a library item without a BPM entry leads to the same
    // result as no song.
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
    view->setBeatTempo (tempo);
    // Started last, after the count and the tempo are set, with the period worked out from that
    // same tempo.
    view->startBeat (GetCountInPeriodMs (tempo));
}

void GuiManager::hideAllTemporaryViews (bool)
{
    // Each call passes false for hideOthers; true would lead straight back into this function
    // without end. Views that are not open return early and announce nothing. The recording count
    // is not closed here.
    setAboutShown (false, false);
    setProgramListShown (false, false);
    setiTunesListShown (false, false);
    setRivEzaListShown (false, false);
    setRippingShown (false, false);
    setRecordingInputView (false, false);
    closeItemInfo();
    // The take preview panel stays while the player previews a take: its buttons are the only way
    // on from there.
    if (! Riffolo::ActionHost::Get().isPreviewMode())
        setPreviewControlView (false, false);
    // Last, because closing the welcome view can start the audio device check; the views above
    // have been dealt with by then.
    setWelcomeToRiffoloShown (false, false);
}

void GuiManager::setMainViewSize (int width, int height)
{
    // One view is resized per call, the first open one in this order. The lists keep their
    // position and get a fixed height; at a width of 1366 the iTunes list becomes 1356 wide, since
    // it starts 10 from the left.
    if (auto* list = GetTemporaryView (TemporaryView::ProgramList))
        list->setBounds (list->getX(), list->getY(), width, 430);
    else if (auto* online = GetTemporaryView (TemporaryView::RivEzaList))
        online->setBounds (online->getX(), online->getY(), width, 500);
    else if (auto* music = GetTemporaryView (TemporaryView::ITunesList))
        music->setBounds (music->getX(), music->getY(), width - 10, 510);
    else if (auto* about = GetTemporaryView (TemporaryView::About))
        about->setBounds (0, 0, width, height); // it centres its picture itself
}

void GuiManager::registerItemInfo (juce::Component* pane)
{
    // The list does not own the panes, so a pane must be unregistered before it is deleted:
    // closeItemInfo() follows these pointers. Registering one twice makes two entries, which
    // unregisterItemInfo() removes together.
    m_apItemInfos.add (pane);
    broadcast (&GuiManagerListener::itemInfoViewChanged);
}

void GuiManager::unregisterItemInfo (juce::Component* pane)
{
    if (m_apItemInfos.removeAllInstancesOf (pane) > 0)
        broadcast (&GuiManagerListener::itemInfoViewChanged);
}

void GuiManager::closeItemInfo()
{
    if (m_apItemInfos.isEmpty())
        return;
    // A copy: each dialog's owner deletes it, and it leaves the list on the way.
    const auto panes = m_apItemInfos;
    for (auto* pane : panes)
        if (m_apItemInfos.contains (pane))
            if (auto* dialog = dynamic_cast<ItemInfoPane*> (pane))
                dialog->exit();
    broadcast (&GuiManagerListener::itemInfoViewChanged);
}
