#pragma once

class CAudioFileReadBase;
class CID3v2Read;
class CImageFileReadBase;

// Factories that pick and open the reader for a path. Every object returned belongs to
// the caller; null when nothing could open the path.
class CorvalleFileUtil
{
public:
    static CAudioFileReadBase* CreateAudioFileReadObject (const wchar_t* path, bool skipMetadata);
    static CAudioFileReadBase* CreateAudioFileWithAttachedPictureReadObject (const wchar_t* path);
    static CImageFileReadBase* CreateImageFileReadObject (const wchar_t* path);
    // The reader class follows the tag's version; tagEnd (when not negative) bounds the tag.
    static CID3v2Read* CreateID3v2ReadObject (const wchar_t* path, long long tagOffset, long long tagEnd = -1);
};
