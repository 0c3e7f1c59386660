#pragma once

// The 54-byte AIFF header (FORM, COMM, SSND), shared by the AIFF readers and writer.
class CAiffFormat
{
public:
    static constexpr const char* m_sAiffID = "AIFF";

    CAiffFormat() { Initialize(); }
    virtual ~CAiffFormat() = default;

    void Initialize();
    // Any integer rate is stored as the 80-bit extended number; 0 gives ten zero bytes.
    unsigned int SetSampleRate (unsigned int rate);
    unsigned int GetSampleRate() const;
    unsigned short GetBlockAlign() const { return (unsigned short) (m_nBitsPerSample / 8u * m_nChannels); }

    static void EncodeExtended (unsigned int rate, unsigned char* bytes);
    static unsigned int DecodeExtended (const unsigned char* bytes);

protected:
    char m_acFormID[4];
    unsigned int m_nFormSize;
    char m_acFormType[4];
    char m_acCommID[4];
    unsigned int m_nCommSize;
    unsigned short m_nChannels;
    unsigned int m_nSampleFrames;
    unsigned short m_nBitsPerSample;
    unsigned char m_aSampleRate[10];
    char m_acSsndID[4];
    unsigned int m_nSsndSize;
    unsigned int m_nSsndOffset;
    unsigned int m_nSsndBlockSize;
};
