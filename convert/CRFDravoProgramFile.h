#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// One program of the Dravo hardware line as its ".dwlp" files store it: 92 bytes, single bytes
// unsigned, the 16-bit fields big-endian.
struct tagDWLEOrgProgParam
{
    std::uint8_t name[8];
    std::uint8_t programLevel;
    std::uint8_t noiseReduction;
    std::uint8_t moduleSwitches; // bit 0 pedal, 1 modulation, 2 delay, 3 reverb, 4 amp, 5 cabinet
    std::uint8_t order;
    std::uint8_t pedalType;
    std::uint8_t pedalParam[5];
    std::uint8_t pedalPlacement;
    std::uint8_t modType;
    std::uint8_t modParam[6];
    std::uint8_t delayType;
    std::uint8_t delayTime[2];
    std::uint8_t delayParam[5];
    std::uint8_t reverbType;
    std::uint8_t reverbParam[4];
    std::uint8_t reserved1;
    std::uint8_t reverbParam5;
    std::uint8_t ampType;
    std::uint8_t ampParam[7];
    std::uint8_t cabinetType;
    std::uint8_t expAssign; // 0 none, 1 volume pedal, else bits 3-5 module code, bits 0-2 parameter code
    std::uint8_t expMin[2];
    std::uint8_t expMax[2];
    std::uint8_t controlTarget;
    std::uint8_t controlFactor;
    std::uint8_t reserved2[35];

    // The byte at an offset of the record, as the conversion tables address it.
    int at (int offset) const noexcept { return reinterpret_cast<const std::uint8_t*> (this)[offset]; }
    int be16 (int offset) const noexcept { return (at (offset) << 8) | at (offset + 1); }
};

static_assert (sizeof (tagDWLEOrgProgParam) == 92, "the record is 92 bytes without padding");

// Reads the programs of a ".dwlp" file: a bank of exactly 11,072 bytes holds 120 records after a
// 32-byte header; any other length is one record after the header, missing bytes read as 0.
class CRFDravoProgramFile
{
public:
    static constexpr int kHeaderSize = 32;
    static constexpr int kNumBankPrograms = 120;
    static constexpr juce::int64 kBankFileSize = kHeaderSize + kNumBankPrograms * (juce::int64) sizeof (tagDWLEOrgProgParam);

    // False when the file cannot be opened.
    static bool Read (const juce::File& file, std::vector<tagDWLEOrgProgParam>& programs);
};
