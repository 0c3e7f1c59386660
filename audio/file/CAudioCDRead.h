#pragma once

#include "audio/file/CAudioFileReadBase.h"
#include "audio/file/CCdTextInfoRead.h"

#include <memory>

class CCdDrive;

// A whole audio CD as one input, from the first to the last audio track, with every
// track start as a marker and the disc's CD text as metadata. The path names a drive's
// device node or a disc image (".cue" or ".toc").
class CAudioCDRead : public CPcmFileReadBase
{
public:
    static constexpr const char* m_sAudioCdID = "CD";
    // Between an enhanced CD's audio and data sessions: 11400 sectors.
    static constexpr long long kSessionGapFrames = 6703200;

    explicit CAudioCDRead (bool wantCdText = true);
    ~CAudioCDRead() override;

    // 0 opened, 1 no such disc, 2 unreadable or no audio.
    int OpenFile (const wchar_t* path) override;
    int CloseFile() override;
    const char* GetFormatUniqueID() const override { return m_sAudioCdID; }
    void ExtractData (long long fromFrame, long long toFrame) override;
    long long GetAbsStartSample() const override { return m_llRangeStart - m_llDiscStart; }
    int OpenPostProc() override { return 0; }
    unsigned long long ReadData (int) override { return 0; }

    unsigned int GetMediaUniqueID() const override { return m_nDiscID; }
    unsigned int GetSampleRate() const override { return 44100; }
    unsigned short GetBitsPerSample() const override { return 16; }
    unsigned short GetNumChannels() const override { return 2; }
    using CPcmFileReadBase::ReadAudioData;
    unsigned int ReadAudioData (int** channels, unsigned int numFrames, unsigned int offset) override;
    bool AudioDataReadErrorOccured() override { return m_bReadError; }
    long long GetNumSamples() const override { return m_llRangeEnd - m_llRangeStart; }
    long long GetCurSamplePosition() const override { return m_llPosition + m_nConsumed; }
    long long SetCurSamplePosition (long long frame) override;
    const MarkerList& GetMarkers() const override { return m_aMarkers; }
    virtual void SetupMetaDataFromAlbum();
    virtual void SetupPlayerMarkersFromAlbum();

private:
    void ResetBuffer();

    long long m_llDiscStart = 0;
    long long m_llDiscEnd = 0;
    long long m_llRangeStart = 0;
    long long m_llRangeEnd = 0;
    int m_anBuffer[2][588] = {};
    int* m_apBuffer[2] = { m_anBuffer[0], m_anBuffer[1] };
    short m_anSector[588 * 2] = {};
    unsigned int m_nFilled = 0;
    unsigned int m_nConsumed = 0;
    long long m_llPosition = 0;
    CCdTextInfoRead m_cdText;
    bool m_bWantCdText;
    bool m_bCdTextOpen = false;
    unsigned int m_nDiscID = 0;
    MarkerList m_aMarkers;
    std::unique_ptr<CCdDrive> m_pDrive;
    int m_nFirstAudioTrack = 0;
    int m_nLastAudioTrack = 0;
    bool m_bReadError = false;
};
