/*
 * Fills in the default WAV header and recalculates the byte rate and block size whenever a setter
 * changes a value they depend on.
 */
#include "audio/file/CWavFormat.h"

#include <cstring>

// Describes 16-bit stereo without audio: 2 bytes * 2 channels * 44100 is 176400 bytes per second,
// and 36 is the 44-byte header minus 8.
void CWavFormat::Initialize()
{
    std::memcpy (m_acRiffID, "RIFF", 4);
    m_nRiffSize = 36;
    std::memcpy (m_acFormType, "WAVE", 4);
    std::memcpy (m_acFmtID, "fmt ", 4);
    m_nFmtSize = 16;
    m_nFormatTag = kFormatPcm;
    m_nChannels = 2;
    m_nSampleRate = 44100;
    m_nAvgBytesPerSec = 176400;
    m_nBlockAlign = 4;
    m_nBitsPerSample = 16;
    std::memcpy (m_acDataID, "data", 4);
    m_nDataSize = 0;
}

void CWavFormat::SetSampleRate (unsigned int rate)
{
    m_nSampleRate = rate;
    m_nAvgBytesPerSec = CalcAvgBytesPerSec();
}

void CWavFormat::SetBitsPerSample (unsigned short bits)
{
    m_nBitsPerSample = bits;
    m_nFormatTag = bits < 32 ? kFormatPcm : kFormatFloat;
    m_nAvgBytesPerSec = CalcAvgBytesPerSec();
    m_nBlockAlign = CalcBlockAlign();
}

void CWavFormat::SetNumChannels (unsigned short channels)
{
    m_nChannels = channels;
    m_nAvgBytesPerSec = CalcAvgBytesPerSec();
    m_nBlockAlign = CalcBlockAlign();
}
