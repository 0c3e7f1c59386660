/*
 * Encodes MP3 by offering this object itself as the JUCE format, then rewrites the finished file
 * behind a tag built from m_metadata. SetupWriterMetadata supplies the texts the encoder gets as
 * options, so it belongs before encoding. UpdateMetaData belongs after it, because WriteID3v2
 * loads the encoded file whole and puts a new one in its place.
 */
#include "audio/file/CJuceLAMEMP3FileWrite.h"

#include "audio/file/CID3v2_3Create.h"
#include "audio/file/CID3v2Read.h"
#include "base/CHVLResource.h"

#include <mutex>

namespace
{
// Guards g_comment, which all writers of the process share.
std::mutex g_commentLock;
juce::String g_comment;
} // namespace

CJuceLAMEMP3FileWrite::CJuceLAMEMP3FileWrite (const juce::File& encoderProgram)
    : juce::LAMEEncoderAudioFormat (encoderProgram)
{
}

CJuceLAMEMP3FileWrite::~CJuceLAMEMP3FileWrite()
{
    // Closing here, not in the base destructor, lets any virtual call made on the way still reach
    // this class.
    CloseFile();
}

juce::File CJuceLAMEMP3FileWrite::FindEncoderProgram()
{
    const juce::File bundled = CHVLResource::GetBundleFolder().getChildFile ("lame");
    if (bundled.existsAsFile())
        return bundled;
    juce::StringArray folders;
    folders.addTokens (juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin"), ":", {});
    for (const juce::String& folder : folders)
    {
        const juce::File candidate = juce::File::createFileWithoutCheckingPath (folder).getChildFile ("lame");
        // Relative PATH entries are passed over, so the working directory cannot decide which
        // program runs.
        if (folder.startsWithChar ('/') && candidate.existsAsFile())
            return candidate;
    }
    return bundled;
}

void CJuceLAMEMP3FileWrite::SetEncoderComment (const juce::String& comment)
{
    const std::lock_guard<std::mutex> lock (g_commentLock);
    g_comment = comment;
}

juce::AudioFormat* CJuceLAMEMP3FileWrite::CreateAudioFormat()
{
    // The format handed out is this very object, so it is flagged as not owned; deleting it
    // through the returned pointer would destroy the writer.
    m_bFormatNotOwned = true;
    m_sPathForTag.clear();
    return static_cast<juce::LAMEEncoderAudioFormat*> (this);
}

void CJuceLAMEMP3FileWrite::SetupWriterMetadata (juce::StringPairArray* values)
{
    const auto put = [&] (const char* key, MetadataTag::MetadataText field) {
        // An empty text sets no key at all, so the encoder gets no blank option.
        if (! m_metadata.IsEmpty (field))
            values->set (key, juce::String::fromUTF8 (m_metadata.GetMetadataText (field).c_str()));
    };
    put ("id3title", MetadataTag::Title);
    put ("id3artist", MetadataTag::Artist);
    put ("id3album", MetadataTag::Album);
    put ("id3date", MetadataTag::RecDate);
    put ("id3genre", MetadataTag::Genre);
    put ("id3trackNumber", MetadataTag::TrackNumber);
    const std::lock_guard<std::mutex> lock (g_commentLock);
    values->set ("id3comment", g_comment);
}

void CJuceLAMEMP3FileWrite::UpdateMetaData()
{
    m_sPathForTag = GetOutputPath();
    if (m_bTagWritten)
        return;
    // Set before the attempt, so a failed write is reported once through m_bWriteError and not
    // tried again.
    m_bTagWritten = true;
    if (! WriteID3v2())
        m_bWriteError = true;
}

bool CJuceLAMEMP3FileWrite::WriteID3v2()
{
    const juce::File target (m_sPathForTag);
    juce::MemoryBlock encoded;
    // The encoder ran when its writer was deleted; an empty or missing file means it failed.
    if (! target.loadFileAsData (encoded) || encoded.getSize() < 4)
        return false;

    CID3v2_3Create tag;
    ExportID3v2Tag (m_metadata, tag);
    // With nothing to write, the encoder's file stays as it is and counts as a success.
    if (tag.GetBufFilledSize() == 0)
        return true;

    // The encoder's own leading tag gives way to ours, which carries every text and the cover.
    const auto* bytes = static_cast<const unsigned char*> (encoded.getData());
    size_t audioStart = 0;
    if (encoded.getSize() >= 10 && std::memcmp (bytes, "ID3", 3) == 0)
    {
        // The tag size is stored with 7 bits per byte and leaves out the 10-byte header and the
        // optional footer. Size bytes 0, 0, 2, 1 mean 2 x 128 + 1 = 257, so audio starts at 267,
        // or at 277 with a footer. A result past the end of the file is ignored and everything is
        // kept.
        audioStart = 10 + CID3v2Read::DecodeSize4x7bit (bytes + 6) + ((bytes[5] & 0x10) != 0 ? 10 : 0);
        if (audioStart > encoded.getSize())
            audioStart = 0;
    }
    // The new file is built beside the target, so an early return on a write error leaves the
    // encoded file untouched.
    juce::TemporaryFile temporary (target);
    {
        juce::FileOutputStream out (temporary.getFile());
        if (! out.openedOk() || ! out.write (tag.GetBufferPtr(), tag.GetBufFilledSize())
            || ! out.write (bytes + audioStart, encoded.getSize() - audioStart))
            return false;
        // Buffered bytes must reach the disk before the status tells anything; the scope then
        // closes the stream ahead of the replacement.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}
