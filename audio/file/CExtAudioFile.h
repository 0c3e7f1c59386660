#pragma once

#include "audio/file/CAbstractFile.h"

#include <memory>
#include <string>
#include <vector>

// A compressed audio file decoded by FFmpeg to non-interleaved 32-bit integer PCM at its
// own rate. The byte-level calls of CAbstractFile do nothing: all audio goes through the
// frame calls. Positions count from the first sample the decoder delivers after the
// encoder delay; the length honours the encoder's padding where the container records it.
class CExtAudioFile : public CAbstractFile
{
public:
    enum FormatID : unsigned int
    {
        kFormatUnknown = 0,
        kFormatMPEGLayer3 = 0x2E6D7033, // '.mp3'
        kFormatMPEG4AAC = 0x61616320,   // 'aac '
        kFormatAppleLossless = 0x616C6163 // 'alac'
    };

    struct DataFormat
    {
        double sampleRate = 0.0;
        unsigned int formatID = kFormatUnknown;
        unsigned int formatFlags = 0;
        unsigned int bytesPerPacket = 0;
        unsigned int framesPerPacket = 0;
        unsigned int bytesPerFrame = 0;
        unsigned int channelsPerFrame = 0;
        unsigned int bitsPerChannel = 0;
    };

    class Factory : public CAbstractFile::Factory
    {
    public:
        Factory (bool flag, const wchar_t* path) : m_bFlag (flag), m_sPath (path ? path : L"") {}
        CAbstractFile* create() override;

    private:
        bool m_bFlag;
        std::wstring m_sPath;
    };

    explicit CExtAudioFile (bool forWrite = false);
    ~CExtAudioFile() override;

    int Open (const wchar_t* path);
    bool IsFileOpen() const override;
    int Close() override;

    long long GetFileSize() const override { return 0; }
    unsigned int Read (void*, unsigned int) override { return 0; }
    unsigned int Write (const void*, unsigned int) override { return 0; }
    long long Seek (long long, int) override { return 0; }
    long long Tell() const override { return 0; }
    long long MoveToEnd() override { return 0; }
    long long Jump (long long) override { return 0; }
    bool GetFileTimeStamp (char*, char*) const override { return false; }
    unsigned long long ReadDataLittleEndian (int) override { return 0; }
    unsigned long long ReadDataBigEndian (int) override { return 0; }
    unsigned int WriteDataLittleEndian (long long, int) override { return 0; }
    unsigned int WriteDataBigEndian (long long, int) override { return 0; }

    bool GetDataFormat (DataFormat& format) const;
    bool GetLengthFrames (long long& frames) const;
    bool GetBitRate (unsigned int& bitsPerSecond) const;
    bool GetAudioDataByteCount (long long& bytes) const;
    // The container's text tags; false when there are none.
    bool GetInfoValue (const char* key, std::string& value) const;
    bool HasInfoDictionary() const;
    bool GetAlbumArtwork (std::vector<unsigned char>& bytes) const;

    // Prepares decoding to the client format; false when it cannot.
    bool SetClientFormat();
    long long FrameTell() const { return m_llPosition; }
    bool FrameSeek (long long frame);
    // Decodes up to numFrames frames into each channel from element offset; -1 on failure.
    long long ReadFrames (int** channels, unsigned int numFrames, unsigned int offset);

private:
    struct State;
    bool Receive();
    bool DiscardTo (long long frame);

    std::unique_ptr<State> m_pState;
    long long m_llPosition = 0;
};
