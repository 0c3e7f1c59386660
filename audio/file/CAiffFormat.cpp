/*
 * Sets the default header of an empty 16-bit stereo file at 44100 Hz and converts sample rates to
 * and from the 10-byte extended float that AIFF stores.
 */
#include "audio/file/CAiffFormat.h"

#include "base/CDataUtil.h"

#include <cstring>

void CAiffFormat::Initialize()
{
    std::memcpy (m_acFormID, "FORM", 4);
    // The 54 header bytes less the 8 of the FORM id and size.
    m_nFormSize = 46;
    std::memcpy (m_acFormType, m_sAiffID, 4);
    std::memcpy (m_acCommID, "COMM", 4);
    m_nCommSize = 18;
    m_nChannels = 2;
    m_nSampleFrames = 0;
    m_nBitsPerSample = 16;
    SetSampleRate (44100);
    std::memcpy (m_acSsndID, "SSND", 4);
    m_nSsndSize = 8;
    m_nSsndOffset = 0;
    m_nSsndBlockSize = 0;
}

void CAiffFormat::EncodeExtended (unsigned int rate, unsigned char* bytes)
{
    std::memset (bytes, 0, 10);
    if (rate == 0)
        return;
    int topBit = 31;
    while ((rate & (1u << topBit)) == 0)
        --topBit;
    const unsigned int exponent = 16383u + (unsigned int) topBit;
    // Shifts the top set bit to bit 63. For 44100 that bit is 15, so the exponent is 16398 and the
    // bytes start 40 0E AC 44.
    const unsigned long long mantissa = (unsigned long long) rate << (63 - topBit);
    bytes[0] = (unsigned char) (exponent >> 8);
    bytes[1] = (unsigned char) exponent;
    for (int i = 0; i < 8; ++i)
        bytes[2 + i] = (unsigned char) (mantissa >> (56 - 8 * i));
}

unsigned int CAiffFormat::DecodeExtended (const unsigned char* b)
{
    // Accepts values from 2 to below 2^30, others give 0. For 44100, b[1] is 14 and the top word
    // is shifted right by 16; any fraction is dropped.
    if (b[0] != 0x40 || b[1] > 28)
        return 0;
    const auto top = (unsigned int) CDataUtil::BigEndian (b + 2, 4);
    return top >> (30 - b[1]);
}

unsigned int CAiffFormat::SetSampleRate (unsigned int rate)
{
    EncodeExtended (rate, m_aSampleRate);
    return GetSampleRate();
}

unsigned int CAiffFormat::GetSampleRate() const
{
    return DecodeExtended (m_aSampleRate);
}
