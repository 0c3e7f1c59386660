// WAV and BWF reader: header, chunk search, INFO texts, cue points, the "id3 " chunk, samples.
#include "FuzzFile.h"

#include "audio/file/CBwfFileRead.h"
#include "audio/file/CWavFileRead.h"

#include <vector>

namespace
{
void exercise (CWavFileRead& reader, const std::wstring& path)
{
    if (reader.OpenFile (path.c_str()) != 0)
        return;
    std::vector<std::vector<int>> channels (reader.GetNumChannels(), std::vector<int> (4096));
    std::vector<int*> pointers;
    for (auto& c : channels)
        pointers.push_back (c.data());
    for (int i = 0; i < 64 && reader.ReadAudioData (pointers.data(), 4096, 0) > 0; ++i) {}
    reader.SetCurSamplePosition (reader.GetNumSamples() / 2);
    reader.ReadAudioData (pointers.data(), 100, 0);
    reader.ExtractData (1, reader.GetNumSamples() - 1);
    (void) reader.GetMarkers();
    if (const unsigned int size = reader.GetAttachedPictureSize(); size > 0)
    {
        std::vector<unsigned char> picture (size);
        reader.ReadAttachedPicture (picture.data(), size);
    }
    reader.CloseFile();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static FuzzFile file;
    const std::wstring& path = file.write (data, size);
    CWavFileRead wav;
    exercise (wav, path);
    CBwfFileRead bwf;
    exercise (bwf, path);
    return 0;
}
