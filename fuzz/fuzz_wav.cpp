// WAV and BWF reader: header, chunk search, INFO texts, cue points, the "id3 " chunk, samples.
#include "FuzzFile.h"

#include "audio/file/CBwfFileRead.h"
#include "audio/file/CWavFileRead.h"

namespace
{
void exercise (CWavFileRead& reader, const std::wstring& path)
{
    readFile (reader, path, 2, [&reader]
    {
        reader.ExtractData (1, reader.GetNumSamples() - 1);
        (void) reader.GetMarkers();
    });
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
