/*
 * Declares a record of wide strings in one array indexed by MetadataText, with UTF-8 access beside
 * the wide one. Construction goes through Clear(), so a new record and a cleared one are alike.
 */
#pragma once

#include <string>

class CID3v2Read;
class CID3v2_3Create;

// The song metadata record that every reader and writer of the library carries.
class MetadataTag
{
public:
    // The values index m_asTexts. NumMetadataTexts is the array's length and not a field, so new
    // fields go in front of it. The getters use the index as it is and need a real field.
    enum MetadataText
    {
        Title, Artist, Album, Genre, ArchivalLocation, RecDate, RecTime, PicturePath, EncodingDevice,
        AlbumArtist, SortAlbum, SortTitle, SortAlbumArtist, SortArtist, TrackNumber, DiscNumber,
        Compilation, Composer, SortComposer, Year, TrackReplayGain, PeakTrackAmplitude,
        AlbumReplayGain, PeakAlbumAmplitude, ISRC, Publisher, PublisherOfficialWebsite,
        NumMetadataTexts
    };

    static constexpr const wchar_t* kClearedRecDate = L"    -  -  ";
    static constexpr const wchar_t* kClearedRecTime = L"  :  :  ";

    MetadataTag() { Clear(); }
    // Declaring the destructor and the copies leaves the class without move operations, so moving
    // a record copies its strings.
    virtual ~MetadataTag() = default;
    MetadataTag (const MetadataTag&) = default;
    MetadataTag& operator= (const MetadataTag&) = default;

    void Clear();

    std::string GetMetadataText (MetadataText which) const;
    const std::wstring& GetMetadataTextW (MetadataText which) const { return m_asTexts[which]; }
    void SetMetadataTextW (MetadataText which, const std::wstring& text, bool trim);
    void SetMetadataText (MetadataText which, const std::string& utf8, bool trim);
    bool IsEmpty (MetadataText which) const { return m_asTexts[which].empty(); }

    bool IsRecDateAvailable() const;

    void ImportID3v2TextFrames (CID3v2Read* reader);
    void ImportID3v2URLLinkFrames (CID3v2Read* reader);
    void ExportID3v2TextFrames (CID3v2_3Create* builder) const;
    void ExportID3v2URLLinkFrames (CID3v2_3Create* builder) const;

private:
    std::wstring m_asTexts[NumMetadataTexts];
};
