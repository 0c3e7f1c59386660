/*
 * Chooses readers by file extension and returns the first one that opens the path. Each audio or
 * image factory builds an ordered list of makers, then firstThatOpens creates and tries them one
 * at a time. The order therefore decides which class wins when several could read the same file.
 * The ID3v2 factory works differently: it opens the tag once to learn its version, then picks the
 * class.
 */
#include "audio/file/CorvalleFileUtil.h"

#include "audio/file/CAExtAudioFileRead.h"
#include "audio/file/CAiffFileRead.h"
#include "audio/file/CAudioCDRead.h"
#include "audio/file/CBwfFileRead.h"
#include "audio/file/CID3v2_4Read.h"
#include "audio/file/CImageFileReadBase.h"
#include "audio/file/CWavFileRead.h"
#include "base/CFileUtil.h"
#include "base/CTextUtil.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Lower case lets "Take.WAV" match the lower-case names in the lists below.
std::wstring lowerExtension (const wchar_t* path)
{
    wchar_t ext[CFileUtil::kMaxNameLength] = {};
    CFileUtil::FilePathToExtension (path, ext);
    wchar_t lower[CFileUtil::kMaxNameLength] = {};
    CTextUtil::ToLower (ext, lower);
    return lower;
}

bool isOneOf (const std::wstring& ext, std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* name : names)
        if (ext == name)
            return true;
    return false;
}

// Each candidate belongs to the unique_ptr, so one that fails to open is deleted before the next
// is made. The winner is released to the caller, and later makers never run.
template <typename Candidate>
Candidate* firstThatOpens (const std::vector<std::function<Candidate*()>>& makers, const wchar_t* path)
{
    for (const auto& make : makers)
    {
        std::unique_ptr<Candidate> candidate (make());
        if (candidate != nullptr && candidate->OpenFile (path) == kOpenOK)
            return candidate.release();
    }
    return nullptr;
}

using AudioMaker = std::function<CAudioFileReadBase*()>;

// Sets the flag before the reader is handed over, so it is in place when OpenFile runs. The flag
// is captured by value because the maker is called later.
template <typename Reader>
AudioMaker maker (bool skipMetadata)
{
    return [skipMetadata]() -> CAudioFileReadBase* {
        auto* reader = new Reader();
        reader->SetSkipMetadata (skipMetadata);
        return reader;
    };
}

bool isCompressed (const std::wstring& ext)
{
    return isOneOf (ext, { L"mp3", L"m4a", L"mp4", L"aac", L"" });
}
} // namespace

CAudioFileReadBase* CorvalleFileUtil::CreateAudioFileReadObject (const wchar_t* path, bool skipMetadata)
{
    if (path == nullptr || *path == 0)
        return nullptr;
    const std::wstring ext = lowerExtension (path);
    std::vector<AudioMaker> makers;
    // A path without an extension is tried as an audio CD first. This constructor takes the
    // opposite flag, hence the negation.
    if (ext.empty())
        makers.push_back ([skipMetadata]() -> CAudioFileReadBase* { return new CAudioCDRead (! skipMetadata); });
    // Must come before the plain WAV reader: a "wav" file goes to CWavFileRead only if
    // CBwfFileRead refuses it. A "bwf" file has no such fallback.
    if (isOneOf (ext, { L"wav", L"bwf", L"" }))
        makers.push_back (maker<CBwfFileRead> (skipMetadata));
    if (isOneOf (ext, { L"wav", L"" }))
        makers.push_back (maker<CWavFileRead> (skipMetadata));
    if (isOneOf (ext, { L"aif", L"aiff", L"" }))
    {
        makers.push_back (maker<CAiffFileRead> (skipMetadata));
        makers.push_back (maker<CAifcSowtFileRead> (skipMetadata));
    }
    if (isCompressed (ext))
        makers.push_back ([]() -> CAudioFileReadBase* { return new CAExtAudioFileRead (true); });
    return firstThatOpens (makers, path);
}

// Passes false to the WAV and AIFF makers, since the picture is read as part of the metadata. CD
// and BWF readers are not tried here.
CAudioFileReadBase* CorvalleFileUtil::CreateAudioFileWithAttachedPictureReadObject (const wchar_t* path)
{
    if (path == nullptr || *path == 0)
        return nullptr;
    const std::wstring ext = lowerExtension (path);
    std::vector<AudioMaker> makers;
    if (isOneOf (ext, { L"wav", L"" }))
        makers.push_back (maker<CWavFileRead> (false));
    if (isOneOf (ext, { L"aif", L"aiff", L"" }))
    {
        makers.push_back (maker<CAiffFileRead> (false));
        makers.push_back (maker<CAifcSowtFileRead> (false));
    }
    if (isCompressed (ext))
        makers.push_back ([]() -> CAudioFileReadBase* { return new CAExtAudioFileRead (true); });
    return firstThatOpens (makers, path);
}

CImageFileReadBase* CorvalleFileUtil::CreateImageFileReadObject (const wchar_t* path)
{
    if (path == nullptr || *path == 0)
        return nullptr;
    const std::wstring ext = lowerExtension (path);
    std::vector<std::function<CImageFileReadBase*()>> makers;
    // Added without looking at the extension, so a picture inside an audio file is tried first,
    // even for "jpg" and "png" paths.
    makers.push_back ([] { return new CAudioFileAttachedPictureRead(); });
    if (isOneOf (ext, { L"jpg", L"jpeg", L"" }))
        makers.push_back ([] { return new CJpegFileRead(); });
    if (isOneOf (ext, { L"png", L"" }))
        makers.push_back ([] { return new CPngFileRead(); });
    return firstThatOpens (makers, path);
}

CID3v2Read* CorvalleFileUtil::CreateID3v2ReadObject (const wchar_t* path, long long tagOffset, long long tagEnd)
{
    if (path == nullptr || *path == 0)
        return nullptr;
    auto reader = std::make_unique<CID3v2_4Read>();
    if (reader->OpenFile (path, tagOffset, tagEnd) != kOpenOK)
        return nullptr;
    // The 2.4 reader doubles as a probe. Versions 0x0200 and 0x0300 get a reader of their own,
    // opened on the same range, and the probe is deleted on return; any other version keeps it.
    const unsigned short version = reader->GetID3v2Version();
    if (version == 0x0200)
    {
        auto v22 = std::make_unique<CID3v2Read>();
        v22->OpenFile (path, tagOffset, tagEnd);
        return v22.release();
    }
    if (version == 0x0300)
    {
        auto v23 = std::make_unique<CID3v2_3Read>();
        v23->OpenFile (path, tagOffset, tagEnd);
        return v23.release();
    }
    return reader.release();
}
