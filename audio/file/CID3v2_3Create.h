/*
 * Offers one setter per tag field, each a thin call that pairs the value with its frame identifier
 * and passes it to a Create function for that kind of frame. The buffer is complete after any
 * setter returns, so a caller may stop at any point and take GetBufferPtr with GetBufFilledSize.
 * Setters append and do not look for an earlier frame, so calling one twice leaves two frames in
 * the tag. The private base keeps raw seeking and writing away from callers, who could otherwise
 * break the sizes.
 */
#pragma once

#include "audio/file/CBinaryFileWriteBuffer.h"

// Assembles an ID3v2.3 tag in memory frame by frame; the header's size is right after
// every frame. No padding, extended header, unsynchronisation or compression.
class CID3v2_3Create : private CBinaryFileWriteBuffer
{
public:
    // The header has to be in place before the first frame, because EndFrame patches the size at a
    // fixed offset in it.
    CID3v2_3Create() { Clear(); }

    // Makes big-endian the default for numbers written here, as ID3v2 stores its sizes; UTF-16
    // text calls the little-endian function by name.
    unsigned int WriteData (long long value, int numBytes) override { return WriteDataBigEndian (value, numBytes); }
    void Clear() override;

    // 0 while the tag holds nothing but its header.
    unsigned int GetBufFilledSize() const;
    using CBinaryFileWriteBuffer::GetBufferPtr;

    // Null or empty text adds no frame and returns 0, so callers can pass optional values
    // unchecked.
    unsigned int SetAlbum (const wchar_t* text) { return CreateStandardTextFrame (text, "TALB"); }
    unsigned int SetTitle (const wchar_t* text) { return CreateStandardTextFrame (text, "TIT2"); }
    unsigned int SetArtist (const wchar_t* text) { return CreateStandardTextFrame (text, "TPE1"); }
    unsigned int SetAlbumArtist (const wchar_t* text) { return CreateStandardTextFrame (text, "TPE2"); }
    unsigned int SetGenre (const wchar_t* text) { return CreateStandardTextFrame (text, "TCON"); }
    unsigned int SetEncodingDevice (const wchar_t* text) { return CreateStandardTextFrame (text, "TSSE"); }
    unsigned int SetTrackNumber (const wchar_t* text) { return CreateStandardTextFrame (text, "TRCK"); }
    unsigned int SetDiscNumber (const wchar_t* text) { return CreateStandardTextFrame (text, "TPOS"); }
    unsigned int SetPublisher (const wchar_t* text) { return CreateStandardTextFrame (text, "TPUB"); }
    unsigned int SetISRC (const wchar_t* text) { return CreateStandardTextFrame (text, "TSRC"); }
    unsigned int SetSortAlbum (const wchar_t* text) { return CreateStandardTextFrame (text, "TSOA"); }
    unsigned int SetSortAlbumArtist (const wchar_t* text) { return CreateStandardTextFrame (text, "TSO2"); }
    unsigned int SetSortTitle (const wchar_t* text) { return CreateStandardTextFrame (text, "TSOT"); }
    unsigned int SetSortArtist (const wchar_t* text) { return CreateStandardTextFrame (text, "TSOP"); }
    // The four loudness values share the identifier "TXXX" and are told apart only by their
    // description, so a reader must look for exactly these strings. The last argument becomes the
    // first flag byte of the frame.
    unsigned int SetTrackReplayGain (const wchar_t* text) { return CreateTextFrameWithDescription (text, "TXXX", L"REPLAYGAIN_TRACK_GAIN", 0x40); }
    unsigned int SetAlbumReplayGain (const wchar_t* text) { return CreateTextFrameWithDescription (text, "TXXX", L"REPLAYGAIN_ALBUM_GAIN", 0x40); }
    unsigned int SetPeakTrackAmplitude (const wchar_t* text) { return CreateTextFrameWithDescription (text, "TXXX", L"REPLAYGAIN_TRACK_PEAK", 0x40); }
    unsigned int SetPeakAlbumAmplitude (const wchar_t* text) { return CreateTextFrameWithDescription (text, "TXXX", L"REPLAYGAIN_ALBUM_PEAK", 0x40); }
    unsigned int SetPublisherOfficialWebsite (const wchar_t* text) { return CreateURLLinkFrame (text, "WPUB"); }
    unsigned int SetRecDateFormatted (const wchar_t* date);
    unsigned int SetRecTimeFormatted (const wchar_t* time);
    unsigned int SetImageFrontCover (const unsigned char* bytes, unsigned int size)
    {
        return CreateAttachedPictureFrame (bytes, size, 0);
    }

    unsigned int CreateStandardTextFrame (const wchar_t* text, const char* id);
    unsigned int CreateTextFrameWithDescription (const wchar_t* value, const char* id, const wchar_t* description,
                                                 unsigned char statusFlags);
    unsigned int CreateURLLinkFrame (const wchar_t* text, const char* id);
    unsigned int CreateAttachedPictureFrame (const unsigned char* bytes, unsigned int size, int pictureType);

private:
    unsigned int BeginFrame (const char* id, unsigned char statusFlags, unsigned int& sizePos);
    // Must be given the two positions of the matching BeginFrame. Skipping it would leave the
    // frame size at zero and the tag size without this frame.
    unsigned int EndFrame (unsigned int sizePos, unsigned int dataStart);
    void WriteText (const wchar_t* text, bool utf16, bool withMark);
};
