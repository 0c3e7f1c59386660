#pragma once

// Byte-order reads and writes of one to eight bytes, time splitting and decibel conversion.
// Stateless; any thread.
class CDataUtil
{
public:
    // Reads n bytes (at most 8) as an unsigned integer; n of 0 or less gives 0.
    static unsigned long long LittleEndian (const void* pData, int n) noexcept;
    static unsigned long long BigEndian (const void* pData, int n) noexcept;

    // Writes the low n bytes (at most 8) of value; nothing for n of 0 or less.
    static void LittleEndian (void* pData, long long value, int n) noexcept;
    static void BigEndian (void* pData, long long value, int n) noexcept;

    // The low n bytes (n limited to 0..8) of value in one byte order, ready for a Write call.
    struct Bytes
    {
        unsigned char data[8];
        unsigned int size;
    };
    static Bytes LittleEndianBytes (long long value, int n) noexcept;
    static Bytes BigEndianBytes (long long value, int n) noexcept;

    // Splits seconds into hours, minutes and seconds with their fraction; negative parts become 0.
    static void SecondToTime (double seconds, int* pHours, int* pMinutes, float* pSeconds) noexcept;

    static float DBToAmplitude (float dB) noexcept;
};
