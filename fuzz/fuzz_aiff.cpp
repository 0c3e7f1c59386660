// AIFF and AIFC "sowt" readers: FORM header, COMM, SSND, the "ID3 " chunk, samples.
#include "FuzzFile.h"

#include "audio/file/CAiffFileRead.h"

namespace
{
void exercise (CAiffFileRead& reader, const std::wstring& path)
{
    if (reader.OpenFile (path.c_str()) != 0)
        return;
    readSamples (reader, reader.GetNumSamples() / 3);
    readAttachments (reader);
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
