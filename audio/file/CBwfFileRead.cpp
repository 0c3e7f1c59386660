/*
 * Opens a WAV file that holds a bext chunk and offers the chunk's texts as metadata. OpenFile lets
 * the base class open the file, loads the chunk into m_bext, reads the metadata if wanted and
 * returns to the start of the audio. SetupMetaData takes its first five texts from m_bext, so the
 * chunk must be loaded before it runs. CloseFile empties m_bext again.
 */
#include "audio/file/CBwfFileRead.h"

#include <algorithm>

CBwfFileRead::~CBwfFileRead()
{
    CBwfFileRead::CloseFile();
}

int CBwfFileRead::OpenFile (const wchar_t* path)
{
    // The WAV opening skips metadata here: it needs the bext chunk, read afterwards.
    const bool skip = m_bSkipMetadata;
    m_bSkipMetadata = true;
    const int result = CWavFileRead::OpenFile (path);
    // Restored before the result is tested, so a failed opening leaves the caller's setting as it
    // was.
    m_bSkipMetadata = skip;
    if (result != kOpenOK)
        return result;
    if (! ReadBextChunk())
    {
        // The base class has already opened the file by now, so a refusal here has to close it.
        CloseFile();
        return kOpenWrongKind;
    }
    if (! m_bSkipMetadata)
        ReadMetadataAndMarkers();
    // Reading the chunks moved the file position away from the audio.
    Seek (m_llRangeStart, 0);
    ResetBuffer();
    return kOpenOK;
}

int CBwfFileRead::CloseFile()
{
    const int result = CWavFileRead::CloseFile();
    m_bext.Initialize();
    return result;
}

bool CBwfFileRead::ReadBextChunk()
{
    Seek (m_llFirstChunkPos, 0);
    if (FindChunk8 ("bext", -1) <= 0)
        return false;
    // Relies on FindChunk8 leaving the position on the chunk's ID, with the size right behind it.
    Read (m_bext.m_acID, 4);
    m_bext.m_nSize = (unsigned int) ReadData (4);
    // Only the chunk's own bytes: a short chunk (no coding history) leaves the rest empty
    // instead of reading the next chunk's header into it.
    unsigned char body[CBextChunk::kBodySize] = {};
    Read (body, std::min (m_bext.m_nSize, (unsigned int) CBextChunk::kBodySize));
    m_bext.SetBody (body);
    return true;
}

void CBwfFileRead::SetupMetaData()
{
    m_metadata.Clear();
    char text[1024] = {};
    m_bext.GetDescription (text, sizeof (text));
    m_metadata.SetMetadataText (MetadataTag::Title, text, true);
    m_bext.GetOriginator (text, sizeof (text));
    m_metadata.SetMetadataText (MetadataTag::Artist, text, true);
    m_bext.GetOriginationDate (text, sizeof (text));
    m_metadata.SetMetadataText (MetadataTag::RecDate, text, true);
    m_bext.GetOriginationTime (text, sizeof (text));
    m_metadata.SetMetadataText (MetadataTag::RecTime, text, true);
    m_bext.GetCodingHistory (text, sizeof (text));
    m_metadata.SetMetadataText (MetadataTag::EncodingDevice, text, true);
    if (m_llInfoStart != 0)
        ReadInfoTexts (true);
    ReadListInfoID3v2Chunk();
}
