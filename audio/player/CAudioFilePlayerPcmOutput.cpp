/*
 * Carries audio from the input through the ring to the pulling side. Run, on the reader thread,
 * chooses between reading on, waiting, finishing and dropping the input; WriteToBuffer does one
 * step of read, convert and append; ProcessPlay empties the ring and signals that there is room.
 * The decisions rest on the atomic words that PublishInputState fills from the input. A seek moves
 * the input and empties converter and ring under the reader lock, so a step in progress cannot
 * append frames of the old position afterwards.
 */
#include "audio/player/CAudioFilePlayerPcmOutput.h"

#include "base/CPcmUtil.h"

#include <algorithm>
#include <cstring>

namespace
{
class ScopedSection
{
public:
    explicit ScopedSection (CCriticalSection& section) noexcept : m_section (section) { m_section.Enter(); }
    ~ScopedSection() { m_section.Exit(); }

private:
    CCriticalSection& m_section;
};
} // namespace

CAudioFilePlayerPcmOutput::CAudioFilePlayerPcmOutput (int channels)
    : CAudioFilePlayerBase (channels),
      m_ring (kRingFrames, m_usNumChannels),
      m_readBuffer (kReadFrames, CAudioPlayerInput::kMaxChannels), // a reader writes every channel of its file
      m_conversionBuffer (kMaxStepFrames + 9, m_usNumChannels), // the interpolator may round up by a frame or two
      m_converter (m_usNumChannels)
{
    SetupConverter();
}

CAudioFilePlayerPcmOutput::~CAudioFilePlayerPcmOutput()
{
    m_readerWake.Signal();
    // The thread has to end here, while the ring, buffers and locks it works on still exist; the
    // base destructors run after they are gone.
    StopThread (-1);
}

int CAudioFilePlayerPcmOutput::StartThread (int priority)
{
    CAudioPlayerInput* input = m_pInput;

    if (input == nullptr || IsThreadRunning())
        return -1;

    m_bBuffering = true;
    m_ring.QuickReset();
    m_converter.Reset();
    m_uPlayedSinceScan = 0;
    m_uWrittenSinceScan = 0;
    m_iFramesRead = 0;
    m_uRefillThreshold = input->IsOnSlowDrive() ? kSlowDriveRefillThreshold : kRefillThreshold;
    {
        // Without fresh values Run could act on stale ones: with 0 frames left and the ring just
        // emptied, a playing transport would count as finished at once.
        ScopedSection reader (m_mReaderLock);
        PublishInputState (*input);
    }
    return CThread::StartThread (priority);
}

void CAudioFilePlayerPcmOutput::SetupConverter()
{
    if (m_converter.SetSampleRates (m_uInputSampleRate, (unsigned int) m_fOutputSampleRate))
    {
        // Input frames per output frame: 88,200 in and 44,100 out gives 2.0. WriteToBuffer sizes
        // its reads with it.
        m_dConverterRatio = (double) m_uInputSampleRate / (double) m_fOutputSampleRate;
        m_output.SetDelayOffsetSeconds (m_converter.GetDelayOffsetSeconds());
    }
}

double CAudioFilePlayerPcmOutput::SetCurTimeSecond (double seconds)
{
    {
        ScopedSection reader (m_mReaderLock);

        if (CAudioPlayerInput* input = m_pInput; input != nullptr)
        {
            m_dTimeBase = input->SetCurTimeSecond (std::max (0.0, seconds));
            PublishInputState (*input);
            m_converter.Reset();
            {
                // Keeps ProcessPlay out, so it cannot add frames of the old position to
                // m_iFramesPlayed after the zeroing.
                ScopedSection ring (m_mRingLock);
                m_bBuffering = true;
                m_ring.QuickReset();
                m_iFramesPlayed = 0;
                m_output.SetCurTimeSecond (seconds);
            }
            // Restarting this count makes a one-bit input fade in again at the new position.
            m_iFramesRead = 0;
        }
    }

    m_readerWake.Signal();
    return CAudioFilePlayerBase::SetCurTimeSecond (seconds);
}

void CAudioFilePlayerPcmOutput::FillSilence (float** output, unsigned int frames, unsigned int offset)
{
    CPcmUtil::FillSilence (output, frames, m_usNumChannels, offset);
}

void CAudioFilePlayerPcmOutput::PublishInputState (CAudioPlayerInput& input) noexcept
{
    m_llInputFramesLeft = input.GetNumSamplesLeft();
    m_bInputReadError = input.AudioDataReadErrorOccured();
}

bool CAudioFilePlayerPcmOutput::ReachedEndOfAudioFile() const
{
    // Rewind and the preview segments do not end here. A single leftover frame counts as empty:
    // with 1 in the ring and 0 left in the input, the end is reached.
    const int state = m_iState;
    return m_pInput != nullptr && m_ring.GetBufferFilledSamples() < 2 && (state == kPlaying || state == kFastForward)
        && m_llInputFramesLeft < 1;
}

unsigned int CAudioFilePlayerPcmOutput::ProcessPlay (float** output, unsigned int frames)
{
    unsigned int n = 0;
    {
        ScopedSection ring (m_mRingLock);
        n = m_ring.ReadFromBuffer (output, frames);
        m_output.Process (output, n);
        m_iFramesPlayed += n;
        m_uPlayedSinceScan += n;

        if (n < frames)
            m_bBuffering = true;
    }

    if (n > 0)
        m_readerWake.Signal(); // room in the ring

    // Clipping follows the output chain, so the chain's peak hold has already measured the level
    // before it is limited.
    CPcmUtil::Clip (output, output, n, m_usNumChannels, -1.0f, 1.0f);
    return n;
}

namespace
{
// The reader thread sleeps until woken; the time-out only bounds a missed case.
constexpr int kIdleWaitMs = 200;
} // namespace

int CAudioFilePlayerPcmOutput::Run()
{
    while (! ThreadShouldExit())
    {
        CAudioPlayerInput* input = m_pInput;

        if (input == nullptr || ! input->IsProcessingInternally())
            break;

        Sleep (1);
    }

    while (! ThreadShouldExit())
    {
        CAudioPlayerInput* input = m_pInput;

        if (input == nullptr)
            break;

        if (ReachedEndOfAudioFile())
        {
            if (m_bContinuous)
            {
                m_readerWake.Wait (kIdleWaitMs); // the owner seeks or stops
            }
            else
            {
                Stop();
                NotifyListeners ([this] (CAudioFileTransportListener& l) { l.OnAudioFileTransportPlaybackFinished (this); });
            }
        }
        else if (m_bInputReadError)
        {
            DropInputAfterReadError();
            // Asking for more than 128 free frames keeps the steps from shrinking to a few frames
            // each.
            return 0;
        }
        else if (m_ring.GetBufferWriteReadySamples() > 128)
        {
            if (m_llInputFramesLeft > 0)
            {
                WriteToBuffer();
            }
            else
            {
                m_bBuffering = false; // the whole rest of the file is in the ring
                m_readerWake.Wait (kIdleWaitMs);
            }
        }
        else
        {
            m_readerWake.Wait (kIdleWaitMs); // the ring is full until the owner reads
        }
    }

    // ProcessPlay may still be reading when this thread ends, hence the ring lock.
    ScopedSection ring (m_mRingLock);
    m_ring.QuickReset();
    return 0;
}

void CAudioFilePlayerPcmOutput::DropInputAfterReadError()
{
    m_iState = kStopped;
    {
        ScopedSection reader (m_mReaderLock);
        // Cleared under the reader lock, so a seek in progress finishes with the input first.
        m_pInput = nullptr;
    }
    NotifyListeners ([this] (CAudioFileTransportListener& l) { l.OnAudioFileTransportReadError (this); });
    ScopedSection ring (m_mRingLock);
    m_ring.QuickReset();
}

void CAudioFilePlayerPcmOutput::WriteToBuffer()
{
    ScopedSection reader (m_mReaderLock);
    CAudioPlayerInput* input = m_pInput;

    if (input == nullptr)
        return;

    const float rate = m_fOutputSampleRate;
    const int state = m_iState;

    // A scan writes half a second, then jumps 3 seconds from the reading position; rewind still
    // reads forwards in between, so it nets about 2.5 seconds back. At 44,100 Hz the jump comes
    // once more than 22,050 frames are written.
    if ((state == kFastForward || state == kRewind) && m_uWrittenSinceScan > (unsigned int) (rate * 0.5f))
    {
        input->SetCurTimeSecond (std::max (0.0, input->GetCurTimeSecond() + (state == kFastForward ? 3.0 : -3.0)));
        PublishInputState (*input);
        // Subtracting keeps the overshoot: 23,000 written leaves 950 towards the next jump.
        m_uWrittenSinceScan -= (unsigned int) (rate * 0.5f);
    }

    const unsigned int n = std::min (m_ring.GetBufferWriteReadySamples(), kMaxStepFrames);
    // At a ratio of 64, 1,023 ring frames would need 65,472 input frames; the cap of 16,384 makes
    // such a step yield about 256.
    const unsigned int wanted = std::min ((unsigned int) (n * m_dConverterRatio), kReadFrames);

    if (wanted == 0)
        return;

    float** read = m_readBuffer.GetBufferPointer();
    unsigned int got = input->ReadAudioData (read, wanted, 0);
    m_bInputReadError = input->AudioDataReadErrorOccured();

    if (m_bInputReadError)
        return; // whatever the failed read left is not played; Run drops the input

    if (got == 0)
    {
        PublishInputState (*input);
        Sleep (1);
        return;
    }

    got = std::min (got, wanted);
    const unsigned short inputChannels = input->GetNumChannels();

    if (inputChannels == 1)
        for (unsigned short channel = 1; channel < m_usNumChannels; ++channel)
            std::memcpy (read[channel], read[0], got * sizeof (float));

    if (input->GetBitsPerSample() == 1)
    {
        const std::int64_t done = m_iFramesRead;
        const long long left = input->GetNumSamplesLeft();

        // The ramp spans 512 input frames and may cross reads: after 300 frames, the next read
        // fades up to 212 more.
        if (done <= 511)
            CPcmUtil::FadeIn (read, read, std::min ((unsigned int) (512 - done), got), m_usNumChannels, 512, done, 0);

        // The count left is taken after this read, so left + got tells where the block starts in
        // the ramp: a final block of 300 frames starts at 212, and one longer than 512 gets a
        // negative start.
        if (left <= 511)
            CPcmUtil::FadeOut (read, read, got, m_usNumChannels, 512, 512 - (left + (long long) got), 0);
    }

    m_iFramesRead += got;
    float** source = read;

    if (m_converter.IsProcessRequired())
    {
        got = (unsigned int) m_converter.Process (read, m_conversionBuffer.GetBufferPointer(), (int) got);
        source = m_conversionBuffer.GetBufferPointer();
    }

    m_ring.WriteToBuffer (source, got);
    m_uWrittenSinceScan += got;
    PublishInputState (*input); // after the write: the end is reached once the ring has the last frames

    // A short file may never fill the ring to the threshold, so arriving at the input's end also
    // ends the buffering.
    if (m_ring.GetBufferFilledSamples() >= m_uRefillThreshold || input->GetCurSamplePosition() >= input->GetNumSamples())
        m_bBuffering = false;
}
