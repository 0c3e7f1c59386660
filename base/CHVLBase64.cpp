/*
 * Encodes bytes three at a time: each group is packed into 24 bits and written as four characters
 * picked by six-bit indices. EncodeString runs the same path over a string's UTF-8 bytes.
 */
#include "base/CHVLBase64.h"

namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
} // namespace

std::unique_ptr<char[]> CHVLBase64::ToBase64 (const unsigned char* bytes, int count)
{
    if (bytes == nullptr || count < 0)
        count = 0;

    // Room for every group of four and the terminator, zeroed.
    const size_t capacity = static_cast<size_t> (count) / 3 * 4 + 5;
    // The zeroing supplies the terminator, which the loop never writes. For 4 bytes the capacity
    // is 4 / 3 * 4 + 5 = 9: two groups and the end.
    std::unique_ptr<char[]> text (new char[capacity]());
    char* out = text.get();

    for (int i = 0; i < count; i += 3)
    {
        const int remaining = count - i;
        // Missing bytes count as zero bits: the single byte 0x4D packs to 0x4D0000 and gives
        // "TQ==".
        const unsigned int group = (static_cast<unsigned int> (bytes[i]) << 16)
                                 | (remaining > 1 ? static_cast<unsigned int> (bytes[i + 1]) << 8 : 0u)
                                 | (remaining > 2 ? static_cast<unsigned int> (bytes[i + 2]) : 0u);

        *out++ = kAlphabet[(group >> 18) & 0x3F];
        *out++ = kAlphabet[(group >> 12) & 0x3F];
        *out++ = remaining > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        *out++ = remaining > 2 ? kAlphabet[group & 0x3F] : '=';
    }

    return text;
}

juce::String CHVLBase64::EncodeString (const juce::String& text)
{
    const auto encoded = ToBase64 (reinterpret_cast<const unsigned char*> (text.toRawUTF8()),
                                   static_cast<int> (text.getNumBytesAsUTF8()));
    return juce::String (encoded.get());
}
