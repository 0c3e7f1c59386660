/*
 * Joins a PCM file reader and the WAV header record of CWavFormat in one object, so the format
 * getters hand out header fields directly. The read and decode overrides plug into the PCM base
 * class, while the chunk methods declared here serve markers, info texts and the attached picture.
 * A fresh object already holds the default header and zeros elsewhere, so the getters answer
 * before any file is open.
 */
#pragma once

#include "audio/file/CAudioFileReadBase.h"
#include "audio/file/CWavFormat.h"

#include <vector>

// RIFF/WAVE reader: 16/24/32-bit integer and 32-bit float PCM (extensible header too),
// cue points as markers, LIST/INFO texts and an "id3 " chunk as metadata.
class CWavFileRead : public CPcmFileReadBase, public CWavFormat
{
public:
    CWavFileRead() = default;
    ~CWavFileRead() override;

    int CloseFile() override;
    const char* GetFormatUniqueID() const override { return m_sWavID; }
    void ExtractData (long long fromFrame, long long toFrame) override;
    long long GetAbsStartSample() const override;
    // The flag gates the size, so a size left in m_nPictureSize is not reported while no picture
    // is present.
    unsigned int GetAttachedPictureSize() const override { return m_bHasPicture ? m_nPictureSize : 0; }
    unsigned int ReadAttachedPicture (unsigned char* buffer, unsigned int size) override;
    int OpenPostProc() override;
    // RIFF stores its numbers with the low byte first. The chunk search in IAbstractFilePeer takes
    // its sizes from ReadData, and a size of 0 ends that search.
    unsigned long long ReadData (int numBytes) override { return m_pFile ? m_pFile->ReadDataLittleEndian (numBytes) : 0; }

    unsigned int GetSampleRate() const override { return m_nSampleRate; }
    unsigned short GetBitsPerSample() const override { return m_nBitsPerSample; }
    unsigned short GetNumChannels() const override { return m_nChannels; }
    // Compares the stored tag, so an extensible header (0xFFFE) counts as float only once
    // m_nFormatTag holds kFormatFloat instead.
    bool IsFloatingPoint() const override { return m_nFormatTag == kFormatFloat; }
    using CPcmFileReadBase::ReadAudioData;
    // The using declaration above keeps the base class overloads callable; declaring these two
    // alone would hide them.
    unsigned int ReadAudioData (int** channels, unsigned int numFrames, unsigned int offset) override;
    unsigned int ReadAudioData (float** channels, unsigned int numFrames, unsigned int offset) override;
    bool AudioDataReadErrorOccured() override { return m_bReadError; }
    // Hides the non-virtual GetNumSamples of CWavFormat, which would otherwise make the name
    // ambiguous between the two bases.
    long long GetNumSamples() const override;
    long long GetCurSamplePosition() const override;
    long long SetCurSamplePosition (long long frame) override;
    virtual long long GetID3v2DataStartPosition() const { return m_llID3Start; }
    // The reference points into this reader, so copy the list if it must outlive the object.
    const MarkerList& GetMarkers() const override { return m_aMarkers; }
    virtual void SetupMetaData();
    virtual bool ReadFormatChunk();

protected:
    void DecodePcmData (const unsigned char* bytes, int** channels, unsigned int numFrames, unsigned int offset) override;
    void DecodePcmDataToFloat (const unsigned char* bytes, float** channels, unsigned int numFrames, unsigned int offset) override;
    void ResetBuffer();
    void ReadListInfoChunk();
    void ReadListInfoID3v2Chunk();
    void ReadListInfoChunkData (const char* id, MetadataTag::MetadataText field, bool onlyWhenEmpty);
    bool ReadCuePointData (unsigned int index, CuePointData& point);
    void SetupPlayerMarkers();
    void ReadInfoTexts (bool onlyWhenEmpty);
    void ResetState();
    // Locates the LIST/INFO, "cue " and "id3 " chunks, then reads metadata and markers.
    void ReadMetadataAndMarkers();

    long long m_llDataStart = 0;
    long long m_llFirstChunkPos = 0;
    long long m_llID3Start = 0;
    long long m_llID3End = 0;
    unsigned int m_nPictureSize = 0;
    bool m_bHasPicture = false;
    std::vector<unsigned char> m_aBuffer;
    unsigned int m_nFilled = 0;
    unsigned int m_nConsumed = 0;
    long long m_llDataEnd = 0;
    long long m_llRangeStart = 0;
    long long m_llRangeEnd = 0;
    long long m_llInfoStart = 0;
    long long m_llInfoEnd = 0;
    long long m_llCueStart = 0;
    long long m_llCueEnd = 0;
    bool m_bReadError = false;
    MarkerList m_aMarkers;
};
