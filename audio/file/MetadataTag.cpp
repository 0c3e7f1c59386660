/*
 * Holds the song texts as wide strings and moves them between this record and ID3v2 tags. Import
 * asks the reader for one frame after another and stores the texts it gets through
 * SetMetadataTextW, with trailing spaces removed; export hands the non-empty fields to the
 * builder. Both directions name the reader and builder methods through member pointers, so a new
 * frame usually means one more line in each list. The UTF-8 accessors convert on the way in and
 * out.
 */
#include "audio/file/MetadataTag.h"

#include "audio/file/CID3v2_3Read.h"
#include "audio/file/CID3v2_3Create.h"
#include "base/CTextUtil.h"

#include <cstdlib>

void MetadataTag::Clear()
{
    for (auto& text : m_asTexts)
        text.clear();
    // Date and time go back to blank patterns rather than to empty strings, so IsEmpty() answers
    // false for these two after Clear() and the export passes the patterns on.
    m_asTexts[RecDate] = kClearedRecDate;
    m_asTexts[RecTime] = kClearedRecTime;
}

std::string MetadataTag::GetMetadataText (MetadataText which) const
{
    return CTextUtil::ConvertToString (m_asTexts[which]);
}

void MetadataTag::SetMetadataTextW (MetadataText which, const std::wstring& text, bool trim)
{
    // An index outside the list is ignored, which also covers NumMetadataTexts itself.
    if (which < 0 || which >= NumMetadataTexts)
        return;
    std::wstring& field = m_asTexts[which];
    field = text;
    if (trim)
    {
        // Only trailing spaces go; leading ones and other white space stay. For "Live  " the last
        // other character is at 3, so erasing starts at 4 and leaves "Live". A text of nothing but
        // spaces gives npos and is erased from 0.
        const auto last = field.find_last_not_of (L' ');
        field.erase (last == std::wstring::npos ? 0 : last + 1);
    }
}

void MetadataTag::SetMetadataText (MetadataText which, const std::string& utf8, bool trim)
{
    SetMetadataTextW (which, CTextUtil::ConvertToWString (utf8), trim);
}

bool MetadataTag::IsRecDateAvailable() const
{
    const std::wstring& date = m_asTexts[RecDate];
    if (date.size() < 4)
        return false;
    const std::string utf8 = CTextUtil::ConvertToString (date);
    return std::atol (utf8.c_str()) >= 0;
}

namespace
{
using ReadOp = unsigned int (CID3v2Read::*) (wchar_t*, unsigned int);

// Runs one read method of the reader and stores its text. A result of 0 leaves the field
// untouched, so an absent frame does not wipe an earlier value.
void importText (MetadataTag& tag, CID3v2Read* reader, ReadOp op, MetadataTag::MetadataText field)
{
    // The 1024 passed along with the buffer is its length in wchar_t elements, not in bytes.
    wchar_t buffer[1024] = {};
    if ((reader->*op) (buffer, 1024) != 0)
        tag.SetMetadataTextW (field, buffer, true);
}
} // namespace

// Merges the reader's texts into the record: fields without a frame keep what they had, so Clear()
// has to come first when only this tag's texts are wanted. A null reader changes nothing.
void MetadataTag::ImportID3v2TextFrames (CID3v2Read* reader)
{
    if (reader == nullptr)
        return;
    importText (*this, reader, &CID3v2Read::ReadAlbum, Album);
    importText (*this, reader, &CID3v2Read::ReadArtist, Artist);
    importText (*this, reader, &CID3v2Read::ReadTitle, Title);
    importText (*this, reader, &CID3v2Read::ReadGenre, Genre);
    importText (*this, reader, &CID3v2Read::ReadEncodingDevice, EncodingDevice);
    importText (*this, reader, &CID3v2Read::ReadRecDateFormatted, RecDate);
    importText (*this, reader, &CID3v2Read::ReadRecTimeFormatted, RecTime);
    importText (*this, reader, &CID3v2Read::ReadAlbumArtist, AlbumArtist);
    importText (*this, reader, &CID3v2Read::ReadTrackNumber, TrackNumber);
    importText (*this, reader, &CID3v2Read::ReadDiscNumber, DiscNumber);
    importText (*this, reader, &CID3v2Read::ReadSortAlbum, SortAlbum);
    importText (*this, reader, &CID3v2Read::ReadSortTitle, SortTitle);
    importText (*this, reader, &CID3v2Read::ReadSortAlbumArtist, SortAlbumArtist);
    importText (*this, reader, &CID3v2Read::ReadSortArtist, SortArtist);
    importText (*this, reader, &CID3v2Read::ReadTrackReplayGain, TrackReplayGain);
    importText (*this, reader, &CID3v2Read::ReadPeakTrackAmplitude, PeakTrackAmplitude);
    importText (*this, reader, &CID3v2Read::ReadAlbumReplayGain, AlbumReplayGain);
    importText (*this, reader, &CID3v2Read::ReadPeakAlbumAmplitude, PeakAlbumAmplitude);
    // ISRC and publisher are read through the derived v2.3 class, so for another kind of reader
    // the cast gives null and both fields stay as they are.
    if (auto* v23 = dynamic_cast<CID3v2_3Read*> (reader))
    {
        wchar_t buffer[1024] = {};
        if (v23->ReadISRC (buffer, 1024) != 0)
            SetMetadataTextW (ISRC, buffer, true);
        if (v23->ReadPublisher (buffer, 1024) != 0)
            SetMetadataTextW (Publisher, buffer, true);
    }
}

void MetadataTag::ImportID3v2URLLinkFrames (CID3v2Read* reader)
{
    // dynamic_cast turns a null reader into null, so this one test covers both a missing reader
    // and one of another kind.
    if (auto* v23 = dynamic_cast<CID3v2_3Read*> (reader))
    {
        wchar_t buffer[1024] = {};
        if (v23->ReadPublisherOfficialWebsite (buffer, 1024) != 0)
            SetMetadataTextW (PublisherOfficialWebsite, buffer, true);
    }
}

void MetadataTag::ExportID3v2TextFrames (CID3v2_3Create* builder) const
{
    if (builder == nullptr)
        return;
    using SetOp = unsigned int (CID3v2_3Create::*) (const wchar_t*);
    // The table fixes the order in which the builder is called. It is static and holds only member
    // pointers, so one copy serves every record.
    static const struct { MetadataText field; SetOp op; } order[] = {
        { Album, &CID3v2_3Create::SetAlbum },
        { Artist, &CID3v2_3Create::SetArtist },
        { Title, &CID3v2_3Create::SetTitle },
        { Genre, &CID3v2_3Create::SetGenre },
        { EncodingDevice, &CID3v2_3Create::SetEncodingDevice },
        { RecDate, &CID3v2_3Create::SetRecDateFormatted },
        { RecTime, &CID3v2_3Create::SetRecTimeFormatted },
        { AlbumArtist, &CID3v2_3Create::SetAlbumArtist },
        { TrackNumber, &CID3v2_3Create::SetTrackNumber },
        { DiscNumber, &CID3v2_3Create::SetDiscNumber },
        { SortAlbum, &CID3v2_3Create::SetSortAlbum },
        { SortTitle, &CID3v2_3Create::SetSortTitle },
        { SortAlbumArtist, &CID3v2_3Create::SetSortAlbumArtist },
        { SortArtist, &CID3v2_3Create::SetSortArtist },
        { TrackReplayGain, &CID3v2_3Create::SetTrackReplayGain },
        { PeakTrackAmplitude, &CID3v2_3Create::SetPeakTrackAmplitude },
        { AlbumReplayGain, &CID3v2_3Create::SetAlbumReplayGain },
        { PeakAlbumAmplitude, &CID3v2_3Create::SetPeakAlbumAmplitude },
        { ISRC, &CID3v2_3Create::SetISRC },
        { Publisher, &CID3v2_3Create::SetPublisher },
    };
    // Empty fields are passed over, so the builder is never called with an empty text from here.
    for (const auto& entry : order)
        if (! m_asTexts[entry.field].empty())
            (builder->*entry.op) (m_asTexts[entry.field].c_str());
}

void MetadataTag::ExportID3v2URLLinkFrames (CID3v2_3Create* builder) const
{
    if (builder != nullptr && ! m_asTexts[PublisherOfficialWebsite].empty())
        builder->SetPublisherOfficialWebsite (m_asTexts[PublisherOfficialWebsite].c_str());
}
