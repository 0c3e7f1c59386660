/*
 * Runs the transport of an audio file player: play, pause, scanning, short preview segments and
 * marker jumps over one input at a time. Control calls set m_iState and seek through
 * SetCurTimeSecond; Process reads the state once per block and picks how to fill the output. The
 * position is a time base plus the frames played at the output rate. The reader thread is stopped
 * before the input or the output rate changes, and started again once the new setup is in place.
 */
#include "audio/player/CAudioFilePlayerBase.h"

#include <algorithm>

CAudioFilePlayerBase::CAudioFilePlayerBase (int channels)
    : m_output ((unsigned short) channels), m_usNumChannels ((unsigned short) std::clamp (channels, 1, 2))
{
}

// The input is borrowed: ejecting clears the pointer and deletes nothing, so the caller must keep
// the input alive until then. Passing null just ejects.
void CAudioFilePlayerBase::SetPlayerInput (CAudioPlayerInput* input)
{
    EjectInputFile();

    if (input == nullptr)
        return;

    m_pInput = input;
    input->GiveInternalProcessPriority();
    m_uInputSampleRate = input->GetSampleRate();
    SetupConverter();
    m_output.SetTotalTimeSecond (input->GetTotalTimeSecond());
    SetCurTimeSecond (0.0);
    StartThread (GetThreadPriority());
}

void CAudioFilePlayerBase::EjectInputFile()
{
    if (m_pInput == nullptr)
        return;

    m_iState = kStopped;
    m_readerWake.Signal();
    StopThread (-1); // the reader's steps are short; it is never abandoned holding a lock
    m_pInput = nullptr;
}

float CAudioFilePlayerBase::SetOutputSampleRate (float rate)
{
    // An unchanged rate leaves playback alone. A new one stops it and seeks to 0, so Play has to
    // be called again.
    if (rate == m_fOutputSampleRate)
        return rate;

    m_iState = kStopped;
    m_readerWake.Signal();
    StopThread (-1);
    m_fOutputSampleRate = rate;
    m_output.SetSampleRate ((unsigned int) rate);
    SetupConverter();

    if (CAudioPlayerInput* input = m_pInput; input != nullptr && input->NeedsReloadWhenAudioDeviceSampleRateChanged())
        input->Reload();

    SetCurTimeSecond (0.0);
    StartThread (GetThreadPriority());
    return m_fOutputSampleRate;
}

bool CAudioFilePlayerBase::Play()
{
    if (m_pInput == nullptr)
        return false;

    if (m_iState == kFastForward || m_iState == kRewind)
        SetCurTimeSecond (GetCurTimeSecond()); // flushes the scanned audio

    m_iState = kPlaying;
    return true;
}

bool CAudioFilePlayerBase::Pause()
{
    if (m_iState == kStopped)
        return false;

    // There is no separate paused state: a pause is kStopped with the position kept, whereas Stop
    // goes back to 0.
    m_iState = kStopped;
    SetCurTimeSecond (GetCurTimeSecond());
    return true;
}

bool CAudioFilePlayerBase::Stop()
{
    m_iState = kStopped;

    if (GetCurTimeSecond() > 0.0)
        SetCurTimeSecond (0.0);

    m_output.ResetPeakLeveldB();
    return true;
}

bool CAudioFilePlayerBase::FastForward()
{
    if (m_pInput == nullptr || m_iState == kFastForward)
        return false;

    m_uPlayedSinceScan = 0;
    m_uWrittenSinceScan = 0;
    const double t = GetCurTimeSecond();
    // Scanning starts 2 seconds ahead, so from 10 s it begins at 12 s; at the very start it begins
    // at 0.
    SetCurTimeSecond (t > 0.0 ? t + 2.0 : 0.0);
    m_iState = kFastForward;
    return true;
}

bool CAudioFilePlayerBase::Rewind()
{
    if (m_pInput == nullptr || m_iState == kRewind)
        return false;

    m_uPlayedSinceScan = 0;
    m_uWrittenSinceScan = 0;
    SetCurTimeSecond (GetCurTimeSecond() - 3.0);
    m_iState = kRewind;
    return true;
}

bool CAudioFilePlayerBase::PlayFrom()
{
    CAudioPlayerInput* input = m_pInput;

    if (input == nullptr || m_iState != kStopped)
        return false;

    const double start = GetCurTimeSecond();
    m_dPlayFromStart = start;
    // The segment is at most 2 seconds and ends with the file: at 44100 Hz, 10 s remaining gives
    // 88200 frames and 0.5 s gives 22050.
    m_iSegmentLeft = (int) (m_fOutputSampleRate * std::min (std::max (input->GetTotalTimeSecond() - start, 0.0), 2.0));
    m_iState = kPlayingFrom;
    return true;
}

bool CAudioFilePlayerBase::PlayTo()
{
    if (m_pInput == nullptr || m_iState != kStopped)
        return false;

    const double t = GetCurTimeSecond();
    const double reached = SetCurTimeSecond (t - 2.0);
    // Measured from where the seek landed, not from the 2 seconds asked for: from 1.5 s a seek
    // that lands at 0 leaves 1.5 s, or 66150 frames at 44100 Hz, so playback still ends at the old
    // position.
    m_iSegmentLeft = t - reached > 0.0 ? (int) ((t - reached) * m_fOutputSampleRate) : 0;
    m_iState = kPlayingTo;
    return true;
}

// This body moves nothing: it forgets the last marker jump and reports the current position.
double CAudioFilePlayerBase::SetCurTimeSecond (double)
{
    m_dMarkerJumpTime = -1.0;
    return GetCurTimeSecond();
}

double CAudioFilePlayerBase::SetCurPositionPercent (double percent)
{
    CAudioPlayerInput* input = m_pInput;
    SetCurTimeSecond (input != nullptr ? input->GetTotalTimeSecond() * percent * 0.01 : 0.0);
    return GetCurPositionPercent();
}

double CAudioFilePlayerBase::GetCurTimeSecond() const
{
    CAudioPlayerInput* input = m_pInput;

    if (input == nullptr)
        return 0.0;

    // With a base of 10 s and 22050 frames played at 44100 Hz this is 10.5 s. A backward scan can
    // take the frame count below zero, hence the clamp to the file's length.
    const double t = (double) m_iFramesPlayed / m_fOutputSampleRate + m_dTimeBase;
    return std::clamp (t, 0.0, std::max (0.0, input->GetTotalTimeSecond()));
}

double CAudioFilePlayerBase::GetCurPositionPercent() const
{
    CAudioPlayerInput* input = m_pInput;
    const double total = input != nullptr ? input->GetTotalTimeSecond() : 0.0;
    return total > 0.0 ? std::clamp (GetCurTimeSecond() / total * 100.0, 0.0, 100.0) : 0.0;
}

void CAudioFilePlayerBase::GetPeakLeveldB (float* levels)
{
    for (int channel = 0; channel < m_usNumChannels; ++channel)
        levels[channel] = m_output.GetPeakLeveldB (channel);
}

bool CAudioFilePlayerBase::WantsPreviousSong()
{
    return m_bContinuous && m_iState == kRewind && m_pInput != nullptr && GetCurTimeSecond() <= 1.0;
}

bool CAudioFilePlayerBase::IsBusy() const
{
    return m_pInput != nullptr && IsPlaying() && GetBufferFilledPercent() < 50.0;
}

bool CAudioFilePlayerBase::JumpToMarker (int index)
{
    if (m_pInput == nullptr)
        return false;

    // A negative index means the start of the file, as if a marker stood there.
    if (index < 0)
    {
        SetCurTimeSecond (0.0);
        m_dMarkerJumpTime = 0.0;
        return true;
    }

    if (index >= m_marker.GetNumMarkers())
        return false;

    const double t = m_marker.GetMarkerTimeSecond (index);
    SetCurTimeSecond (t);
    // Must follow the seek, because SetCurTimeSecond resets the jump time to -1.
    m_dMarkerJumpTime = t;
    return true;
}

bool CAudioFilePlayerBase::JumpToNextMarker()
{
    return m_pInput != nullptr && JumpToMarker (GetCurrentMarkerIndex() + 1);
}

bool CAudioFilePlayerBase::JumpToPreviousMarker()
{
    if (m_pInput == nullptr)
        return false;

    const int index = GetCurrentMarkerIndex();
    const double now = GetCurTimeSecond();
    int target = -1;

    if (m_iState != kStopped)
    {
        for (int i = std::min (index, m_marker.GetNumMarkers() - 1); i >= 0; --i)
        {
            // While moving, a marker counts only when it is over 1 second behind, so repeated
            // calls can step back past one just reached. With markers at 5 and 12 s and the second
            // current, 13.5 s goes to 12, but 12.4 s goes to 5. If none qualifies, the target
            // stays -1, the file start.
            if (now - 1.0 > m_marker.GetMarkerTimeSecond (i))
            {
                target = i;
                break;
            }
        }
    }
    else if (index >= 0)
    {
        // When stopped, half a millisecond of tolerance tells standing on the marker, which steps
        // to the one before, from standing after it, which returns to it.
        target = now - 0.0005 > m_marker.GetMarkerTimeSecond (index) ? index : index - 1;
    }

    return JumpToMarker (target);
}

int CAudioFilePlayerBase::GetCurrentMarkerIndex() const
{
    const double jump = m_dMarkerJumpTime;

    if (jump < 0.0)
        return m_marker.TimeToMarkerIndex (GetCurTimeSecond());

    // After a jump the marker's own time decides, so a position reported slightly short of it does
    // not select the previous marker. Once playback has passed that time, the position takes over.
    return m_marker.TimeToMarkerIndex (m_iState != kStopped ? std::max (GetCurTimeSecond(), jump) : jump);
}

int CAudioFilePlayerBase::Process (float**, float** output, unsigned int frames)
{
    const int state = m_iState;

    // Returning 0 with a silent block tells the caller that no frames were delivered.
    if (! IsThreadRunning() || m_bBuffering || m_pInput == nullptr)
    {
        FillSilence (output, frames, 0);
        return 0;
    }

    switch (state)
    {
        case kPlaying:
            return (int) ProcessPlay (output, frames);
        case kFastForward:
        case kRewind:
        {
            m_output.SetCurTimeSecond (GetCurTimeSecond());
            const unsigned int n = ProcessPlay (output, frames);
            AdvanceScan();
            return (int) n;
        }
        case kPlayingFrom:
            return (int) ProcessPlayFrom (output, frames);
        case kPlayingTo:
            return (int) ProcessPlayTo (output, frames);
        default:
            FillSilence (output, frames, 0);
            return 0;
    }
}

void CAudioFilePlayerBase::AdvanceScan() noexcept
{
    const float rate = m_fOutputSampleRate;
    const auto half = (unsigned int) (rate * 0.5f);

    // For each half second played the position jumps 3 seconds: at 44100 Hz, 132300 frames per
    // 22050. The excess over the half second is carried into the next count, and one call makes at
    // most one jump.
    if (m_uPlayedSinceScan > half)
    {
        m_uPlayedSinceScan -= half;
        const auto jump = (std::int64_t) (unsigned int) (rate * 3.0f);
        m_iFramesPlayed += m_iState == kFastForward ? jump : -jump;
    }
}

unsigned int CAudioFilePlayerBase::ProcessPlayFrom (float** output, unsigned int frames)
{
    return ProcessSegment (output, frames, true);
}

unsigned int CAudioFilePlayerBase::ProcessPlayTo (float** output, unsigned int frames)
{
    return ProcessSegment (output, frames, false);
}

unsigned int CAudioFilePlayerBase::ProcessSegment (float** output, unsigned int frames, bool playFrom)
{
    const int left = std::max (0, m_iSegmentLeft.load());

    // With 1000 frames left and blocks of 512, the first block leaves 488. The second plays those
    // 488, fills the other 24 with silence and ends the segment; a remainder equal to the block
    // also ends it.
    if ((unsigned int) left > frames)
    {
        m_iSegmentLeft -= (int) frames;
        return ProcessPlay (output, frames);
    }

    const unsigned int n = ProcessPlay (output, (unsigned int) left);
    FillSilence (output, frames - (unsigned int) left, (unsigned int) left);
    m_iSegmentLeft = 0;

    if (playFrom)
    {
        m_iState = kStopped;
        SetCurTimeSecond (m_dPlayFromStart);
    }
    else
    {
        // Unlike PlayFrom, which returns to its starting point, this stays where the segment
        // ended.
        Pause();
    }

    // Listeners run on the thread that called Process, after the state and position have settled.
    NotifyListeners ([this] (CAudioFileTransportListener& l) { l.OnAudioFileTransportPlaybackFinished (this); });
    return n;
}
