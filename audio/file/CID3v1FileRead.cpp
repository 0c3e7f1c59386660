/*
 * Loads a file's last 128 bytes into the inherited tag fields; the file stays open on success,
 * while failure leaves it closed and the fields blank.
 */
#include "audio/file/CID3v1FileRead.h"

#include "audio/file/ReaderOpenResult.h"

int CID3v1FileRead::OpenFile (const wchar_t* path)
{
    CloseFile();
    if (path == nullptr || Open (path) < 0)
        return kOpenFailed;
    if (GetFileSize() > 127)
    {
        unsigned char tag[128] = {};
        Seek (-128, 2);
        if (Read (tag, 128) == 128 && SetID3v1Tag (tag))
            return kOpenOK;
    }
    CloseFile();
    return kOpenWrongKind;
}

void CID3v1FileRead::CloseFile()
{
    if (IsFileOpen())
        Close();
    Reset();
}
