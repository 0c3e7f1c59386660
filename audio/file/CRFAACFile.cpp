/*
 * Reads the length, sample rate, bit rate and song texts of an MPEG-4 file in one pass at
 * construction. Parse finds atoms by path through DrillToAtom, which leaves the shared stream just
 * behind the header of the atom it found; the reads that follow depend on that position. ReadItems
 * then walks the metadata list from there. Once the constructor has closed the stream, the getters
 * work from the stored fields alone.
 */
#include "audio/file/CRFAACFile.h"

#include "audio/file/CRegularFile.h"
#include "audio/file/ID3GenreList.h"
#include "base/CDataUtil.h"
#include "base/CHVLNumber.h"

#include <cstring>

namespace
{
// Upper limit for the payload of one metadata item, which also keeps its size within the int that
// the stream's read takes.
constexpr juce::int64 kMaxItemSize = 32 * 1024 * 1024;
} // namespace

juce::String CRFAACFile::GetGenreName (int index)
{
    if (const char* name = ID3GenreList::GetName (index))
        return name;
    // Reached when the list has no name for the index: the one just past the list reads "Unknown",
    // others give an empty text.
    return index == ID3GenreList::kNumGenres ? juce::String ("Unknown") : juce::String();
}

CRFAACFile::CRFAACFile (const juce::String& path) : CRFAudioFile (path)
{
    const juce::File file = juce::File::createFileWithoutCheckingPath (path);
    if (! CRegularFile::Is (file))
        return;
    m_llFileSize = file.getSize();
    m_pStream = std::make_unique<juce::FileInputStream> (file);
    if (m_pStream->openedOk())
    {
        Parse();
        // Valid means that the stream opened; atoms that were not found leave their fields at zero
        // or empty.
        m_bValid = true;
    }
    // Gives the file handle back now, as nothing reads the stream after construction.
    m_pStream.reset();
}

CRFAACFile::~CRFAACFile() = default;

// Follows a path such as "moov:mvhd" from the start of the file and returns the offset of the last
// atom named, or -1. The size set includes the 8-byte header. At each level the first atom with
// the name is taken, with no going back to try a later one, so a path through "trak" looks into
// the first track.
juce::int64 CRFAACFile::DrillToAtom (const juce::String& path, juce::int64& size)
{
    m_pStream->setPosition (0);
    if (path.length() < 4)
        return -1;
    juce::StringArray names;
    names.addTokens (path, ":", {});
    juce::int64 found = -1;
    for (int i = 0; i < names.size(); ++i)
    {
        const juce::String& name = names[i];
        juce::int64 total = 0;
        for (;;)
        {
            unsigned char header[8] = {};
            const juce::int64 start = m_pStream->getPosition();
            if (m_pStream->read (header, 8) != 8)
                return -1;
            const auto atomSize = (juce::int64) CDataUtil::BigEndian (header, 4);
            // A size below 8 cannot even cover its own header, and a size of 0 would make the loop
            // read the same header for ever.
            if (atomSize < 8)
                return -1;
            const juce::String type (juce::CharPointer_ASCII ((const char*) header + 4), 4);
            if (type.equalsIgnoreCase (name))
            {
                size = atomSize;
                found = start;
                break;
            }
            total += atomSize;
            if (total >= m_llFileSize)
                return -1;
            // Jumps over the whole atom, contents included, to the next one on the same level.
            m_pStream->setPosition (start + atomSize);
        }
        // Children do not always follow the header directly: "meta" has 4 bytes of version and
        // flags, "stsd" adds a 4-byte entry count, and "mp4a" has 28 bytes of sample entry fields.
        // Nothing is skipped for the last name, so the caller finds the stream right behind its
        // header.
        if (i + 1 < names.size())
        {
            if (name.equalsIgnoreCase ("meta"))
                m_pStream->skipNextBytes (4);
            else if (name.equalsIgnoreCase ("stsd"))
                m_pStream->skipNextBytes (8);
            else if (name.equalsIgnoreCase ("mp4a"))
                m_pStream->skipNextBytes (28);
        }
    }
    return found;
}

void CRFAACFile::Parse()
{
    juce::int64 size = 0;
    if (DrillToAtom ("moov:mvhd", size) >= 0)
    {
        // The version byte decides the layout. Version 1 has two 8-byte dates, which put the time
        // scale at 16 and the duration at 20; otherwise the dates take 4 bytes each, which puts
        // them at 8 and 12.
        unsigned char versionFlags[4] = {};
        m_pStream->read (versionFlags, 4);
        unsigned char fields[28] = {};
        if (versionFlags[0] == 1)
        {
            // 64-bit times and duration
            m_pStream->read (fields, 28);
            m_nTimeScale = (juce::uint32) CDataUtil::BigEndian (fields + 16, 4);
            m_llDurationCount = (juce::int64) CDataUtil::BigEndian (fields + 20, 8);
        }
        else
        {
            m_pStream->read (fields, 16);
            m_nTimeScale = (juce::uint32) CDataUtil::BigEndian (fields + 8, 4);
            m_llDurationCount = (juce::int64) CDataUtil::BigEndian (fields + 12, 4);
        }
        // A duration no movie can have (beyond 2^53 units) reads as unknown.
        if (m_llDurationCount < 0 || m_llDurationCount > (1LL << 53))
            m_llDurationCount = 0;
        if (m_nTimeScale != 0)
        {
            // Common factors of ten are taken out first to keep the product small. A scale of
            // 48000 becomes 48 with factor 1, so 480000 units give 10000 ms; 44100 becomes 441
            // with factor 10. Even the largest duration accepted above, 2^53, times 1000 stays
            // below 2^63.
            juce::int64 scale = m_nTimeScale, factor = 1000;
            for (int k = 0; k < 3 && scale % 10 == 0; ++k)
            {
                scale /= 10;
                factor /= 10;
            }
            m_llDurationMs = m_llDurationCount * factor / scale;
        }
    }
    m_nBitRate = 0;
    // AAC and ALAC sample entries share the audio sample entry layout, rate at byte 32.
    for (const char* entry : { "moov:trak:mdia:minf:stbl:stsd:mp4a", "moov:trak:mdia:minf:stbl:stsd:alac" })
    {
        if (const juce::int64 pos = DrillToAtom (entry, size); pos >= 0)
        {
            // The rate is stored as 16.16 fixed point and these two bytes are its whole part: AC
            // 44 is 44100.
            unsigned char rate[2] = {};
            m_pStream->setPosition (pos + 32);
            if (m_pStream->read (rate, 2) == 2)
                m_nSampleRate = (int) CDataUtil::BigEndian (rate, 2);
            break;
        }
    }
    // Counts in units of 1024 bits per second, hence 128 bytes. An "mdat" of 3840000 bytes lasting
    // 240000 ms gives 3840000 / (240 x 128) = 125. Below one second the whole seconds would be 0
    // and the division impossible, so a fixed 128 stands in.
    if (DrillToAtom ("mdat", size) >= 0 && m_llDurationMs != 0)
        m_nBitRate = m_llDurationMs < 1000 ? 128 : (int) (size / ((m_llDurationMs / 1000) * 128));
    // Must be the last search before ReadItems, which starts at the stream position left here; 8
    // is the list's own header.
    if (DrillToAtom ("moov:udta:meta:ilst", size) >= 0)
        ReadItems (size - 8);
}

// Reads each item whole before looking at its type, so unknown or short items need no extra
// skipping and the stream already stands at the next one.
void CRFAACFile::ReadItems (juce::int64 listSize)
{
    juce::int64 read = 0;
    while (read < listSize)
    {
        unsigned char header[8] = {};
        if (m_pStream->read (header, 8) != 8)
            return;
        const auto itemSize = (juce::int64) CDataUtil::BigEndian (header, 4);
        if (itemSize < 8)
            return;
        read += itemSize;
        const juce::int64 payloadSize = itemSize - 8;
        // An item that claims more than the file holds ends the list, never a huge allocation.
        if (payloadSize > kMaxItemSize || payloadSize > m_pStream->getNumBytesRemaining())
            return;
        juce::HeapBlock<unsigned char> payload ((size_t) payloadSize + 1, true);
        if (m_pStream->read (payload, (int) payloadSize) != (int) payloadSize)
            return;
        if (payloadSize < 16)
            continue;
        // The value sits behind the inner "data" atom's header of 8 bytes, its type of 4 and its
        // locale of 4.
        const unsigned char* value = payload + 16;
        const size_t valueSize = (size_t) payloadSize - 16;
        const auto text = [&] {
            // The text ends at the first zero byte or at the end of the value, as a terminator is
            // not required.
            return juce::String::fromUTF8 ((const char*) value, (int) strnlen ((const char*) value, valueSize));
        };
        // A value too short for the field gives 0 and is not read past its end.
        const auto u16 = [&] (size_t offset) { return offset + 2 <= valueSize ? (int) CDataUtil::BigEndian (value + offset, 2) : 0; };
        const char* type = (const char*) header + 4;
        if (std::memcmp (type, "\xA9nam", 4) == 0) m_sName = text();
        else if (std::memcmp (type, "\xA9" "ART", 4) == 0) m_sArtist = text();
        else if (std::memcmp (type, "aART", 4) == 0) m_sAlbumArtist = text();
        else if (std::memcmp (type, "\xA9" "alb", 4) == 0) m_sAlbum = text();
        else if (std::memcmp (type, "\xA9" "cmt", 4) == 0) m_sComment = text();
        else if (std::memcmp (type, "\xA9wrt", 4) == 0) m_sComposer = text();
        else if (std::memcmp (type, "\xA9grp", 4) == 0) m_sGrouping = text();
        else if (std::memcmp (type, "\xA9gen", 4) == 0) m_sFreeGenre = text();
        else if (std::memcmp (type, "gnre", 4) == 0)
        {
            // The stored code counts from 1, so 18 asks for index 17; 0 and codes above 148 ask
            // for index 148.
            const int code = valueSize > 1 ? value[1] : 0;
            m_sGenre = GetGenreName (code >= 1 && code <= 148 ? code - 1 : 148);
        }
        else if (std::memcmp (type, "tmpo", 4) == 0) m_nBPM = u16 (0);
        else if (std::memcmp (type, "trkn", 4) == 0) { m_nTrackNumber = u16 (2); m_nTotalTracks = u16 (4); }
        else if (std::memcmp (type, "disk", 4) == 0) { m_nDiscNumber = u16 (2); m_nTotalDiscs = u16 (4); }
        else if (std::memcmp (type, "\xA9" "day", 4) == 0) m_nYear = CHVLNumber::ReadInt (text());
        else if (std::memcmp (type, "cpil", 4) == 0) m_bCompilation = valueSize > 0 && value[0] != 0;
    }
}

// With 6000 units at 600 per second and 44100 Hz this gives 441000 frames. The product is formed
// in long double because it could overflow 64 bits for a long duration, and the added half rounds
// to the nearest frame.
juce::int64 CRFAACFile::GetTotalSampleFrames() const
{
    // The duration counts the movie's time units: frames = duration x rate / time scale.
    if (m_llDurationCount != 0 && m_nTimeScale != 0 && m_nSampleRate > 0)
        return (juce::int64) ((long double) m_llDurationCount * m_nSampleRate / m_nTimeScale + 0.5L);
    if (m_llDurationMs > 0 && m_nSampleRate > 0 && (long double) m_llDurationMs * m_nSampleRate >= 1000.0L)
        return (juce::int64) ((long double) m_llDurationMs * m_nSampleRate / 1000.0L);
    return 0;
}

// Keys are case-sensitive. A number the file did not have reads "0", while a missing text or an
// unknown key gives an empty string.
juce::String CRFAACFile::GetMetaDataAsString (const juce::String& key) const
{
    if (key == "Time") return juce::String (GetTotalTimeAsSecond());
    if (key == "Kind") return "AAC";
    if (key == "Path") return m_sPath;
    if (key == "Name") return m_sName;
    if (key == "Artist") return m_sArtist;
    if (key == "AlbumArtist") return m_sAlbumArtist;
    if (key == "Album") return m_sAlbum;
    if (key == "Genre") return m_sGenre;
    if (key == "Comment") return m_sComment;
    if (key == "Composer") return m_sComposer;
    if (key == "Grouping") return m_sGrouping;
    if (key == "BPM") return juce::String (m_nBPM);
    if (key == "BitRate") return juce::String (m_nBitRate);
    if (key == "DiscNumber") return juce::String (m_nDiscNumber);
    if (key == "TotalDiscs") return juce::String (m_nTotalDiscs);
    if (key == "TrackNumber") return juce::String (m_nTrackNumber);
    if (key == "TotalTracks") return juce::String (m_nTotalTracks);
    if (key == "Year") return juce::String (m_nYear);
    if (key == "Compilation") return m_bCompilation ? "1" : "0";
    return {};
}
