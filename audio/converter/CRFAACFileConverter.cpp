/*
 * Opens an MPEG-4 writer in the constructor, feeds it the blocks that the base class's run loop
 * hands to Write, and finishes the file in Close. If the writer did not open,
 * IsSuccessfullyCreated answers false.
 */
#include "audio/converter/CRFAACFileConverter.h"

#include "audio/converter/CRFRecordingIdentity.h"
#include "audio/file/MetadataTag.h"
#include "base/CHVLNumber.h"

CRFAACFileConverter::CRFAACFileConverter (const juce::String& sourcePath, const juce::String& destinationPath,
                                          const juce::XmlElement* settings, MetadataTag* metadata, bool deleteSource)
    : CRFAudioFileConverter (sourcePath, destinationPath, deleteSource)
{
    // The setting is in kbit/s while the writer is given bit/s: 128 is passed as 128000.
    const int kbit = settings != nullptr ? CHVLNumber::ReadIntAttribute (*settings, "BitRate", kDefaultBitRate) : kDefaultBitRate;
    // Without a record the map stays empty, so the date and the encoding device are left out too.
    const auto tags = metadata != nullptr ? TagsFor (*metadata, juce::Time::getCurrentTime()) : std::map<std::string, std::string> {};
    m_writer.Open (destinationPath, static_cast<int> (kSampleRate), kNumChannels, kbit * 1000, tags);
}

CRFAACFileConverter::~CRFAACFileConverter()
{
    // Has to run here: once the base destructor is reached, m_writer is gone and Close no longer
    // resolves to this class.
    CloseOutput();
}

namespace
{
// The song's own text; a song without it gets the fallback.
std::string OrElse (const std::string& own, const juce::String& fallback)
{
    return own.empty() ? fallback.toStdString() : own;
}
} // namespace

// Only album and artist fall back to the recording identity; the record's other texts are passed
// on even when empty.
std::map<std::string, std::string> CRFAACFileConverter::TagsFor (const MetadataTag& record, const juce::Time& now)
{
    const auto identity = CRFRecordingIdentity::Get();
    const juce::String recorded = now.formatted ("%Y-%m-%d");
    return {
        { "title", record.GetMetadataText (MetadataTag::Title) },
        { "genre", record.GetMetadataText (MetadataTag::Genre) },
        { "track", record.GetMetadataText (MetadataTag::TrackNumber) },
        // MPEG-4 files hold one date: the recording's.
        { "date", recorded.toStdString() },
        { "composer", record.GetMetadataText (MetadataTag::Composer) },
        { "ISRC", record.GetMetadataText (MetadataTag::ISRC) },
        { "album", OrElse (record.GetMetadataText (MetadataTag::Album), identity.album) },
        { "artist", OrElse (record.GetMetadataText (MetadataTag::Artist), identity.artist) },
        { "encoding application", identity.encodingDevice.toStdString() },
    };
}

bool CRFAACFileConverter::Write (int** channels, int frames)
{
    if (m_writer.Write (channels, frames))
        return true;

    // The false makes the base's run loop set its write error flag and end.
    DBG ("Couldn't write audio file");
    return false;
}

bool CRFAACFileConverter::Close()
{
    return m_writer.Close();
}
