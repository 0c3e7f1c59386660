/*
 * Overrides the version-dependent steps of the base reader and serves in turn as the base of the
 * 2.4 reader.
 */
#pragma once

#include "audio/file/CID3v2Read.h"

// ID3v2.3 reader: four-character frame identifiers, plain 32-bit frame sizes and frame flags.
class CID3v2_3Read : public CID3v2Read
{
public:
    unsigned int ReadRecYear (wchar_t* dst, unsigned int capacity) override;

    virtual unsigned int ReadPublisher (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadISRC (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadAudioFileOfficialWebsite (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadArtistOfficialWebsite (wchar_t* dst, unsigned int capacity);
    virtual unsigned int ReadPublisherOfficialWebsite (wchar_t* dst, unsigned int capacity);

protected:
    const char* FrameID (FrameKind kind) const override;
    int FrameIDLength() const override { return 4; }
    bool ReadFrameHeader (FrameHeader& header) override;
    bool IsTagUnreadable() const override { return (m_nFlags & 0x80) != 0; }
    bool SkipExtendedHeader() override;
    // The one part of the frame header that 2.4 stores differently. ReadFrameHeader calls it for
    // the four size bytes, so overriding it is enough to reuse the rest of the header code.
    virtual unsigned int ReadFrameSize (const unsigned char* bytes) const;

    unsigned int ReadURLLinkFrame (wchar_t* dst, unsigned int capacity, const char* id);
};
