/*
 * Checks the behaviour that effect units inherit from their base, using a test unit that records
 * the calls reaching it. Most of the work goes through vendorSpecific, where a command number, an
 * index, a pointer and a float select what is read or written. Buffers are filled with a sentinel
 * byte first, so the tests see how many bytes a command wrote as well as their values. The
 * remaining tests cover construction, forwarding of the host's entry points, events sent to the
 * host, and the bounded string helpers.
 */
#include "TestUnit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

namespace
{
// Differs from 0 and 1, so a written flag or a padding NUL shows up against it.
constexpr unsigned char kSentinel = 0xA5;

// At 64 bytes the buffer is twice the 32-byte name, so a write somewhat too long lands in sentinel
// bytes where a test can see it.
std::array<unsigned char, 64> SentinelBuffer()
{
    std::array<unsigned char, 64> buffer;
    buffer.fill (kSentinel);
    return buffer;
}

bool Untouched (const std::array<unsigned char, 64>& buffer)
{
    for (unsigned char b : buffer)
        if (b != kSentinel)
            return false;
    return true;
}

// The command returns 0 whether or not the row and field exist, so only the buffer tells if
// something was written.
std::array<unsigned char, 64> Describe (TestUnit& unit, long long index, float field)
{
    auto buffer = SentinelBuffer();
    EXPECT_EQ (0, unit.vendorSpecific (kDWFXGetParameterDescription, index, buffer.data(), field));
    return buffer;
}

// Copies the bytes instead of casting the pointer, because a byte array need not be aligned for an
// int or a float.
int AsInt (const std::array<unsigned char, 64>& b) { int v; std::memcpy (&v, b.data(), 4); return v; }
float AsFloat (const std::array<unsigned char, 64>& b) { float v; std::memcpy (&v, b.data(), 4); return v; }
} // namespace

TEST (DWFXBase, ConstructionSetsUpTheEffectInterface)
{
    TestUnit unit;
    AEffect* effect = unit.getAeffect();

    EXPECT_EQ (&unit, effect->object);
    EXPECT_EQ (1, effect->numPrograms);
    // A fixed size for the host, not the number of described rows: this unit has three.
    EXPECT_EQ (40, effect->numParams);
    EXPECT_EQ (1, effect->numInputs);
    EXPECT_EQ (1, effect->numOutputs);
    EXPECT_NE (0, effect->flags & AEffect::kFlagCanReplacing);
    EXPECT_EQ (AEffectFourCC ("TEST"), effect->uniqueID);
    EXPECT_FLOAT_EQ (44100.0f, unit.GetSampleRate());
    EXPECT_FALSE (unit.IsDspRamInitialized());

    char name[AudioEffect::kProgramNameSize];
    unit.getProgramName (name);
    EXPECT_STREQ ("Default", name);
}

TEST (DWFXBase, EntryPointsForwardToUnitOperations)
{
    TestUnit unit;

    unit.setSampleRate (48000.0f);
    // The rate must arrive twice: stored in the base and passed on to the unit.
    EXPECT_FLOAT_EQ (48000.0f, unit.GetSampleRate());
    EXPECT_FLOAT_EQ (48000.0f, unit.lastSampleRate);

    unit.setParameter (2, 0.75f);
    EXPECT_EQ (2, unit.lastSetParameter.index);
    EXPECT_FLOAT_EQ (0.75f, unit.lastSetParameter.value);
    // The host's call carries no delay, so the unit must receive 0.
    EXPECT_EQ (0, unit.lastSetParameter.delay);

    float samples[4] = { 1.0f, -1.0f, 0.5f, 0.0f };
    float* channels[1] = { samples };
    unit.processReplacing (channels, channels, 4); // in place
    EXPECT_EQ (1, unit.processCalls);
    // Recorded by the unit during the block, since the state after the call would not show what
    // processing ran with.
    EXPECT_TRUE (unit.denormalsOffInBlock);
    EXPECT_FLOAT_EQ (-0.5f, samples[1]);

    // Calls through the base class reference, as a host would, so the overrides have to be reached
    // by virtual dispatch.
    AudioEffectX& asHost = unit;
    EXPECT_EQ (CDWFXVst::kVendorVersion, asHost.getVendorVersion());
    char text[AudioEffectX::kProductStringSize] = "x";
    EXPECT_TRUE (asHost.getEffectName (text));
    EXPECT_STREQ ("x", text); // the base writes nothing
}

TEST (DWFXVendorCommand, SetAndGetFromGui)
{
    TestUnit unit;
    float value = 72.0f;
    EXPECT_EQ (0, unit.vendorSpecific (kDWFXSetParameterFromGui, 0, &value, -1.0f));

    float read = 0.0f;
    EXPECT_EQ (0, unit.vendorSpecific (kDWFXGetParameterFromGui, 0, &read, 0.0f));
    EXPECT_FLOAT_EQ (72.0f, read);
    // Row 2 was not set, so it must still hold its starting value after the write to row 0.
    EXPECT_EQ (0, unit.vendorSpecific (kDWFXGetParameterFromGui, 2, &read, 0.0f));
    EXPECT_FLOAT_EQ (100.0f, read);

    // Null pointers are never dereferenced.
    EXPECT_EQ (0, unit.vendorSpecific (kDWFXSetParameterFromGui, 0, nullptr, 0.0f));
    EXPECT_EQ (0, unit.vendorSpecific (kDWFXGetParameterFromGui, 0, nullptr, 0.0f));
}

TEST (DWFXVendorCommand, DescriptorFieldsByNumber)
{
    TestUnit unit;

    // The field number decides the type written: int for 0 and 3, text for 1 and 2, float for 4 to
    // 7. The caller has to read the buffer accordingly.
    EXPECT_EQ (kParamKindMilliseconds, AsInt (Describe (unit, 0, 0.0f)));
    auto name = Describe (unit, 0, 1.0f);
    EXPECT_STREQ ("TIME", reinterpret_cast<const char*> (name.data()));
    EXPECT_EQ (kSentinel, name[32]); // exactly 32 bytes
    auto label = Describe (unit, 0, 2.0f);
    EXPECT_STREQ ("ms", reinterpret_cast<const char*> (label.data()));
    EXPECT_EQ (kSentinel, label[8]); // exactly 8 bytes
    // Counts the positions from 10 to 100 in steps of 1: (100 - 10) / 1 + 1 = 91.
    EXPECT_EQ (91, AsInt (Describe (unit, 0, 3.0f)));
    EXPECT_FLOAT_EQ (1.0f, AsFloat (Describe (unit, 0, 4.0f)));
    EXPECT_FLOAT_EQ (10.0f, AsFloat (Describe (unit, 0, 5.0f)));
    EXPECT_FLOAT_EQ (100.0f, AsFloat (Describe (unit, 0, 6.0f)));
    EXPECT_FLOAT_EQ (40.0f, AsFloat (Describe (unit, 0, 7.0f)));

    // Flag fields write one byte each: 8 expression pedal, 9 switch, 10 tap tempo.
    struct FlagCase { int row; int field; unsigned char expected; };
    const FlagCase flagCases[] = {
        { 0, 8, 1 }, { 0, 9, 0 }, { 0, 10, 1 },
        { 1, 8, 1 }, { 1, 9, 1 }, { 1, 10, 0 },
        { 2, 8, 1 }, { 2, 9, 0 }, { 2, 10, 0 }, // hidden "INPUT": pedal target, not on the panel
    };
    for (const auto& c : flagCases)
    {
        auto b = Describe (unit, c.row, static_cast<float> (c.field));
        EXPECT_EQ (c.expected, b[0]) << "row " << c.row << " field " << c.field;
        EXPECT_EQ (kSentinel, b[1]) << "row " << c.row << " field " << c.field;
    }
}

TEST (DWFXVendorCommand, DescriptorReadsOutsideFieldsOrTableWriteNothing)
{
    TestUnit unit;

    // Field 10 is the last valid one, so 11 is the first to be refused. NaN has no integer value,
    // so it cannot simply be converted and compared.
    for (float field : { -1.0f, 11.0f, 12.0f, 99.0f, 1.0e9f, -1.0e9f, std::nanf ("") })
        EXPECT_TRUE (Untouched (Describe (unit, 0, field))) << "field " << field;

    // Row 3 is the first past the table, and 40 equals numParams, which is no limit here. The low
    // 32 bits of 1 << 40 are zero, so an index cut to 32 bits would wrongly describe row 0.
    for (long long index : { -1LL, 3LL, 40LL, 1LL << 40, -(1LL << 40) })
        for (int field = 0; field <= 10; ++field)
            EXPECT_TRUE (Untouched (Describe (unit, index, static_cast<float> (field))))
                << "index " << index << " field " << field;

    EXPECT_EQ (0, unit.vendorSpecific (kDWFXGetParameterDescription, 0, nullptr, 1.0f));
}

TEST (DWFXVendorCommand, ValueStrings)
{
    TestUnit unit;
    char text[CDWFXVst::kTextSize];

    // This command formats the stored value and ignores the float; the value string command below
    // formats the float it is given.
    unit.vendorSpecific (kDWFXGetParameterString, 0, text, 0.0f);
    EXPECT_STREQ ("40.0ms", text);
    unit.vendorSpecific (kDWFXGetParameterValueString, 0, text, 12.5f);
    EXPECT_STREQ ("12.5ms", text);
    unit.vendorSpecific (kDWFXGetParameterValueString, 2, text, 3.0f);
    EXPECT_STREQ ("3.0", text);
}

TEST (DWFXVendorCommand, CountsValuesAndNotifications)
{
    TestUnit unit;
    int count = -1;
    // Index 0 counts the rows on the panel; index 1 also counts the hidden one.
    unit.vendorSpecific (kDWFXGetNumParameters, 0, &count, 0.0f);
    EXPECT_EQ (2, count);
    unit.vendorSpecific (kDWFXGetNumParameters, 1, &count, 0.0f);
    EXPECT_EQ (3, count);
    unit.vendorSpecific (kDWFXGetNumDspValues, 0, &count, 0.0f);
    EXPECT_EQ (4, count);

    float dsp = 0.0f;
    unit.vendorSpecific (kDWFXGetDspValue, 2, &dsp, 0.0f);
    EXPECT_FLOAT_EQ (2.25f, dsp);

    unsigned char tapData[8] {};
    for (long long tap : { 0LL, 1LL, 2LL })
        unit.vendorSpecific (kDWFXNotifyDsp, tap, tapData, 0.0f);
    EXPECT_EQ ((std::vector<int> { 0, 1, 2 }), unit.notified);
    // Compares addresses: the unit gets the caller's pointer itself, not a copy of the data.
    EXPECT_EQ (tapData, unit.notifyData);

    unit.vendorSpecific (kDWFXSetExpPedalMinMaxParameter, 5, nullptr, 0.0f);
    EXPECT_EQ (8, unit.expPedalCall.which); // always the constant 8
    EXPECT_EQ (5, unit.expPedalCall.index);
}

TEST (DWFXVendorCommand, DspRamCommands)
{
    TestUnit unit;
    unit.vendorSpecific (kDWFXInitializeDspRam, 0, nullptr, 0.0f);
    EXPECT_EQ (1, unit.initializeCalls);
    EXPECT_TRUE (unit.IsDspRamInitialized());

    // The flag was set just above, so finding it false proves the command cleared it, although
    // both arguments are nonzero.
    unit.vendorSpecific (kDWFXSetStateOfInitialize, 1, nullptr, 1.0f); // always clears
    EXPECT_FALSE (unit.IsDspRamInitialized());

    unit.vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);
    EXPECT_EQ (1, unit.clearCalls);
}

TEST (DWFXVendorCommand, UnknownCommandDoesNothingAndReturnsZero)
{
    TestUnit unit;
    // Differs from row 0's value of 40, so a command that stored it would be noticed in the final
    // read.
    float value = 55.0f;
    for (int command : { -1, 13, 14, 100, 0x7FFFFFFF })
    {
        auto buffer = SentinelBuffer();
        EXPECT_EQ (0, unit.vendorSpecific (command, 0, buffer.data(), 1.0f)) << command;
        EXPECT_TRUE (Untouched (buffer)) << command;
        EXPECT_EQ (0, unit.vendorSpecific (command, 0, &value, 0.0f)) << command;
    }
    float read = 0.0f;
    unit.vendorSpecific (kDWFXGetParameterFromGui, 0, &read, 0.0f);
    EXPECT_FLOAT_EQ (40.0f, read);
    // Call counts cannot be negative, so a sum of zero means that each one is zero.
    EXPECT_EQ (0, unit.initializeCalls + unit.clearCalls + unit.processCalls);
    EXPECT_TRUE (unit.notified.empty());
}

TEST (DWFXBase, TapTempoFactorNames)
{
    const char* expected[] = { "1/6", "1/4", "1/3", "1/2", "2/3", "3/4", "1", "4/3", "3/2", "2", "3", "4" };
    // Must stop the test on failure, because the loop indexes the 12 expected strings up to this
    // count.
    ASSERT_EQ (12, CDWFXVst::kNumFactorValues);
    for (int i = 0; i < CDWFXVst::kNumFactorValues; ++i)
        EXPECT_STREQ (expected[i], CDWFXVst::m_asFactorValueString[i]);
}

TEST (DWFXBase, EventsReachTheHostCallback)
{
    // Static because the callback is a plain function pointer, and only a lambda without captures
    // converts to one.
    static unsigned char received[3];
    static int opcode = -1;
    auto host = [] (AEffect*, int op, int, long long, void* ptr, float) -> long long {
        opcode = op;
        const auto* events = static_cast<const AEffectEvents*> (ptr);
        // Copies the bytes during the call, so the checks do not depend on the event structures
        // the callback was handed.
        std::memcpy (received, events->events[0]->midiData, 3);
        return 0;
    };

    TestUnit unit (host);
    AEffectMidiEvent note;
    note.midiData[0] = 0x90;
    note.midiData[1] = 90;
    note.midiData[2] = 127;
    AEffectEvents events;
    events.numEvents = 1;
    events.events[0] = &note;

    EXPECT_TRUE (unit.sendEventsToHost (&events));
    EXPECT_EQ (kHostOpcodeProcessEvents, opcode);
    EXPECT_EQ (0x90, received[0]);
    EXPECT_EQ (90, received[1]);
    EXPECT_EQ (127, received[2]);

    // Without a host callback the events cannot be delivered, and the call must report that.
    TestUnit hostless;
    EXPECT_FALSE (hostless.sendEventsToHost (&events));
}

TEST (DWFXBase, BoundedStringCopies)
{
    const char* longText = "a text far longer than the destination";

    char dst[12];
    std::memset (dst, '#', sizeof dst);
    CDWFXVst::Strcpy (dst, 8, longText);
    // Size 8 leaves room for seven characters and the terminating NUL.
    EXPECT_STREQ ("a text ", dst);
    EXPECT_EQ ('#', dst[8]);

    std::memset (dst, '#', sizeof dst);
    CDWFXVst::Strncpy (dst, 8, longText, 20);
    // Unlike Strcpy, this fills all eight bytes and leaves no NUL, so the result is compared as
    // bytes and not as a string.
    EXPECT_EQ (0, std::memcmp (dst, "a text f", 8));
    EXPECT_EQ ('#', dst[8]);

    std::memset (dst, '#', sizeof dst);
    CDWFXVst::Strncpy (dst, 12, "ab", 4); // pads with NULs up to n
    EXPECT_EQ (0, std::memcmp (dst, "ab\0\0", 4));
    EXPECT_EQ ('#', dst[4]);

    // The four extra bytes are guards that reveal a write past kTextSize.
    char text[CDWFXVst::kTextSize + 4];
    std::memset (text, '#', sizeof text);
    // The number alone prints as 31 digits plus \".0\", 33 characters, and the unit text follows.
    // The result must be cut to fit with its NUL.
    CDWFXVst::FormatValueText (text, "%.1f", 1.0e30f, " a very long unit text");
    EXPECT_EQ (CDWFXVst::kTextSize - 1, static_cast<int> (std::strlen (text)));
    EXPECT_EQ ('#', text[CDWFXVst::kTextSize]);
}
