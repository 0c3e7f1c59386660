/*
 * Tells regular files from everything else, by path or on an open descriptor; the latter check
 * applies to the very file that will be read, even if the path changes meanwhile.
 */
#include "audio/file/CRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool CRegularFile::Is (const juce::File& file)
{
    return Is (file.getFullPathName().toRawUTF8());
}

bool CRegularFile::Is (const char* utf8Path)
{
    struct stat info {};
    return utf8Path != nullptr && *utf8Path != 0 && ::stat (utf8Path, &info) == 0 && S_ISREG (info.st_mode);
}

int CRegularFile::OpenForReading (const char* utf8Path)
{
    if (utf8Path == nullptr || *utf8Path == 0)
        return -1;
    const int fd = ::open (utf8Path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    const int flags = ::fcntl (fd, F_GETFL);
    // Non-blocking mode served the open alone and is cleared again for ordinary reads; a failure
    // at any step closes the descriptor.
    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode) || flags < 0
        || ::fcntl (fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    {
        ::close (fd);
        return -1;
    }
    return fd;
}
