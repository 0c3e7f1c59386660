/*
 * Turns the actions named by the recording workflow into calls on the host, and feeds what the
 * host answers back to the machine as events. The constructor registers one command object of each
 * class, and each reaches the host through its owning RFRecordingAction when it runs. Commands
 * that ask a question end by firing one of two underscore events, so the transition table, not the
 * command, picks the next state. Because such an event is handled before triger() returns, it
 * comes last in a command, after the host calls that belong to the old state.
 */
#include "app/RFRecordingAction.h"

#include "app/Preferences.h"

namespace Riffolo
{
namespace
{
// Shared by every machine that has no host set. Having one here lets m_pHost always point at
// something, so no action tests for null.
RecordingWorkflowHost neutralHost;

// Each action is named after its class. Actions keep no state: they read the player and the
// preferences at the moment they run, and events they trigger are processed at once, nested.
class RecordingAction : public GenericStateMachine::ActionCommand
{
public:
    explicit RecordingAction (RFRecordingAction& owner) : m_owner (owner) {}

protected:
    // Asks the owner on each call instead of keeping a reference, so commands created in the
    // constructor follow a later setHost().
    RecordingWorkflowHost& host() const noexcept { return m_owner.getHost(); }

    // Common end of the guitar-only, metronome and drum starts, which differ only in the
    // accompaniment they set beforehand. Unlike ActionRecordingStart it does not call Play(); it
    // takes the host out of stand-by before recording starts.
    void startRecordingAtOnce()
    {
        host().setRecordingInputView (true, true);
        host().setRecordingCountView (false);
        host().StandByRecording (false);
        host().StartRecording();
    }

private:
    RFRecordingAction& m_owner;
};

// The stringised class name is the name the machine knows the action by, so renaming a class also
// renames its action, and the transition table must follow.
#define RIFFOLO_RECORDING_ACTION(Name)                                             \
    class Name final : public RecordingAction                                      \
    {                                                                              \
    public:                                                                        \
        using RecordingAction::RecordingAction;                                    \
        const char* getName() override { return #Name; }                           \
        void perform() override;                                                   \
    };

RIFFOLO_RECORDING_ACTION (ActionNothing)
RIFFOLO_RECORDING_ACTION (ActionRecordingSongEmptyInquery)
RIFFOLO_RECORDING_ACTION (ActionRecordingCountingStart)
RIFFOLO_RECORDING_ACTION (ActionRecordingStart)
RIFFOLO_RECORDING_ACTION (ActionRecordingCountingCancel)
RIFFOLO_RECORDING_ACTION (ActionRecordingOnlyGuitarStartRecording)
RIFFOLO_RECORDING_ACTION (ActionRecordingWithMetronomeRecording)
RIFFOLO_RECORDING_ACTION (ActionRecordingWithDrumRecording)
RIFFOLO_RECORDING_ACTION (ActionCheckEOFStatus)
RIFFOLO_RECORDING_ACTION (ActionCheckFinalizeStatus)
RIFFOLO_RECORDING_ACTION (ActionPreviewStart)
RIFFOLO_RECORDING_ACTION (ActionPreviewExport)
RIFFOLO_RECORDING_ACTION (ActionPreviewFolder)
RIFFOLO_RECORDING_ACTION (ActionPreviewEnd)
RIFFOLO_RECORDING_ACTION (ActionExitPreview)
RIFFOLO_RECORDING_ACTION (ActionPopPlayPos)
RIFFOLO_RECORDING_ACTION (ActionPlayStart)
RIFFOLO_RECORDING_ACTION (ActionPlayStop)
RIFFOLO_RECORDING_ACTION (ActionPlayPause)

#undef RIFFOLO_RECORDING_ACTION

void ActionNothing::perform() {}

void ActionRecordingSongEmptyInquery::perform()
{
    triger (host().isSongEmpty (false) ? "_ActionRecordingOnlyGuitar" : "_ActionRecording");
}

// Leaves the count view showing and does not call StartRecording(); a later action hides the view
// and either starts or cancels the take.
void ActionRecordingCountingStart::perform()
{
    host().ToggleRecording();
    host().setRecordingInputView (true, true);
    host().setRecordingCountView (true);
}

void ActionRecordingStart::perform()
{
    host().setRecordingInputView (true, true);
    host().setRecordingCountView (false);
    host().Play();
    host().StartRecording();
}

void ActionRecordingCountingCancel::perform()
{
    host().setRecordingInputView (false, true);
    host().setRecordingCountView (false);
    host().Stop();
    host().StopRecording();
}

void ActionRecordingOnlyGuitarStartRecording::perform()
{
    startRecordingAtOnce();
}

// Metronome and drum pattern exclude each other: this action and the drum one each switch the
// other accompaniment off before recording starts.
void ActionRecordingWithMetronomeRecording::perform()
{
    host().stopDrumPattern();
    host().setMetronomeRunning (true);
    startRecordingAtOnce();
}

void ActionRecordingWithDrumRecording::perform()
{
    host().playDrumPattern();
    host().setMetronomeRunning (false);
    startRecordingAtOnce();
}

void ActionCheckEOFStatus::perform()
{
    // Without a preferences object automatic stop counts as enabled, so reaching the end of the
    // song stops the take.
    auto* prefs = Preferences::GetInstance();
    const bool autoStop = prefs == nullptr || prefs->IsAutoRecStopEnabled();
    triger (autoStop ? "_StopByEOF" : "_ContinueRec");
}

void ActionCheckFinalizeStatus::perform()
{
    // The accompaniment stops before the recorder converts and imports the take.
    host().stopDrumPattern();
    host().setMetronomeRunning (false);
    host().StopRecording();
    host().Stop();
    host().setRecordingInputView (false, true);
    // Asked only after StopRecording(), since the answer has to describe the take that was just
    // closed.
    triger (host().isLastTakeFinalized() ? "_FinalizingSuccess" : "_FinalizingCancel");
}

void ActionPreviewStart::perform()
{
    host().setPreviewControlView (true, true);
}

void ActionPreviewExport::perform()
{
    host().exportAsFile (host().getLastTakeFile());
}

void ActionPreviewFolder::perform()
{
    const auto folder = host().getMyRecordingsFolder();

    // Both tests are needed: on POSIX systems JUCE's isDirectory() also returns true for an empty
    // File.
    if (folder != juce::File() && folder.isDirectory())
        host().openFolder (folder);
}

void ActionPreviewEnd::perform()
{
    host().StopRecording();
    host().Stop();
    // The result is ignored here, unlike in ActionExitPreview, and no event is fired either way.
    host().exitPreview();
    host().setRecordingCountView (false);
    host().setRecordingInputView (false, true);
}

void ActionExitPreview::perform()
{
    // A re-take whose song cannot come back ends the recording instead of waiting for it.
    if (host().exitPreview())
    {
        triger ("_ActionDone");
        return;
    }
    // The alert precedes the event because the transition runs inside triger(), so whatever it
    // starts would otherwise come before the message.
    host().alertSongNotLoadedAgain();
    triger ("_ActionFailed");
}

void ActionPopPlayPos::perform()
{
    host().SetCurPositionBySecond (host().getRecordingStartPosition());
    triger ("_ActionDone");
}

void ActionPlayStart::perform()
{
    host().Play();
}

// Stop also rewinds to the beginning of the song, whereas ActionPlayPause leaves the position to
// the host and reports "_ActionDone".
void ActionPlayStop::perform()
{
    host().Stop();
    host().SetCurPositionBySecond (0.0);
}

void ActionPlayPause::perform()
{
    host().Pause();
    triger ("_ActionDone");
}
} // namespace

// An action left out of this list would end in the empty action() override and silently do
// nothing.
RFRecordingAction::RFRecordingAction() : m_pHost (&neutralHost)
{
    addAction (new ActionNothing (*this));
    addAction (new ActionRecordingSongEmptyInquery (*this));
    addAction (new ActionRecordingCountingStart (*this));
    addAction (new ActionRecordingStart (*this));
    addAction (new ActionRecordingCountingCancel (*this));
    addAction (new ActionRecordingOnlyGuitarStartRecording (*this));
    addAction (new ActionRecordingWithMetronomeRecording (*this));
    addAction (new ActionRecordingWithDrumRecording (*this));
    addAction (new ActionCheckEOFStatus (*this));
    addAction (new ActionCheckFinalizeStatus (*this));
    addAction (new ActionPreviewStart (*this));
    addAction (new ActionPreviewExport (*this));
    addAction (new ActionPreviewFolder (*this));
    addAction (new ActionPreviewEnd (*this));
    addAction (new ActionExitPreview (*this));
    addAction (new ActionPopPlayPos (*this));
    addAction (new ActionPlayStart (*this));
    addAction (new ActionPlayStop (*this));
    addAction (new ActionPlayPause (*this));
}

void RFRecordingAction::setHost (RecordingWorkflowHost* host) noexcept
{
    // Keeps m_pHost non-null, which getHost() relies on when it dereferences it. A host that is
    // destroyed before this machine must first be replaced, for instance by passing null.
    m_pHost = host != nullptr ? host : &neutralHost;
}
} // namespace Riffolo
