/*
 * Tells what kind of audio file a path names and builds the object that answers questions about
 * it. GetFileKind decides from the first 32 bytes or, failing that, by opening a reader;
 * RFCreateAudioFile turns the answer into a class whose constructor opens what it needs.
 * GetMetaDataAsString then merges the reader's own tag with the ID3v2 tag.
 * RFCreateAudioPlayerInput stands apart: it ignores the kind and takes the first reader that opens
 * the file.
 */
#include "audio/file/CRFAudioFile.h"

#include "audio/file/CAExtAudioFileRead.h"
#include "audio/file/CAiffFileRead.h"
#include "audio/file/CID3v2Read.h"
#include "audio/file/CRFAACFile.h"
#include "audio/file/CRegularFile.h"
#include "audio/file/CWavFileRead.h"
#include "audio/file/CorvalleFileUtil.h"

#include <cstring>

namespace
{
// Returns a copy, because the pointer JUCE gives belongs to the string and must not outlive it.
std::wstring wide (const juce::String& s)
{
    return s.toWideCharPointer();
}

// Last resort of GetFileKind: lets a real reader open the file and translates its format name. A
// reader of another format gives an empty kind, as does a file that none can open.
juce::String probeKind (const juce::String& path)
{
    std::unique_ptr<CAudioFileReadBase> reader (CorvalleFileUtil::CreateAudioFileReadObject (wide (path).c_str(), false));
    if (reader == nullptr)
        return {};
    const juce::String id (reader->GetFormatUniqueID());
    if (id.equalsIgnoreCase ("MP3"))
        return "MP3";
    if (id.equalsIgnoreCase ("WAV"))
        return "WAVE";
    if (id.equalsIgnoreCase ("AIFF"))
        return "AIFF";
    return {};
}
} // namespace

double CRFAudioFile::GetTotalTimeAsSecond() const
{
    const double rate = GetSampleRate();
    // An unknown rate gives a length of 0, not a division by zero.
    return rate > 0.0 ? (double) GetTotalSampleFrames() / rate : 0.0;
}

juce::String CRFAudioFile::GetFileKind (const juce::String& path)
{
    unsigned char b[32] = {};
    // Checked before opening, since opening a FIFO could block.
    if (! CRegularFile::Is (path.toRawUTF8()))
        return {};
    {
        // The inner scope closes this stream before a reader opens the same file further down. A
        // file shorter than 32 bytes has no kind.
        juce::FileInputStream stream (juce::File::createFileWithoutCheckingPath (path));
        if (! stream.openedOk() || stream.read (b, 32) < 32)
            return {};
    }
    if (std::memcmp (b, "ID3", 3) == 0)
        return "MP3";
    // An MPEG-4 file begins with a 4-byte size, then "ftyp" and its main brand. The brand alone is
    // not enough: a reader must open the file too. Files with other brands go on to the probe at
    // the end.
    if (std::memcmp (b + 4, "ftyp", 4) == 0 && (std::memcmp (b + 8, "mp42", 4) == 0 || std::memcmp (b + 8, "M4A ", 4) == 0))
    {
        std::unique_ptr<CAudioFileReadBase> reader (CorvalleFileUtil::CreateAudioFileReadObject (wide (path).c_str(), false));
        return reader ? juce::String ("AAC") : juce::String();
    }
    if (b[0] == 'F' && std::memcmp (b + 1, "ORM", 3) == 0 && std::memcmp (b + 8, "AIFF", 4) == 0)
        return "AIFF";
    if (b[0] == 'R' && std::memcmp (b + 1, "IFF", 3) == 0 && std::memcmp (b + 8, "WAVE", 4) == 0)
        return "WAVE";
    // Matches the bytes FF FA and FF FB, the frame start of MPEG-1 Layer III with and without a
    // checksum; the mask drops the checksum bit. Streams that begin otherwise, such as FF F3, are
    // left to the probe.
    if (b[0] == 0xFF && (b[1] & 0xFE) == 0xFA)
        return "MP3";
    static const unsigned char asf[8] = { 0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11 };
    if (std::memcmp (b, asf, 8) == 0)
        return "WMA";
    return probeKind (path);
}

CRFReaderAudioFile::CRFReaderAudioFile (const juce::String& path, const juce::String& kind)
    : CRFAudioFile (path), m_sKind (kind)
{
}

CRFReaderAudioFile::~CRFReaderAudioFile() = default;

double CRFReaderAudioFile::GetSampleRate() const
{
    return m_pReader ? (double) m_pReader->GetSampleRate() : 0.0;
}

juce::int64 CRFReaderAudioFile::GetTotalSampleFrames() const
{
    return m_pReader ? (juce::int64) m_pReader->GetNumSamples() : 0;
}

MetadataTag* CRFReaderAudioFile::GetMetadataTagPtr() const
{
    return m_pReader ? m_pReader->GetMetadataTagPtr() : nullptr;
}

// Time and kind are answered even without a reader. Of the texts, those the reader's tag may hold
// are taken from it first and from the ID3v2 tag when empty there; the rest come from the ID3v2
// tag alone.
juce::String CRFReaderAudioFile::GetMetaDataAsString (const juce::String& key) const
{
    if (key == "Time")
        return juce::String (GetTotalTimeAsSecond());
    if (key == "Kind")
        return m_sKind;
    const bool mp3 = m_sKind == "MP3";
    MetadataTag* tag = GetMetadataTagPtr();
    // An MP3 without an ID3v2 tag still has the texts its reader took from an ID3v1 tag.
    if (mp3 ? m_pID3 == nullptr && tag == nullptr : m_pReader == nullptr)
        return {};

    using ReadOp = unsigned int (CID3v2Read::*) (wchar_t*, unsigned int);
    // Runs one of the tag's read methods on a zeroed buffer, so a method that writes nothing
    // yields an empty text.
    const auto ask = [&] (ReadOp op) -> juce::String {
        if (m_pID3 == nullptr)
            return {};
        wchar_t buffer[256] = {};
        (m_pID3.get()->*op) (buffer, 256);
        return juce::String (buffer);
    };
    const auto tagThenAsk = [&] (MetadataTag::MetadataText field, ReadOp op) -> juce::String {
        // Cut to 255 characters, the most that the 256-character buffer of the other source can
        // hold with its terminator.
        if (tag != nullptr && ! tag->IsEmpty (field))
            return juce::String (tag->GetMetadataTextW (field).c_str()).substring (0, 255);
        return ask (op);
    };

    if (key == "Name") return tagThenAsk (MetadataTag::Title, &CID3v2Read::ReadTitle);
    if (key == "Artist") return tagThenAsk (MetadataTag::Artist, &CID3v2Read::ReadArtist);
    if (key == "AlbumArtist") return tagThenAsk (MetadataTag::AlbumArtist, &CID3v2Read::ReadAlbumArtist);
    if (key == "Album") return tagThenAsk (MetadataTag::Album, &CID3v2Read::ReadAlbum);
    if (key == "Genre") return tagThenAsk (MetadataTag::Genre, &CID3v2Read::ReadGenre);
    if (key == "Composer") return tagThenAsk (MetadataTag::Composer, &CID3v2Read::ReadComposer);
    if (key == "Compilation") return tagThenAsk (MetadataTag::Compilation, &CID3v2Read::ReadCompilation);
    if (key == "BPM") return ask (&CID3v2Read::ReadBPM);
    if (key == "Grouping") return ask (&CID3v2Read::ReadGrouping);
    if (key == "Year") return ask (&CID3v2Read::ReadRecYear);
    if (key == "SortName") return ask (&CID3v2Read::ReadSortTitle);
    if (key == "SortArtist") return ask (&CID3v2Read::ReadSortArtist);
    if (key == "SortAlbumArtist") return ask (&CID3v2Read::ReadSortAlbumArtist);
    if (key == "SortAlbum") return ask (&CID3v2Read::ReadSortAlbum);
    if (key == "SortComposer") return ask (&CID3v2Read::ReadSortComposer);
    // The keys below are answered for MP3 alone.
    if (! mp3)
        return {};
    if (key == "Encoder") return ask (&CID3v2Read::ReadEncodingDevice);
    // Number and total share one text: "3/12" gives track 3 of 12, and a lone "3" gives track 3
    // with an empty total.
    if (key == "TrackNumber") return ask (&CID3v2Read::ReadTrackNumber).upToFirstOccurrenceOf ("/", false, false);
    if (key == "TotalTracks") return ask (&CID3v2Read::ReadTrackNumber).fromFirstOccurrenceOf ("/", false, false);
    if (key == "DiscNumber") return ask (&CID3v2Read::ReadDiscNumber).upToFirstOccurrenceOf ("/", false, false);
    if (key == "TotalDiscs") return ask (&CID3v2Read::ReadDiscNumber).fromLastOccurrenceOf ("/", false, false);
    return {};
}

// Reader and tag are opened independently. The reader alone decides IsValid, so a null m_pID3 just
// means fewer texts.
CRFMP3File::CRFMP3File (const juce::String& path) : CRFReaderAudioFile (path, "MP3")
{
    const std::wstring w = wide (path);
    m_pReader.reset (CorvalleFileUtil::CreateAudioFileWithAttachedPictureReadObject (w.c_str()));
    m_pID3.reset (CorvalleFileUtil::CreateID3v2ReadObject (w.c_str(), 0));
}

CRFWaveFile::CRFWaveFile (const juce::String& path) : CRFReaderAudioFile (path, "WAVE")
{
    const std::wstring w = wide (path);
    auto reader = std::make_unique<CWavFileRead>();
    if (reader->OpenFile (w.c_str()) != kOpenOK)
        return;
    // A start position of 0 means that the reader found no tag chunk. Otherwise the tag is read
    // from inside the file at that offset.
    if (reader->GetID3v2DataStartPosition() > 0)
        m_pID3.reset (CorvalleFileUtil::CreateID3v2ReadObject (w.c_str(), reader->GetID3v2DataStartPosition()));
    // Handed over last: after a failed open m_pReader stays null, which is what makes IsValid
    // false.
    m_pReader = std::move (reader);
}

// Tries the plain AIFF reader first and then the one for the "sowt" variant, a subclass, so that
// the rest treats both alike.
CRFAIFFFile::CRFAIFFFile (const juce::String& path) : CRFReaderAudioFile (path, "AIFF")
{
    const std::wstring w = wide (path);
    std::unique_ptr<CAiffFileRead> reader = std::make_unique<CAiffFileRead>();
    if (reader->OpenFile (w.c_str()) != kOpenOK)
    {
        reader = std::make_unique<CAifcSowtFileRead>();
        if (reader->OpenFile (w.c_str()) != kOpenOK)
            return;
    }
    if (reader->GetID3v2DataStartPosition() > 0)
        m_pID3.reset (CorvalleFileUtil::CreateID3v2ReadObject (w.c_str(), reader->GetID3v2DataStartPosition()));
    m_pReader = std::move (reader);
}

CRFAudioFile* RFCreateAudioFile (const juce::String& path)
{
    const juce::String kind = CRFAudioFile::GetFileKind (path);
    std::unique_ptr<CRFAudioFile> file;
    if (kind == "MP3")
        file = std::make_unique<CRFMP3File> (path);
    else if (kind == "WAVE")
        file = std::make_unique<CRFWaveFile> (path);
    else if (kind == "AIFF")
        file = std::make_unique<CRFAIFFFile> (path);
    else if (kind == "AAC")
        file = std::make_unique<CRFAACFile> (path);
    // The kind was judged from a few bytes, so the object may still have failed to open its file;
    // it is then destroyed here. Otherwise the caller becomes the owner.
    if (file == nullptr || ! file->IsValid())
        return nullptr;
    return file.release();
}

// Returns a reader that is already open and belongs to the caller; the candidates not chosen are
// destroyed with the array.
CAudioPlayerInput* RFCreateAudioPlayerInput (const wchar_t* path)
{
    if (path == nullptr || *path == 0)
        return nullptr;
    std::unique_ptr<CAudioFileReadBase> candidates[] = {
        std::make_unique<CAExtAudioFileRead> (true),
        std::make_unique<CWavFileRead>(),
        std::make_unique<CAiffFileRead>(),
        std::make_unique<CAifcSowtFileRead>(),
    };
    for (auto& reader : candidates)
    {
        if (reader->OpenFile (path) == kOpenOK)
            return reader.release();
        // Destroys the failed reader, and whatever it still holds, before the next one tries the
        // file.
        reader.reset();
    }
    return nullptr;
}
