/*
 * Default behaviour of an audio source, worked out from the few values that each source supplies.
 * Times and percentages come from frame counts divided by the sample rate, and the setters turn
 * them back into a frame for SetCurSamplePosition, then answer the position really reached. A
 * source without a given sample form hands out silence.
 */
#include "audio/file/CAudioPlayerInput.h"

#include "base/CDataUtil.h"
#include "base/CDsdUtil.h"
#include "base/CPcmUtil.h"

const CAudioPlayerInput::MarkerList CAudioPlayerInput::m_nullMarker;

unsigned int CAudioPlayerInput::GetBitRate() const
{
    // The rate of the plain samples in bits per second: 44100 * 16 * 2 = 1411200.
    return GetSampleRate() * GetBitsPerSample() * GetNumChannels();
}

long long CAudioPlayerInput::GetNumSamplesLeft() const
{
    const long long left = GetNumSamples() - GetCurSamplePosition();
    // A position beyond the end counts as nothing left, not as a negative number.
    return left > 0 ? left : 0;
}

double CAudioPlayerInput::GetTotalTimeSecond() const
{
    const unsigned int rate = GetSampleRate();
    return rate == 0 ? 0.0 : (double) GetNumSamples() / rate;
}

void CAudioPlayerInput::GetTotalTime (int* hours, int* minutes, float* seconds) const
{
    CDataUtil::SecondToTime (GetTotalTimeSecond(), hours, minutes, seconds);
}

double CAudioPlayerInput::GetCurPositionPercent() const
{
    const double total = GetTotalTimeSecond();
    // An empty source or a rate of 0 has a total of 0.0, which must not become a divisor.
    return total > 0.0 ? GetCurTimeSecond() / total * 100.0 : 0.0;
}

double CAudioPlayerInput::GetCurTimeSecond() const
{
    const unsigned int rate = GetSampleRate();
    return rate == 0 ? 0.0 : (double) GetCurSamplePosition() / rate;
}

void CAudioPlayerInput::GetCurTime (int* hours, int* minutes, float* seconds) const
{
    CDataUtil::SecondToTime (GetCurTimeSecond(), hours, minutes, seconds);
}

double CAudioPlayerInput::SetCurPositionPercent (double percent)
{
    // 25 percent of 1000000 frames is frame 250000. Fractions are cut off, and the range is not
    // checked here.
    SetCurSamplePosition ((long long) ((double) GetNumSamples() * percent * 0.01));
    return GetCurPositionPercent();
}

double CAudioPlayerInput::SetCurTimeSecond (double seconds)
{
    SetCurSamplePosition ((long long) ((double) GetSampleRate() * seconds));
    return GetCurTimeSecond();
}

unsigned int CAudioPlayerInput::ReadAudioData (float** channels, unsigned int numFrames, unsigned int offset)
{
    // The buffers are filled although 0 is returned, so a caller that ignores the count plays
    // silence instead of stale samples.
    CPcmUtil::FillSilence (channels, numFrames, GetNumChannels(), offset);
    return 0;
}

unsigned int CAudioPlayerInput::ReadAudioData (int** channels, unsigned int numFrames, unsigned int offset)
{
    CPcmUtil::FillSilence (channels, numFrames, GetNumChannels(), offset);
    return 0;
}

unsigned int CAudioPlayerInput::ReadAudioData (unsigned char** channels, unsigned int numBits, unsigned int bitOffset)
{
    // Counts arrive in bits, eight to a byte: 4096 bits at offset 64 become 512 bytes from byte 8.
    CDsdUtil::FillSilence (channels, numBits / 8, GetNumChannels(), bitOffset / 8, false);
    return 0;
}
