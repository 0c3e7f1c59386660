/*
 * Holds the WAV header fields and derives frame size, byte rate and frame count from them. Going
 * through the setters keeps the derived fields right; a direct change to a field does not update
 * them.
 */
#pragma once

// The canonical 44-byte WAV header, shared by the WAV readers and the WAV writer.
class CWavFormat
{
public:
    // One 24-byte point of a "cue " chunk.
    struct CuePointData
    {
        unsigned int name = 0;
        unsigned int position = 0;
        char chunkID[4] = {};
        unsigned int chunkStart = 0;
        unsigned int blockStart = 0;
        unsigned int sampleOffset = 0;
    };

    static constexpr const char* m_sWavID = "WAV";
    static constexpr const char* m_sBwfID = "BWF";
    static constexpr unsigned short kFormatPcm = 1;
    static constexpr unsigned short kFormatFloat = 3;
    static constexpr unsigned short kFormatExtensible = 0xFFFE;

    CWavFormat() { Initialize(); }
    virtual ~CWavFormat() = default;

    void Initialize();
    void SetSampleRate (unsigned int rate);
    void SetBitsPerSample (unsigned short bits);
    void SetNumChannels (unsigned short channels);
    // A zero block size gives 0 instead of a division by zero. An incomplete last frame is
    // dropped: 10 bytes in blocks of 4 are 2 frames.
    long long GetNumSamples() const { return m_nBlockAlign == 0 ? 0 : (long long) m_nDataSize / m_nBlockAlign; }
    // 24-bit stereo at 44100 Hz gives 3 * 44100 * 2 = 264600.
    unsigned int CalcAvgBytesPerSec() const { return m_nBitsPerSample / 8u * m_nSampleRate * m_nChannels; }
    unsigned short CalcBlockAlign() const { return (unsigned short) (m_nBitsPerSample / 8u * m_nChannels); }

protected:
    // These fields have no initialisers of their own, so a new one must also be set in Initialize.
    char m_acRiffID[4];
    unsigned int m_nRiffSize;
    char m_acFormType[4];
    char m_acFmtID[4];
    unsigned int m_nFmtSize;
    unsigned short m_nFormatTag;
    unsigned short m_nChannels;
    unsigned int m_nSampleRate;
    unsigned int m_nAvgBytesPerSec;
    unsigned short m_nBlockAlign;
    unsigned short m_nBitsPerSample;
    char m_acDataID[4];
    unsigned int m_nDataSize;
};
