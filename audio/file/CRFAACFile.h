/*
 * Does all its file reading in the constructor, so the getters answer from memory and do not
 * notice later changes to the file.
 */
#pragma once

#include "audio/file/CRFAudioFile.h"

// Information of an MPEG-4 audio file, read from its atoms (big-endian throughout).
class CRFAACFile : public CRFAudioFile
{
public:
    explicit CRFAACFile (const juce::String& path);
    ~CRFAACFile() override;

    bool IsValid() const override { return m_bValid; }
    juce::String GetKindAsString() const override { return "AAC"; }
    using CRFAudioFile::GetMetaDataAsString;
    juce::String GetMetaDataAsString (const juce::String& key) const override;
    double GetSampleRate() const override { return m_nSampleRate; }
    juce::int64 GetTotalSampleFrames() const override;

    // The 149 genre texts of the "gnre" item: the ID3v1 list and "Unknown" at 148.
    static juce::String GetGenreName (int index);

private:
    // Returns the atom's offset or -1 and moves the shared stream; size is meaningful only when an
    // atom was found.
    juce::int64 DrillToAtom (const juce::String& path, juce::int64& size);
    void Parse();
    void ReadItems (juce::int64 listSize);

    bool m_bValid = false;
    // Open only during construction; the three private methods above need it and share its
    // position.
    std::unique_ptr<juce::FileInputStream> m_pStream;
    juce::int64 m_llFileSize = 0;
    // m_sGenre comes from the numeric genre item, m_sFreeGenre from the free text one.
    juce::String m_sName, m_sArtist, m_sAlbumArtist, m_sAlbum, m_sGenre, m_sComment, m_sComposer, m_sGrouping, m_sFreeGenre;
    int m_nBitRate = 0;
    int m_nSampleRate = 0;
    juce::int64 m_llDurationMs = 0;
    // Length in units of 1 / m_nTimeScale seconds; 0 means unknown.
    juce::int64 m_llDurationCount = 0;
    juce::uint32 m_nTimeScale = 0;
    int m_nYear = 0, m_nTrackNumber = 0, m_nTotalTracks = 0, m_nDiscNumber = 0, m_nTotalDiscs = 0, m_nBPM = 0;
    bool m_bCompilation = false;
};
