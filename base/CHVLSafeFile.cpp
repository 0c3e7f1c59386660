/*
 * Replaces a file in one step: the constructor opens a uniquely named sibling, Write appends to
 * it, and Commit syncs it and renames it over the target. A failed write only sets m_bFailed, and
 * the next Commit or the destructor then cleans up through Discard. m_bDone marks the end of
 * either way out, so a second Commit is refused and the destructor leaves a committed file alone.
 */
#include "base/CHVLSafeFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
juce::String leftoverPrefix (const juce::File& target)
{
    return "." + target.getFileName() + ".tmp";
}

bool syncPath (const juce::File& path, int flags)
{
    const int fd = ::open (path.getFullPathName().toRawUTF8(), flags | O_CLOEXEC);

    if (fd < 0)
        return false;

    const bool ok = ::fsync (fd) == 0;
    ::close (fd);
    return ok;
}
} // namespace

CHVLSafeFile::CHVLSafeFile (const juce::File& target, mode_t mode) : m_target (target)
{
    if (target == juce::File() || target.isDirectory() || ! target.getParentDirectory().isDirectory())
        return;

    // The temporary file lives beside the target, so the rename never crosses file systems.
    juce::Random random;

    // O_EXCL makes open fail on a name already in use. Only that case is tried again with a new
    // suffix, up to 16 times; another error, such as a missing permission, ends the loop at once.
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt)
    {
        m_temp = target.getSiblingFile (leftoverPrefix (target) + juce::String::toHexString (random.nextInt64()));
        m_fd = ::open (m_temp.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);

        if (m_fd < 0 && errno != EEXIST)
            break;
    }

    // The owner-only default must not depend on the umask.
    if (m_fd >= 0 && mode == 0600 && ::fchmod (m_fd, S_IRUSR | S_IWUSR) != 0)
        Discard();

    // Commit refuses on an empty m_temp, so an object that never opened cannot touch the target.
    if (m_fd < 0)
        m_temp = juce::File();
}

CHVLSafeFile::~CHVLSafeFile()
{
    if (! m_bDone)
        Discard();
}

bool CHVLSafeFile::Write (const void* data, size_t numBytes)
{
    auto* bytes = static_cast<const char*> (data);

    while (m_fd >= 0 && ! m_bFailed && numBytes > 0)
    {
        const auto written = ::write (m_fd, bytes, numBytes);

        // A signal came before anything was written, so the same bytes are offered again.
        if (written < 0 && errno == EINTR)
            continue;

        if (written <= 0)
            m_bFailed = true;
        else
        {
            // write may take less than asked: if 4096 of 10000 bytes go through, the next pass
            // starts at byte 4096 with 5904 left.
            bytes += written;
            numBytes -= (size_t) written;
        }
    }

    return m_fd >= 0 && ! m_bFailed;
}

bool CHVLSafeFile::Commit()
{
    if (m_bDone || m_temp == juce::File())
        return false;

    bool ok = ! m_bFailed;

    if (m_fd >= 0)
    {
        // close stands first in the expression so that the descriptor is released even when ok is
        // already false.
        ok = ::close (m_fd) == 0 && ok;
        m_fd = -1;
    }

    // The content must be on disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    ok = ok && syncPath (m_temp, O_RDONLY);
    ok = ok && ! m_target.isDirectory()
         && std::rename (m_temp.getFullPathName().toRawUTF8(), m_target.getFullPathName().toRawUTF8()) == 0;

    if (! ok)
    {
        Discard();
        return false;
    }

    // The target is already replaced here, so the result of the folder sync no longer changes the
    // answer.
    m_bDone = true;
    // The rename itself reaches the disk with the folder.
    syncPath (m_target.getParentDirectory(), O_RDONLY | O_DIRECTORY);
    return true;
}

void CHVLSafeFile::Discard()
{
    if (m_fd >= 0)
        ::close (m_fd);

    m_fd = -1;

    if (m_temp != juce::File() && ! m_bDone)
        m_temp.deleteFile();

    m_bDone = true;
}

bool CHVLSafeFile::WriteOwnerOnly (const juce::File& target, const void* data, size_t numBytes)
{
    CHVLSafeFile file (target);
    return file.IsOpen() && file.Write (data, numBytes) && file.Commit();
}

int CHVLSafeFile::RemoveLeftovers (const juce::File& target)
{
    const auto prefix = leftoverPrefix (target);
    int removed = 0;

    // Hidden files are included: every temporary name starts with a dot.
    for (const auto& entry : juce::RangedDirectoryIterator (target.getParentDirectory(), false, "*", juce::File::findFiles))
    {
        const auto& file = entry.getFile();

        // The temporary file of a write still in progress matches too, so this must not run while
        // another object is writing the same target.
        if (file.getFileName().startsWith (prefix) && file.getFileName().length() > prefix.length()
            && file.deleteFile())
            ++removed;
    }

    return removed;
}
