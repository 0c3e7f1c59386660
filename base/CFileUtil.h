#pragma once

// File-system questions about paths. Re-entrant; any thread except the audio thread (they do I/O).
class CFileUtil
{
public:
    // Largest file-name component FilePathToExtension takes, terminator included.
    static constexpr unsigned int kMaxNameLength = 1024;

    // True when the volume holding the path has an optical-disc file system.
    static bool IsOnCDRomDrive (const wchar_t* path);
    // The file-system type names counted as optical media.
    static bool IsCDRomFileSystemType (const char* typeName) noexcept;

    // Writes the text after the last "." of the last path component into ext; returns its length.
    // A component of kMaxNameLength characters or more gives an empty extension, so ext never needs
    // more than kMaxNameLength characters.
    static unsigned int FilePathToExtension (const wchar_t* path, wchar_t* ext) noexcept;
};
