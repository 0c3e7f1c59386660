/*
 * Counts down beats on a timer and then reports two workflow events, start of recording first and
 * exit second. The lead-in has to be set before the beat starts, and the close button reports its
 * own id instead.
 */
#include "ui/main/RFRecordingCountView.h"

#include "ui/main/RFLocalizedText.h"

namespace Riffolo
{
RecordingCountView::RecordingCountView() : PlaceholderView ("RecordingCountView", "Count-in", 1, 1)
{
    setOpaque (false);
    m_closeButton.SetImage (LoadPicture ("CommonButtonClose"), 1);
    m_closeButton.setComponentID ("RecordingCountViewClose");
    m_closeButton.setWantsKeyboardFocus (false);
    m_closeButton.addListener (this);
    addAndMakeVisible (m_closeButton);
}

void RecordingCountView::resized()
{
    m_closeButton.setTopLeftPosition ((getWidth() - m_closeButton.getWidth()) / 2,
                                      (getHeight() - m_closeButton.getHeight()) / 2 + 200);
}

void RecordingCountView::buttonClicked (juce::Button* button)
{
    notifyStateUpdated (button->getComponentID());
}

RecordingCountView::~RecordingCountView()
{
    stopTimer();
}

void RecordingCountView::startBeat (int periodMs)
{
    m_iPeriodMs = periodMs;
    // The first beat falls one full period after this call, not at once.
    startTimer (periodMs);
}

void RecordingCountView::timerCallback()
{
    // With a lead-in of 4, three ticks return here and the fourth goes on; a lead-in of 0 ends on
    // the first tick.
    if (--m_iLeadIn > 0)
        return;
    stopTimer();
    // The workflow hides the view in answer; the view manager deletes it on a later tick.
    notifyStateUpdated ("RecordingCountViewRecStart");
    notifyStateUpdated ("RecordingCountViewExit");
}
} // namespace Riffolo
