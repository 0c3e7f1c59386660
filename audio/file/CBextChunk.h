#pragma once

// The EBU broadcast extension chunk ("bext") with its coding history cut to 256 bytes.
class CBextChunk
{
public:
    CBextChunk() { Initialize(); }
    virtual ~CBextChunk() = default;

    void Initialize();
    // Reads the chunk body from 858 bytes laid out as stored.
    void SetBody (const unsigned char* body);

    unsigned int GetDescription (char* dst, unsigned int capacity) const;
    unsigned int GetOriginator (char* dst, unsigned int capacity) const;
    unsigned int GetOriginationDate (char* dst, unsigned int capacity) const;
    unsigned int GetOriginationTime (char* dst, unsigned int capacity) const;
    unsigned int GetCodingHistory (char* dst, unsigned int capacity) const;
    CBextChunk* GetBextChunkPtr() { return this; }

    static constexpr unsigned int kBodySize = 858;

    char m_acID[4];
    unsigned int m_nSize;
    char m_acDescription[256];
    char m_acOriginator[32];
    char m_acOriginatorReference[32];
    char m_acOriginationDate[10];
    char m_acOriginationTime[8];
    unsigned int m_nTimeReferenceLow;
    unsigned int m_nTimeReferenceHigh;
    unsigned short m_nVersion;
    unsigned char m_aUMID[64];
    unsigned char m_aReserved[190];
    char m_acCodingHistory[256];
};
