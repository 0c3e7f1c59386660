#pragma once

#include "audio/file/CBextChunk.h"
#include "audio/file/CWavFileRead.h"

// Broadcast WAV: a WAV file that must carry a "bext" chunk, whose texts come first.
class CBwfFileRead : public CWavFileRead
{
public:
    ~CBwfFileRead() override;

    int OpenFile (const wchar_t* path) override;
    int CloseFile() override;
    const char* GetFormatUniqueID() const override { return m_sBwfID; }
    void SetupMetaData() override;

private:
    bool ReadBextChunk();

    CBextChunk m_bext;
};
