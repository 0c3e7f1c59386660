/*
 * Tells whether a path lies on optical media and cuts the extension out of a path. The media check
 * takes the device number of the path, looks up its file-system type in the mount table and
 * compares the name with a fixed list. The magic number from statfs decides only when that lookup
 * yields no type.
 */
#include "base/CFileUtil.h"

#include "base/CTextUtil.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace
{
// Linux file-system magic numbers of optical media, for when the mount table cannot be read.
constexpr long kIso9660Magic = 0x9660;
constexpr long kUdfMagic = 0x15013346;

// The file-system type of the mount whose device is dev, from /proc/self/mountinfo; empty when unknown.
std::string fileSystemTypeOfDevice (dev_t device)
{
    std::FILE* table = std::fopen ("/proc/self/mountinfo", "r");

    if (table == nullptr)
        return {};

    std::string type;
    char line[4096];

    while (std::fgets (line, sizeof (line), table) != nullptr)
    {
        unsigned int majorNumber = 0, minorNumber = 0;

        // Suppressed fields are not counted, so a result of 2 means both device numbers were read.
        if (std::sscanf (line, "%*s %*s %u:%u", &majorNumber, &minorNumber) != 2
            || makedev (majorNumber, minorNumber) != device)
            continue;

        // The optional fields end with a lone "-"; the type follows it.
        if (const char* separator = std::strstr (line, " - "))
        {
            char name[256] = {};

            if (std::sscanf (separator + 3, "%255s", name) == 1)
            {
                type = name;
                break;
            }
        }
    }

    std::fclose (table);
    return type;
}
} // namespace

bool CFileUtil::IsCDRomFileSystemType (const char* typeName) noexcept
{
    if (typeName == nullptr)
        return false;

    for (const char* name : { "cd9660", "cdfs", "cddafs", "udf", "iso9660" })
        if (std::strcmp (typeName, name) == 0)
            return true;

    return false;
}

bool CFileUtil::IsOnCDRomDrive (const wchar_t* path)
{
    if (path == nullptr || *path == 0)
        return false;

    const std::string utf8 = CTextUtil::ConvertToString (path);
    struct statfs volume {};

    if (statfs (utf8.c_str(), &volume) != 0)
        return false;

    struct stat status {};

    if (stat (utf8.c_str(), &status) == 0)
    {
        const std::string type = fileSystemTypeOfDevice (status.st_dev);

        // A type found in the table settles the answer, even when it is not an optical one.
        if (! type.empty())
            return IsCDRomFileSystemType (type.c_str());
    }

    const long magic = static_cast<long> (volume.f_type);
    return magic == kIso9660Magic || magic == kUdfMagic;
}

unsigned int CFileUtil::FilePathToExtension (const wchar_t* path, wchar_t* ext) noexcept
{
    if (ext == nullptr)
        return 0;

    // Emptied before the other checks, so each later early return leaves an empty string.
    ext[0] = 0;

    if (path == nullptr)
        return 0;

    // Just the last path component is searched, so the dot in /a.b/song does not count as an
    // extension.
    const wchar_t* name = std::wcsrchr (path, L'/');
    name = name != nullptr ? name + 1 : path;

    const size_t nameLength = std::wcslen (name);

    // This also bounds the copy below: the extension and its terminator fit in kMaxNameLength
    // characters.
    if (nameLength >= kMaxNameLength)
        return 0;

    const wchar_t* dot = std::wcsrchr (name, L'.');

    if (dot == nullptr)
        return 0;

    // For song.tar.gz the name has 11 characters, 9 of them up to and including the last dot, so 2
    // are copied: gz.
    const size_t length = nameLength - static_cast<size_t> (dot + 1 - name);
    std::wmemcpy (ext, dot + 1, length);
    ext[length] = 0;
    return static_cast<unsigned int> (length);
}
