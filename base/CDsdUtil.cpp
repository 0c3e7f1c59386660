/*
 * Fills the same byte range of several channel buffers with one repeated idle byte.
 */
#include "base/CDsdUtil.h"

#include <cstring>

unsigned int CDsdUtil::FillSilence (unsigned char* const* ppChannels, unsigned int numBytes, unsigned short numChannels,
                                    unsigned int offset, bool bPattern) noexcept
{
    // Both bytes have four of eight bits set, which DSD plays as zero level.
    const unsigned char idle = bPattern ? 0x69 : 0x96;

    for (unsigned short channel = 0; channel < numChannels; ++channel)
        if (ppChannels[channel] != nullptr)
            std::memset (ppChannels[channel] + offset, idle, numBytes);

    return numBytes;
}
