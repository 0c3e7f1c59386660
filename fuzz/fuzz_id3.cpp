// ID3v2.2/2.3/2.4 readers (every lookup) and the ID3v1 reader.
#include "FuzzFile.h"

#include "audio/file/CID3v1FileRead.h"
#include "audio/file/CID3v2_4Read.h"
#include "audio/file/CorvalleFileUtil.h"
#include "audio/file/MetadataTag.h"

#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Static, so each input overwrites the same file instead of making a new one.
    static FuzzFile file;
    const std::wstring& path = file.write (data, size);
    // A null tag skips only this block; the ID3v1 reader below still gets the same file.
    if (std::unique_ptr<CID3v2Read> tag (CorvalleFileUtil::CreateID3v2ReadObject (path.c_str(), 0)); tag)
    {
        MetadataTag record;
        record.ImportID3v2TextFrames (tag.get());
        record.ImportID3v2URLLinkFrames (tag.get());
        wchar_t text[64];
        using ReadOp = unsigned int (CID3v2Read::*) (wchar_t*, unsigned int);
        // Each lookup runs with a roomy buffer and then with one of 2 characters, which makes
        // longer text hit the size limit.
        for (ReadOp op : { &CID3v2Read::ReadComposer, &CID3v2Read::ReadGuitarist, &CID3v2Read::ReadSortGuitarist,
                           &CID3v2Read::ReadBPM, &CID3v2Read::ReadGrouping, &CID3v2Read::ReadCompilation,
                           &CID3v2Read::ReadSortComposer, &CID3v2Read::ReadRecYear, &CID3v2Read::ReadGenre })
        {
            (tag.get()->*op) (text, 64);
            (tag.get()->*op) (text, 2);
        }
        // These two lookups are reached through the derived type, so other tag versions skip them.
        if (auto* v23 = dynamic_cast<CID3v2_3Read*> (tag.get()))
        {
            v23->ReadAudioFileOfficialWebsite (text, 64);
            v23->ReadArtistOfficialWebsite (text, 64);
        }
        // The call with no buffer asks for the size; the next one fills a buffer of exactly that
        // size.
        if (const unsigned int pictureSize = tag->ReadImageFrontCover (nullptr, 0); pictureSize > 0)
        {
            std::vector<unsigned char> picture (pictureSize);
            tag->ReadImageFrontCover (picture.data(), pictureSize);
            // Reuses the front cover's buffer, so the size passed limits what this second lookup
            // may write.
            tag->ReadAttachedPictureFrame (picture.data(), pictureSize, 3);
        }
        if (const unsigned int lyricsSize = tag->ReadLyrics (nullptr, 0); lyricsSize > 0)
        {
            // One element more than reported, and the reader is told the larger size.
            std::vector<wchar_t> lyrics (lyricsSize + 1);
            tag->ReadLyrics (lyrics.data(), (unsigned int) lyrics.size());
        }
    }
    CID3v1FileRead v1;
    // Opened separately from the ID3v2 tag, so a file holding both has both read.
    if (v1.OpenFile (path.c_str()) == 0)
    {
        char text[32];
        v1.GetSongTitle (text, 32);
        v1.GetRecDateFormatted (text, 32);
        v1.GetAlbumTrack (text, 32);
        v1.GetGenre (text, 32);
    }
    return 0;
}
