#include "base/CHVLSafeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool writeAll (int fd, const char* data, size_t numBytes)
{
    while (numBytes > 0)
    {
        const auto written = ::write (fd, data, numBytes);

        if (written < 0)
        {
            if (errno == EINTR)
                continue;

            return false;
        }

        data += written;
        numBytes -= (size_t) written;
    }

    return true;
}
} // namespace

bool CHVLSafeFile::WriteOwnerOnly (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File() || target.isDirectory())
        return false;

    // The temporary file lives beside the target, so the rename never crosses file systems.
    const juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
    const int fd = ::open (temp.getFile().getFullPathName().toRawUTF8(),
                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);

    if (fd < 0)
        return false;

    bool ok = ::fchmod (fd, S_IRUSR | S_IWUSR) == 0;
    ok = ok && writeAll (fd, static_cast<const char*> (data), numBytes);
    ok = ok && ::fsync (fd) == 0;
    ok = (::close (fd) == 0) && ok;

    return ok && temp.overwriteTargetFileWithTemporary();
}
