/*
 * Builds the byte images and sample data that the audio tests feed to readers and writers. Small
 * functions append raw bytes and numbers in either byte order, and the chunk, box and tag builders
 * stack on top of them, inner parts first, because an enclosing size can be written once its body
 * is complete. The rest moves bytes to and from disk, makes repeatable sample patterns, drives a
 * writer from open to close and runs external programs.
 */
#include "AudioTestUtil.h"

#include "audio/file/CAudioFileWriteBase.h"

#include <cstring>
#include <random>

namespace audiotest
{
// The data must not lie inside b, since the insertion may move its storage. A size of 0 is fine
// even with a null pointer, as an empty vector may give.
void append (Bytes& b, const void* data, size_t size)
{
    const auto* p = static_cast<const unsigned char*> (data);
    b.insert (b.end(), p, p + size);
}

void append (Bytes& b, const char* text)
{
    append (b, text, std::strlen (text));
}

// Lowest byte first, so 0x0102 in two bytes becomes 02 01. Bytes above n are dropped; n must not
// exceed 8, the width of the value.
void le (Bytes& b, uint64_t value, int n)
{
    for (int i = 0; i < n; ++i)
        b.push_back ((unsigned char) (value >> (8 * i)));
}

void be (Bytes& b, uint64_t value, int n)
{
    for (int i = n - 1; i >= 0; --i)
        b.push_back ((unsigned char) (value >> (8 * i)));
}

// Spreads 28 bits over four bytes with the top bit of each clear: 300 is 2 * 128 + 44 and becomes
// 00 00 02 2C. Higher bits are lost.
void syncsafe (Bytes& b, uint32_t v)
{
    b.push_back ((unsigned char) ((v >> 21) & 0x7F));
    b.push_back ((unsigned char) ((v >> 14) & 0x7F));
    b.push_back ((unsigned char) ((v >> 7) & 0x7F));
    b.push_back ((unsigned char) (v & 0x7F));
}

Bytes riffChunk (const char* id, const Bytes& body)
{
    Bytes b;
    append (b, id, 4);
    // The size leaves out the pad byte, so a reader has to round an odd size up to find the next
    // chunk.
    le (b, body.size(), 4);
    append (b, body.data(), body.size());
    if (body.size() % 2 != 0)
        b.push_back (0);
    return b;
}

Bytes iffChunk (const char* id, const Bytes& body)
{
    Bytes b;
    append (b, id, 4);
    be (b, body.size(), 4);
    append (b, body.data(), body.size());
    if (body.size() % 2 != 0)
        b.push_back (0);
    return b;
}

Bytes box (const char* type, const Bytes& body)
{
    Bytes b;
    // A 4-byte body gives a size of 12. Boxes get no pad byte.
    be (b, body.size() + 8, 4);
    append (b, type, 4);
    append (b, body.data(), body.size());
    return b;
}

Bytes concat (std::initializer_list<Bytes> parts)
{
    Bytes b;
    for (const auto& p : parts)
        append (b, p.data(), p.size());
    return b;
}

Bytes fmtBody (int formatTag, int channels, int rate, int bits)
{
    Bytes b;
    le (b, (uint64_t) formatTag, 2);
    le (b, (uint64_t) channels, 2);
    le (b, (uint64_t) rate, 4);
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 gives 176400 and 4. bits / 8
    // is a whole-number division, so bits should be a multiple of 8.
    le (b, (uint64_t) (bits / 8 * rate * channels), 4);
    le (b, (uint64_t) (bits / 8 * channels), 2);
    le (b, (uint64_t) bits, 2);
    return b;
}

Bytes id3Frame (int version, const char* id, const Bytes& data, unsigned char formatFlags)
{
    Bytes b;
    // Version 2 has three-letter ids, a three-byte size and no flag bytes, so formatFlags has no
    // effect there.
    if (version == 2)
    {
        append (b, id, 3);
        be (b, data.size(), 3);
    }
    else
    {
        append (b, id, 4);
        // The two later versions differ in the size: 300 bytes are 00 00 01 2C in version 3 and 00
        // 00 02 2C in version 4.
        if (version == 4)
            syncsafe (b, (uint32_t) data.size());
        else
            be (b, data.size(), 4);
        b.push_back (0);
        b.push_back (formatFlags);
    }
    append (b, data.data(), data.size());
    return b;
}

Bytes id3Tag (int version, const std::vector<Bytes>& frames, unsigned char flags)
{
    Bytes body;
    for (const auto& f : frames)
        append (body, f.data(), f.size());
    Bytes b;
    append (b, "ID3");
    b.push_back ((unsigned char) version);
    b.push_back (0);
    b.push_back (flags);
    // The tag size is syncsafe in all versions and leaves out the 10-byte header. Flags are merely
    // stored: an extended header must come in as part of the frames.
    syncsafe (b, (uint32_t) body.size());
    append (b, body.data(), body.size());
    return b;
}

Bytes textData (int encoding, const std::u32string& text)
{
    Bytes b;
    b.push_back ((unsigned char) encoding);
    // Writes one 16-bit unit per character and a two-byte terminator. Characters above U+FFFF are
    // cut, not split into surrogates, so the text must stay below that.
    const auto utf16 = [&] (bool bigEndian) {
        for (char32_t c : text)
        {
            const unsigned short u = (unsigned short) c;
            if (bigEndian) { b.push_back ((unsigned char) (u >> 8)); b.push_back ((unsigned char) u); }
            else { b.push_back ((unsigned char) u); b.push_back ((unsigned char) (u >> 8)); }
        }
        b.push_back (0);
        b.push_back (0);
    };
    switch (encoding)
    {
        case 0:
            // One byte per character, so the text must stay within U+00FF.
            for (char32_t c : text)
                b.push_back ((unsigned char) c);
            b.push_back (0);
            break;
        case 1:
            b.push_back (0xFF);
            b.push_back (0xFE);
            utf16 (false);
            break;
        case 2:
            utf16 (true);
            break;
        case 11: // UTF-16 with a big-endian mark
            // 11 is a selector of this helper alone. The byte in the data becomes 1, and the mark
            // FE FF tells the reader the byte order.
            b.back() = 1;
            b.push_back (0xFE);
            b.push_back (0xFF);
            utf16 (true);
            break;
        default:
        {
            const juce::String s (juce::CharPointer_UTF32 ((const juce::juce_wchar*) text.c_str()));
            // The byte count leaves out the terminator, which is added by hand below.
            append (b, s.toRawUTF8(), s.getNumBytesAsUTF8());
            b.push_back (0);
            break;
        }
    }
    return b;
}

Bytes fakeJpeg (size_t size)
{
    Bytes b = { 0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F' };
    // A size below 10 still gives the 10 signature bytes. The filler depends on the position, so
    // lost or shifted bytes show up in a comparison.
    for (size_t i = b.size(); i < size; ++i)
        b.push_back ((unsigned char) (i * 31));
    return b;
}

Bytes fakePng (size_t size)
{
    Bytes b = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    for (size_t i = b.size(); i < size; ++i)
        b.push_back ((unsigned char) (i * 17));
    return b;
}

juce::File writeFile (const juce::File& file, const Bytes& bytes)
{
    // appendData adds to what is there, so an older file of that name has to go first.
    file.deleteFile();
    file.appendData (bytes.data(), bytes.size());
    return file;
}

Bytes readFile (const juce::File& file)
{
    juce::MemoryBlock block;
    // A file that cannot be read leaves the block empty, and the result is empty too.
    file.loadFileAsData (block);
    const auto* p = static_cast<const unsigned char*> (block.getData());
    return Bytes (p, p + block.getSize());
}

std::vector<std::vector<int>> pattern (int channels, int frames, int bits, unsigned seed)
{
    // The standard fixes the output of mt19937, so a seed gives the same samples on every
    // platform. Channels are filled one after another: another frame count changes all but the
    // first channel.
    std::mt19937 random (seed);
    std::vector<std::vector<int>> data ((size_t) channels, std::vector<int> ((size_t) frames));
    // Clears the bits below the wanted depth, as with 0xFFFF0000 for 16 bits and 0xFFFFFF00 for
    // 24, so samples can survive a round trip unchanged.
    const unsigned int mask = bits >= 32 ? 0xFFFFFFFFu : ~((1u << (32 - bits)) - 1u);
    for (auto& channel : data)
        for (auto& sample : channel)
            sample = (int) (random() & mask);
    return data;
}

int writePattern (CAudioFileWriteBase& writer, const juce::File& file, int bits, int channels, int frames,
                  MetadataTag::MetadataText field, const std::wstring& text, const std::function<void()>& beforeClose)
{
    if (const int opened = writer.OpenFile (wide (file).c_str(), 44100, (unsigned short) bits, (unsigned short) channels, 0);
        opened != 0)
        return opened;
    if (! text.empty())
        writer.GetMetadataTagPtr()->SetMetadataTextW (field, text, false);
    // With no frames the writer gets no audio call at all, and the file holds just what opening,
    // tagging and closing produce.
    if (frames > 0)
    {
        // Uses the default seed, so a test can rebuild the written samples by calling pattern with
        // the same channels, frames and bits.
        auto data = pattern (channels, frames, bits);
        auto p = pointers (data);
        writer.WriteAudioData (p.data(), (unsigned int) frames);
    }
    if (beforeClose)
        beforeClose();
    writer.CloseFile();
    return 0;
}

std::wstring wide (const juce::File& file)
{
    // The pointer belongs to a temporary string. Returning by value copies the text before that
    // string is gone.
    return file.getFullPathName().toWideCharPointer();
}

bool run (const juce::StringArray& argv)
{
    juce::ChildProcess process;
    if (! process.start (argv, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return false;
    // Reading comes before waiting: a child with much output would otherwise block on a full pipe.
    // The 60 seconds start once the output has ended.
    process.readAllProcessOutput();
    return process.waitForProcessToFinish (60000) && process.getExitCode() == 0;
}
} // namespace audiotest
