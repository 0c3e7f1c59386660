#pragma once

#include "audio/file/CAudioFileReadBase.h"
#include "library/cd/CRFCDPlatform.h"

#include <memory>

// The audio of one CD for the CD import: the span from the first to the last audio track, which
// a caller narrows to one track and reads from position 0, one CD frame (588 samples) at a time
// from the disc into a fixed buffer. Positions count samples per channel at 44100 Hz.
//
// Threads: one thread at a time (the import pane's message thread, or its ripping thread while
// that runs).
class CRFAudioCDRead : public CPcmFileReadBase
{
public:
    static constexpr const char* m_sAudioCdID = "CDDA";
    static constexpr int kFrameSamples = CRFCDPlatform::kFrameSamples;
    // An enhanced CD's data session begins 11400 frames after its audio.
    static constexpr long long kSessionGapSamples = 6703200;

    CRFAudioCDRead();
    ~CRFAudioCDRead() override;

    static juce::StringArray GetAvailableCDNames();

    // 0 opened, 1 not.
    int OpenFile (const wchar_t* prefix) override;
    virtual int OpenFile (int index);
    int CloseFile() override;
    const char* GetFormatUniqueID() const override { return m_sAudioCdID; }
    void ExtractData (long long start, long long end) override;
    long long GetAbsStartSample() const override { return m_llRegionStart; }
    long long GetStartOffsetSamples() const { return m_llRegionStart; }
    int OpenPostProc() override { return 0; }
    unsigned long long ReadData (int) override { return 0; }

    unsigned int GetSampleRate() const override { return 44100; }
    unsigned short GetBitsPerSample() const override { return 16; }
    unsigned short GetNumChannels() const override { return 2; }
    unsigned int ReadAudioData (float** channels, unsigned int count, unsigned int offset) override;
    unsigned int ReadAudioData (int** channels, unsigned int count, unsigned int offset) override;
    using CPcmFileReadBase::ReadAudioData;
    long long GetNumSamples() const override { return m_llRegionEnd - m_llRegionStart; }
    long long GetCurSamplePosition() const override { return m_llFrameStart + m_nFrameReadPos; }
    long long SetCurSamplePosition (long long position) override;
    const MarkerList& GetMarkers() const override { return m_vMarkers; }

    // Whether a disc read failed since the region was last set; the samples of a failed read are
    // silence.
    bool AudioDataReadErrorOccured() override { return m_bReadError; }

    bool IsOpen() const noexcept { return m_pCDReader != nullptr; }
    int GetNumTracks() const;
    bool SelectTrack (int track);
    void EjectDisk() {}
    void SetupPlayerMarkers();
    int GetDriveIndex() const noexcept { return m_nDriveIndex; }
    long long GetDiscStart() const noexcept { return m_llDiscStart; }
    long long GetDiscEnd() const noexcept { return m_llDiscEnd; }

    // Disc reads so far, for tests of the frame buffering.
    int GetNumPlatformReads() const noexcept { return m_nPlatformReads; }

private:
    bool Adopt (std::unique_ptr<CRFCDPlatform::Disc> disc);
    void ResetFrame();

    std::unique_ptr<CRFCDPlatform::Disc> m_pCDReader;
    int m_nFirstAudioTrack = 0;
    int m_nLastAudioTrack = 0;
    int m_nDriveIndex = -1;
    long long m_llDiscStart = 0;
    long long m_llDiscEnd = 0;
    long long m_llRegionStart = 0;
    long long m_llRegionEnd = 0;
    int m_aiFrameBuffer[2][kFrameSamples] = {};
    int* m_apFrameBuffer[2] = { m_aiFrameBuffer[0], m_aiFrameBuffer[1] };
    unsigned int m_nFrameFill = 0;
    unsigned int m_nFrameReadPos = 0;
    long long m_llFrameStart = 0;
    MarkerList m_vMarkers;
    bool m_bReadError = false;
    int m_nPlatformReads = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFAudioCDRead)
};
