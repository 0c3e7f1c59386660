#pragma once

#include "audio/file/CBinaryFile64.h"
#include "audio/file/CID3v1.h"

// Reads the ID3v1 tag in the last 128 bytes of a file.
class CID3v1FileRead : private CBinaryFile64, public CID3v1
{
public:
    CID3v1FileRead() : CBinaryFile64 (false) {}

    // 0 with a tag, 2 when the file cannot be opened, 4 without a tag.
    int OpenFile (const wchar_t* path);
    void CloseFile();
};
