// AIFF and AIFC "sowt" readers: FORM header, COMM, SSND, the "ID3 " chunk, samples.
#include "FuzzFile.h"

#include "audio/file/CAiffFileRead.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static FuzzFile file;
    const std::wstring& path = file.write (data, size);
    CAiffFileRead aiff;
    readFile (aiff, path, 3);
    CAifcSowtFileRead sowt;
    readFile (sowt, path, 3);
    return 0;
}
