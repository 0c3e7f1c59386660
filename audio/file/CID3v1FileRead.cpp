#include "audio/file/CID3v1FileRead.h"

int CID3v1FileRead::OpenFile (const wchar_t* path)
{
    CloseFile();
    if (path == nullptr || Open (path) < 0)
        return 2;
    if (GetFileSize() > 127)
    {
        unsigned char tag[128] = {};
        Seek (-128, 2);
        if (Read (tag, 128) == 128 && SetID3v1Tag (tag))
            return 0;
    }
    CloseFile();
    return 4;
}

void CID3v1FileRead::CloseFile()
{
    if (IsFileOpen())
        Close();
    Reset();
}
