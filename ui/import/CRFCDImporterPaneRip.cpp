// The rip job: the ripping thread, its progress on the message thread, and the import of what it ripped.
#include "ui/import/CRFCDImporterPane.h"

#include "app/CRFUtilities.h"
#include "app/Preferences.h"
#include "base/CHVLMessage.h"
#include "library/CRFLibraryManager.h"
#include "library/import/CRFAudioSuspension.h"
#include "library/import/CRFImportHost.h"

// Carries a rip from the Import click to the closing message. The click prepares the ripper,
// suspends audio and runs the thread behind a modal window; a successful run starts the countdown
// that brings the idle tick to ImportStep, and a refresh request then leads to Complete. Progress
// calls arrive on the ripping thread, so they post messages or request refreshes and leave the
// components to the message thread.
void CRFCDImporterPane::ButtonClickedImport()
{
    if (m_nState != kDiscReady || m_pReader == nullptr || isThreadRunning())
        return;

    auto* preferences = Preferences::GetInstance();
    const int format = preferences != nullptr ? preferences->GetIntAttribute ("Recording3", "Settings", "Format", 0) : 0;
    const juce::File rippings (CRFUtilities::GetMyRippingsFolderPath (true));

    // Done before the state changes, so on an early return the disc and its check are still there
    // for another try.
    switch (m_ripper.Prepare (rippings, format, m_pDataXml, m_vChecked))
    {
        case CRFCDRipper::PrepareResult::NothingChecked: return;
        case CRFCDRipper::PrepareResult::NoRecorder:
            ShowAlert (Text ("AlertDialogWindow_CannotRipFormat_Title"), Text ("AlertDialogWindow_CannotRipFormat_Message"));
            return;
        case CRFCDRipper::PrepareResult::Ready: break;
    }

    m_pSilence = std::make_unique<CRFAudioSuspension>();
    SetState (kRipping);
    Refresh();

    // Blocks here while a modal loop keeps ticks and progress messages running. False means the
    // window went away before the thread ended, so the job is undone.
    if (! runThread (juce::Thread::Priority::highest))
    {
        StopRipping();
        m_ripper.Abandon();
        Close();
        return;
    }

    m_pSilence.reset();
}

void CRFCDImporterPane::run()
{
    if (m_pReader == nullptr)
        return;

    if (m_ripper.Run (*m_pReader, *this))
    {
        // Both are atomic, as the message thread reads them too.
        m_bTableBuilt = false;
        m_nImportCountdown = kImportCountdownTicks;
    }
}

void CRFCDImporterPane::TrackStarted (int trackNumber)
{
    postMessage (new CHVLMessage (kTrackStartedMessage, trackNumber, 0, nullptr));
}

void CRFCDImporterPane::PercentChanged (int, int percent)
{
    postMessage (new CHVLMessage (kPercentMessage, percent, 0, nullptr));
    // Slows the rip to at most about 100 messages a second; the notify in StopRipping cuts the
    // wait short.
    wait (10);
}

void CRFCDImporterPane::TrackFinished (int, bool)
{
    RequireRefresh (2);
    wait (500);
}

void CRFCDImporterPane::handleMessage (const juce::Message& message)
{
    const auto* m = dynamic_cast<const CHVLMessage*> (&message);
    if (m == nullptr)
        return;

    if (m->m_iID == kTrackStartedMessage)
    {
        setStatusMessage (CRFUtilities::TranslateLinefeed (
            InsertNumber (Text ("ImportCD_Message_Row1Row2_SongIsImporting_and_DontOpenCDDrive"), m->m_iParam1)));
    }
    else if (m->m_iID == kPercentMessage)
    {
        // setProgress expects 0 to 1, so 45 percent becomes 0.45.
        setProgress (m->m_iParam1 / 100.0);
        m_sliderPercent.setValue (m->m_iParam1, juce::dontSendNotification);
        m_table.updateContent();
        RefreshImportStateLabel();
    }
}

// Stops the ripping thread by its signal; the loop looks at it after every chunk and every wait,
// so it ends within one read. The thread is never killed.
void CRFCDImporterPane::StopRipping()
{
    if (! isThreadRunning())
        return;

    // The signal must precede notify, so that a thread woken from its wait already sees it.
    signalThreadShouldExit();
    notify();
    if (! waitForThreadToExit (10000))
    {
        DBG ("The ripping thread is slow to stop; waiting for it");
        // Waits without limit, because the thread still uses the reader and the ripper, which
        // callers go on to release.
        waitForThreadToExit (-1);
    }
}

void CRFCDImporterPane::ImportStep()
{
    auto* store = CRFLibraryManager::GetInstance();
    auto* host = CRFImportHost::GetInstance();
    auto* target = store != nullptr ? store->GetSelectedSourceList (true) : nullptr;
    m_ripper.Import (target, [host] (CRFItemData* item)
                     {
                         // Without a host the items are still imported, just not handed to the
                         // player.
                         if (host != nullptr)
                             host->SetSong (item);
                     });

    if (m_nState != kFinished)
    {
        SetState (kFinished);
        RequireRepaint();
        RequireRefresh (0);
    }
    RequireRefresh (3);
}

void CRFCDImporterPane::Complete()
{
    StopRipping();
    m_table.updateContent();
    RefreshImportStateLabel();
    RefreshButtons();

    // Say what happened: how many came in, and which did not.
    auto message = Text ("AlertDialogWindow_ImportingCDCompleted_Title");
    message << "\n\n" << InsertNumber (Text ("ImportCD_Completed_Imported"), m_ripper.GetNumImported());
    const auto failed = m_ripper.GetFailedTrackNames();
    if (! failed.isEmpty())
        message << "\n" << Text ("ImportCD_Completed_Failed") << failed.joinIntoString (", ");

    // The alert comes before Close, after which the pane may be gone.
    ShowAlert (m_sDiscName, message);
    Close();
}
