#include "ui/main/RFRecordingCountView.h"

namespace Riffolo
{
RecordingCountView::RecordingCountView() : PlaceholderView ("RecordingCountView", "Count-in", 1, 1)
{
    setOpaque (false);
}

RecordingCountView::~RecordingCountView()
{
    stopTimer();
}

void RecordingCountView::startBeat (int periodMs)
{
    m_iPeriodMs = periodMs;
    startTimer (periodMs);
}

void RecordingCountView::timerCallback()
{
    if (--m_iLeadIn > 0)
        return;
    stopTimer();
    // The workflow hides the view in answer; the view manager deletes it on a later tick.
    notifyStateUpdated ("RecordingCountViewRecStart");
    notifyStateUpdated ("RecordingCountViewExit");
}
} // namespace Riffolo
