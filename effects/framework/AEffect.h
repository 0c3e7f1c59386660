#pragma once

#include <cstdint>

class AudioEffect;
struct AEffect;

// The host callback every unit receives at construction:
// (unit, opcode, index, value, pointer, option) -> result.
using audioMasterCallback = long long (*) (AEffect* effect, int opcode, int index, long long value,
                                           void* ptr, float opt);

// Host opcodes a unit may send through its callback.
enum AEffectHostOpcode
{
    kHostOpcodeProcessEvents = 8 // ptr: AEffectEvents*
};

// A four-character code as a unique id: AEffectFourCC ("PCML") == 'PCML'.
constexpr std::int32_t AEffectFourCC (const char (&code)[5]) noexcept
{
    return static_cast<std::int32_t> ((static_cast<std::uint32_t> (static_cast<unsigned char> (code[0])) << 24)
                                      | (static_cast<std::uint32_t> (static_cast<unsigned char> (code[1])) << 16)
                                      | (static_cast<std::uint32_t> (static_cast<unsigned char> (code[2])) << 8)
                                      | static_cast<std::uint32_t> (static_cast<unsigned char> (code[3])));
}

// The handle the effect manager keeps for a unit. There is no dispatcher: the manager
// reaches the unit through `object` and calls its virtual operations directly.
struct AEffect
{
    static constexpr std::int32_t kFlagCanReplacing = 1 << 4;

    std::int32_t numPrograms = 0;
    std::int32_t numParams = 0;
    std::int32_t numInputs = 0;
    std::int32_t numOutputs = 0;
    std::int32_t flags = 0;
    std::int32_t initialDelay = 0; // output latency in frames
    std::int32_t uniqueID = 0;     // four-character code
    std::int32_t version = 0;
    AudioEffect* object = nullptr; // the unit itself
};

// One short MIDI message a unit hands to its host.
struct AEffectMidiEvent
{
    std::int32_t deltaFrames = 0;   // offset into the current block
    unsigned char midiData[4] {};   // status, data 1, data 2, unused
};

// The events of one host call with kHostOpcodeProcessEvents.
struct AEffectEvents
{
    static constexpr int kMaxEvents = 4;

    std::int32_t numEvents = 0;
    AEffectMidiEvent* events[kMaxEvents] {};
};
