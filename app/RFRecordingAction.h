#pragma once

#include "app/RecordingState.h"
#include "app/RecordingWorkflowHost.h"

namespace Riffolo
{
// The recording workflow's concrete machine: the table of RecordingState with one command object
// per action. The actions reach their collaborators through the host; until one is set they use a
// host that does nothing. Message thread only.
class RFRecordingAction : public RecordingState
{
public:
    RFRecordingAction();
    ~RFRecordingAction() override = default;

    // Not owned; null restores the neutral host.
    void setHost (RecordingWorkflowHost* host) noexcept;
    RecordingWorkflowHost& getHost() const noexcept { return *m_pHost; }

protected:
    // "RecordingWaitPosSet" has no command and lands here; it does nothing.
    void action (const char*) override {}

private:
    RecordingWorkflowHost* m_pHost;
};
} // namespace Riffolo
