#pragma once

#include "audio/file/MetadataTag.h"

#include <juce_core/juce_core.h>

class CAudioFileWriteBase;

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Byte-level fixtures for the audio-file tests: chunks, tags and tones built in memory.
namespace audiotest
{
using Bytes = std::vector<unsigned char>;

void append (Bytes& b, const void* data, size_t size);
void append (Bytes& b, const char* text); // without terminator
void le (Bytes& b, uint64_t value, int n);
void be (Bytes& b, uint64_t value, int n);
void syncsafe (Bytes& b, uint32_t value);

Bytes riffChunk (const char* id, const Bytes& body); // little-endian size, pad byte when odd
Bytes iffChunk (const char* id, const Bytes& body);  // big-endian size, pad byte when odd
Bytes box (const char* type, const Bytes& body);      // MP4 box: size with header, then type
Bytes concat (std::initializer_list<Bytes> parts);

// A 16-bit PCM "fmt " body.
Bytes fmtBody (int formatTag, int channels, int rate, int bits);

// ID3v2 tags: version 2, 3 or 4; frames already encoded with the matching header form.
Bytes id3Frame (int version, const char* id, const Bytes& data, unsigned char formatFlags = 0);
Bytes id3Tag (int version, const std::vector<Bytes>& frames, unsigned char flags = 0);
Bytes textData (int encoding, const std::u32string& text); // encoding byte and text, terminated

// A minimal valid JPEG and PNG signature followed by filler bytes.
Bytes fakeJpeg (size_t size);
Bytes fakePng (size_t size);

juce::File writeFile (const juce::File& file, const Bytes& bytes);
Bytes readFile (const juce::File& file);

// Interleaved frames of a test pattern: each channel a different ramp, full 32-bit words.
std::vector<std::vector<int>> pattern (int channels, int frames, int bits, unsigned seed = 7);
// The channel pointers of data, as the readers and writers take them.
template <typename Sample>
std::vector<Sample*> pointers (std::vector<std::vector<Sample>>& data)
{
    std::vector<Sample*> p;
    for (auto& c : data)
        p.push_back (c.data());
    return p;
}

// Opens file with the writer at 44.1 kHz, sets the tag's `field` to `text` when there is one, writes
// `frames` frames of the test pattern, runs `beforeClose` and closes. Returns what OpenFile returned.
int writePattern (CAudioFileWriteBase& writer, const juce::File& file, int bits, int channels, int frames,
                  MetadataTag::MetadataText field = MetadataTag::Title, const std::wstring& text = {},
                  const std::function<void()>& beforeClose = {});

std::wstring wide (const juce::File& file);

// Runs a program with an argument vector; true when it exits with 0.
bool run (const juce::StringArray& argv);
} // namespace audiotest
