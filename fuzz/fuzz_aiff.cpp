// AIFF and AIFC "sowt" readers: FORM header, COMM, SSND, the "ID3 " chunk, samples.
#include "FuzzFile.h"

#include "audio/file/CAiffFileRead.h"

#include <vector>

namespace
{
void exercise (CAiffFileRead& reader, const std::wstring& path)
{
    if (reader.OpenFile (path.c_str()) != 0)
        return;
    std::vector<std::vector<int>> channels (reader.GetNumChannels(), std::vector<int> (4096));
    std::vector<int*> pointers;
    for (auto& c : channels)
        pointers.push_back (c.data());
    for (int i = 0; i < 64 && reader.ReadAudioData (pointers.data(), 4096, 0) > 0; ++i) {}
    reader.SetCurSamplePosition (reader.GetNumSamples() / 3);
    reader.ReadAudioData (pointers.data(), 100, 0);
    if (const unsigned int size = reader.GetAttachedPictureSize(); size > 0)
    {
        std::vector<unsigned char> picture (size);
        reader.ReadAttachedPicture (picture.data(), size);
    }
    if (reader.GetLyricsSize() > 0)
    {
        std::vector<wchar_t> lyrics (reader.GetLyricsSize() + 1);
        reader.ReadLyrics (lyrics.data(), (unsigned int) lyrics.size());
    }
    reader.CloseFile();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static FuzzFile file;
    const std::wstring& path = file.write (data, size);
    CAiffFileRead aiff;
    exercise (aiff, path);
    CAifcSowtFileRead sowt;
    exercise (sowt, path);
    return 0;
}
