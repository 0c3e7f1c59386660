#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class CAudioFileReadBase;
class CAudioPlayerInput;
class CID3v2Read;
class MetadataTag;

// What the library import asks of an audio file: kind, rate, length and metadata by key.
class CRFAudioFile
{
public:
    explicit CRFAudioFile (const juce::String& path) : m_sPath (path) {}
    virtual ~CRFAudioFile() = default;

    virtual bool IsValid() const = 0;
    virtual bool Save (const juce::String&) { return false; }
    virtual juce::String GetKindAsString() const = 0;
    virtual juce::String GetMetaDataAsString (int) const { return {}; }
    virtual juce::String GetMetaDataAsString (const juce::String& key) const = 0;
    virtual double GetSampleRate() const = 0;
    virtual juce::int64 GetTotalSampleFrames() const = 0;
    virtual MetadataTag* GetMetadataTagPtr() const { return nullptr; }

    double GetTotalTimeAsSecond() const;

    // "MP3", "AAC", "WAVE", "AIFF", "WMA" or empty.
    static juce::String GetFileKind (const juce::String& path);

protected:
    juce::String m_sPath;
};

// MP3, WAVE and AIFF files: an audio reader and, when the file has one, its ID3v2 tag.
class CRFReaderAudioFile : public CRFAudioFile
{
public:
    CRFReaderAudioFile (const juce::String& path, const juce::String& kind);
    ~CRFReaderAudioFile() override;

    bool IsValid() const override { return m_pReader != nullptr; }
    juce::String GetKindAsString() const override { return m_sKind; }
    using CRFAudioFile::GetMetaDataAsString;
    juce::String GetMetaDataAsString (const juce::String& key) const override;
    double GetSampleRate() const override;
    juce::int64 GetTotalSampleFrames() const override;
    MetadataTag* GetMetadataTagPtr() const override;

protected:
    std::unique_ptr<CAudioFileReadBase> m_pReader;
    std::unique_ptr<CID3v2Read> m_pID3;
    juce::String m_sKind;
};

class CRFMP3File : public CRFReaderAudioFile
{
public:
    explicit CRFMP3File (const juce::String& path);
};

class CRFWaveFile : public CRFReaderAudioFile
{
public:
    explicit CRFWaveFile (const juce::String& path);
};

class CRFAIFFFile : public CRFReaderAudioFile
{
public:
    explicit CRFAIFFFile (const juce::String& path);
};

// A new information object for the file, or null (unknown kind, "WMA", unreadable).
CRFAudioFile* RFCreateAudioFile (const juce::String& path);
// A newly opened reader for playback, trying the platform decoder first; null when none opens.
CAudioPlayerInput* RFCreateAudioPlayerInput (const wchar_t* path);
