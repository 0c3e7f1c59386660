#pragma once

#include <memory>
#include <string>
#include <vector>

class CBinaryFile64;

class CMP4Format
{
public:
    virtual ~CMP4Format() = default;
};

// Reads the song texts, lyrics and cover of an MP4 item list ("moov/udta/meta/ilst").
// Every size is checked against its parent's remaining bytes; an inconsistency stops
// the reading and leaves FoundMetadata() false.
class ItunesMP4MetadataRead : private CMP4Format
{
public:
    struct Picture
    {
        unsigned int dataType = 0; // 13 JPEG, 14 PNG
        std::vector<unsigned char> bytes;
    };

    // Items larger than this are skipped.
    static constexpr unsigned long long kMaxItemSize = 32ull * 1024ull * 1024ull;

    ItunesMP4MetadataRead();
    ~ItunesMP4MetadataRead() override;

    bool OpenFile (const wchar_t* path);
    // Reads from a memory image instead of a file (fuzzing and tests of damaged boxes).
    bool OpenMemory (const unsigned char* data, size_t size);
    void CloseFile();
    bool FoundMetadata() const { return m_bFound; }

    void GetTitle (std::string& s) const { s = m_sTitle; }
    void GetAlbum (std::string& s) const { s = m_sAlbum; }
    void GetArtist (std::string& s) const { s = m_sArtist; }
    void GetYear (std::string& s) const { s = m_sYear; }
    void GetLyrics (std::string& s) const { s = m_sLyrics; }
    void GetGenre (std::string& s) const { s = m_sGenre; }
    void GetComposer (std::string& s) const { s = m_sComposer; }
    void GetTrkNum (std::string& s) const { s = m_sTrack; }
    void GetDiscNum (std::string& s) const { s = m_sDisc; }
    void GetPicture (Picture& p) const { p = m_picture; }

private:
    struct Source;
    struct Abort
    {
        const char* where;
    };

    void SetupMetaData();
    void Read_moov_include_udta (unsigned long long size);
    void Read_moov_udta (unsigned long long size);
    void Read_meta (unsigned long long size);
    void Read_ilst (unsigned long long size);
    void Read_ilst_data_string (unsigned long long size, std::string& field);
    void Read_ilst_data_picture (unsigned long long size);
    template <typename Take>
    void Read_ilst_data (unsigned long long size, const char* where, bool (*accepts) (unsigned int), Take take);
    void ReadChildren (unsigned long long size, const char* where, const char* wanted,
                       void (ItunesMP4MetadataRead::*read) (unsigned long long));
    void ReadChildHeader (unsigned long long& left, unsigned long long& childSize, char* type, const char* where);
    bool ReadHeader (unsigned long long& size, char* type);
    void Skip (unsigned long long bytes);

    std::unique_ptr<Source> m_pSource;
    std::string m_sTitle, m_sAlbum, m_sArtist, m_sYear, m_sLyrics, m_sGenre, m_sTrack, m_sDisc, m_sComposer;
    Picture m_picture;
    bool m_bFound = false;
};
