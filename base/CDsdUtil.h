#pragma once

// DSD helpers. Stateless; any thread, the audio thread included.
class CDsdUtil
{
public:
    // Writes the DSD idle byte (0x69 with the pattern flag, 0x96 without) into bytes offset to
    // offset + numBytes - 1 of every non-null channel; returns numBytes.
    static unsigned int FillSilence (unsigned char* const* ppChannels, unsigned int numBytes, unsigned short numChannels,
                                     unsigned int offset, bool bPattern) noexcept;
};
