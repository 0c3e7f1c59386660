/*
 * A cached pair of values sits between the preferences and the recording. Start makes sure the
 * format key exists, reads the values and begins listening; each relevant change is read again and
 * passed to the recording, and Save writes the cache back. The lock guards the cached values and
 * the recording pointer, since changes may arrive on another thread.
 */
#include "app/CRFRecordingSettings.h"

#include "app/CRFUtilities.h"
#include "app/Preferences.h"

namespace
{
const char* const kSection = "Recording3";
const char* const kParameter = "Settings";
} // namespace

CRFRecordingSettings::~CRFRecordingSettings()
{
    Stop();
}

void CRFRecordingSettings::Start()
{
    auto* preferences = Preferences::GetInstance();
    if (preferences == nullptr || m_bListening)
        return;
    // A stored "Format" wins, then "DefaultFormatMac", then 0. With no "Format" and a default of
    // 2, "Format" is written as 2.
    const int defaultFormat = preferences->GetIntAttribute (kSection, kParameter, "DefaultFormatMac", 0);
    preferences->SetAttribute (kSection, kParameter, "Format",
                               preferences->GetIntAttribute (kSection, kParameter, "Format", defaultFormat));
    Read();
    // Registered after the write above, so that Start's own change is not reported back to this
    // object.
    preferences->AddListener (this);
    m_bListening = true;
}

void CRFRecordingSettings::Stop()
{
    if (! m_bListening)
        return;
    if (auto* preferences = Preferences::GetInstance())
        preferences->RemoveListener (this);
    m_bListening = false;
}

void CRFRecordingSettings::SetRecording (CRFAudioPlayerRecording* recording)
{
    const juce::ScopedLock hold (m_lock);
    // Kept as a plain pointer that later changes are sent through, so the caller must pass null
    // before the recording is destroyed.
    m_pRecording = recording;
    if (m_pRecording != nullptr)
    {
        m_pRecording->SetSettings (m_settings);
        // Takes go where the library, the preview's Folder and Export look for them.
        m_pRecording->SetRecordingsFolder (juce::File (CRFUtilities::GetMyRecordingsFolderPath (false)));
    }
}

CRFAudioPlayerRecording::Settings CRFRecordingSettings::Get() const
{
    const juce::ScopedLock hold (m_lock);
    return m_settings;
}

void CRFRecordingSettings::Save()
{
    auto* preferences = Preferences::GetInstance();
    if (preferences == nullptr)
        return;
    // A copy is taken and the lock released before writing. Writing the first value can call back
    // into Read, which replaces the cached bit rate with the stored one; the copy keeps the value
    // meant to be saved. Holding the lock here would also take it before the store's lock, the
    // reverse of the order in attributeChanged, and could deadlock.
    const auto settings = Get();
    preferences->SetAttribute (kSection, kParameter, "Format", settings.format);
    preferences->SetAttribute (kSection, kParameter, "BitRate", settings.bitRateIndex);
}

void CRFRecordingSettings::attributeChanged (const juce::String& section, const juce::String& parameter,
                                             const juce::String& attribute)
{
    if (section.equalsIgnoreCase (kSection) && parameter.equalsIgnoreCase (kParameter)
        && (attribute.equalsIgnoreCase ("Format") || attribute.equalsIgnoreCase ("BitRate")))
        Read();
}

void CRFRecordingSettings::Read()
{
    auto* preferences = Preferences::GetInstance();
    if (preferences == nullptr)
        return;
    // The preferences are read into a local first, so the lock is held only for the exchange and
    // the hand-over.
    CRFAudioPlayerRecording::Settings settings;
    settings.format = preferences->GetIntAttribute (kSection, kParameter, "Format", 0);
    settings.bitRateIndex = preferences->GetIntAttribute (kSection, kParameter, "BitRate", 0);

    const juce::ScopedLock hold (m_lock);
    m_settings = settings;
    if (m_pRecording != nullptr)
        m_pRecording->SetSettings (m_settings);
}
