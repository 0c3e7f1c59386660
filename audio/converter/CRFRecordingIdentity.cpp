/*
 * Keeps one process-wide set of identity texts behind a mutex and writes them into metadata
 * records. The set starts from the application version and the operating system name, and Set
 * replaces it as a whole. Stamp works on a copy obtained through Get, so the lock is not held
 * while the record is being written.
 */
#include "audio/converter/CRFRecordingIdentity.h"

#include "audio/file/MetadataTag.h"
#include "base/RFVersion.h"

#include <mutex>

namespace
{
CRFRecordingIdentity::Texts Defaults()
{
    const juce::String version (kRFApplicationVersion);
    return { "Pexa Riffolo ver." + version + " (" + juce::SystemStats::getOperatingSystemName() + ")",
             "Riffolo " + version + " Recording",
             {} };
}

std::mutex g_lock;
// Filled during static initialisation, so static initialisers in other source files cannot count
// on it being ready.
CRFRecordingIdentity::Texts g_texts = Defaults();

std::wstring Wide (const juce::String& text)
{
    return text.toWideCharPointer();
}
} // namespace

void CRFRecordingIdentity::Set (const Texts& texts)
{
    const std::lock_guard<std::mutex> hold (g_lock);
    g_texts = texts;
}

CRFRecordingIdentity::Texts CRFRecordingIdentity::Get()
{
    const std::lock_guard<std::mutex> hold (g_lock);
    return g_texts;
}

void CRFRecordingIdentity::Stamp (MetadataTag& record, const juce::Time& now)
{
    // One copy serves all three texts, so a Set on another thread cannot mix old and new values
    // within one record.
    const Texts texts = Get();
    record.SetMetadataTextW (MetadataTag::EncodingDevice, Wide (texts.encodingDevice), true);
    // The song's own artist and album stay; a song without them gets the user and the application.
    if (record.GetMetadataText (MetadataTag::Artist).empty())
        record.SetMetadataTextW (MetadataTag::Artist, Wide (texts.artist), true);
    if (record.GetMetadataText (MetadataTag::Album).empty())
        record.SetMetadataTextW (MetadataTag::Album, Wide (texts.album), true);
    record.SetMetadataTextW (MetadataTag::RecDate, Wide (now.formatted ("%Y-%m-%d")), true);
    record.SetMetadataTextW (MetadataTag::RecTime, Wide (now.formatted ("%H:%M:%S")), true);
}
