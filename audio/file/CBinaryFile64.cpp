#include "audio/file/CBinaryFile64.h"

#include "audio/file/CRegularFile.h"
#include "base/CHVLSafeFile.h"
#include "base/CTextUtil.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
struct ScopedLock
{
    explicit ScopedLock (CCriticalSection& cs) : m_cs (cs) { m_cs.Enter(); }
    ~ScopedLock() { m_cs.Exit(); }
    CCriticalSection& m_cs;
};

// Repeats a read or write until size bytes moved, the end of the file, or an error other
// than an interruption; returns the bytes moved.
template <typename Transfer>
unsigned int transferAll (unsigned int size, Transfer transfer)
{
    unsigned int done = 0;
    while (done < size)
    {
        const ssize_t n = transfer (done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += (unsigned int) n;
    }
    return done;
}
} // namespace

CAbstractFile* CBinaryFile64Base::Factory::create()
{
    auto* file = new CBinaryFile64Base (m_bForWrite);
    if (file->Open (m_sPath.c_str()) == -1)
    {
        delete file;
        return nullptr;
    }
    return file;
}

juce::File CBinaryFile64Base::ResolvePath (const juce::String& path)
{
    // Taken as the system takes it: absolute, or relative to the working folder; a leading "~"
    // is part of the name, not a home folder.
    if (path.isEmpty())
        return {};
    if (path.startsWithChar ('/'))
        return juce::File (path);
    return juce::File (juce::File::getCurrentWorkingDirectory().getFullPathName() + "/" + path);
}

CBinaryFile64Base::CBinaryFile64Base (bool forWrite)
    : CAbstractFile (forWrite),
      m_nFlags (forWrite ? O_WRONLY : O_RDONLY),
      m_nMode (0666),
      m_bWrite (forWrite)
{
}

CBinaryFile64Base::~CBinaryFile64Base()
{
    if (m_nFd >= 0)
        CBinaryFile64Base::Close();
}

int CBinaryFile64Base::Open (const wchar_t* path)
{
    if (m_nFd >= 0)
        Close();
    m_bPositionKept = false;
    if (path == nullptr)
    {
        m_sPath.clear();
        m_nFd = m_bWrite ? STDOUT_FILENO : STDIN_FILENO;
        return m_nFd;
    }
    m_sPath = path;
    const std::string utf8 = CTextUtil::ConvertToString (m_sPath);
    struct stat existing {};
    const bool special = ::stat (utf8.c_str(), &existing) == 0 && ! S_ISREG (existing.st_mode) && ! S_ISDIR (existing.st_mode);
    if (! m_bWrite)
    {
        m_nFd = CRegularFile::OpenForReading (utf8.c_str());
        const off_t start = m_nFd >= 0 ? ::lseek (m_nFd, 0, SEEK_CUR) : -1;
        m_bPositionKept = start >= 0;
        m_llPosition = start >= 0 ? (long long) start : 0;
    }
    else if (! special)
    {
        // A recording over a file of the same name keeps the old file until this one is closed whole.
        const auto target = ResolvePath (juce::String::fromUTF8 (utf8.c_str()));
        m_pSafe = std::make_unique<CHVLSafeFile> (target, (mode_t) m_nMode);
        m_nFd = m_pSafe->IsOpen() ? m_pSafe->GetDescriptor() : -1;
        if (m_nFd < 0)
            m_pSafe.reset();
    }
    else
    {
        // A device or pipe has no old content to keep: it is written as it is.
        m_nFd = ::open (utf8.c_str(), m_nFlags | O_CLOEXEC, m_nMode);
    }
    if (m_nFd < 0)
    {
        m_sPath.clear();
        m_nFd = -1;
    }
    return m_nFd;
}

int CBinaryFile64Base::Close()
{
    int result = 0;
    if (m_pSafe != nullptr)
    {
        // The descriptor belongs to the temporary file, which closes it.
        result = m_pSafe->Commit() ? 0 : -1;
        m_pSafe.reset();
    }
    else if (m_nFd > STDERR_FILENO)
    {
        result = ::close (m_nFd);
    }
    m_nFd = -1;
    m_bPositionKept = false;
    m_sPath.clear();
    return result;
}

void CBinaryFile64Base::AbandonWrite()
{
    if (m_pSafe != nullptr)
        m_pSafe->Fail();
}

unsigned int CBinaryFile64Base::Read (void* buffer, unsigned int size)
{
    if (m_nFd < 0 || buffer == nullptr)
        return 0;
    ScopedLock lock (m_cs);
    auto* bytes = static_cast<unsigned char*> (buffer);
    const unsigned int got = transferAll (size, [&] (unsigned int done) { return ::read (m_nFd, bytes + done, size - done); });
    m_llPosition += got;
    return got;
}

unsigned int CBinaryFile64Base::Write (const void* data, unsigned int size)
{
    if (m_nFd < 0 || data == nullptr)
        return 0;
    // A short write (full disk) reports only the bytes that reached the file, and the file
    // will not replace its target.
    const auto* bytes = static_cast<const unsigned char*> (data);
    const unsigned int written = transferAll (size, [&] (unsigned int done) { return ::write (m_nFd, bytes + done, size - done); });
    if (written != size && m_pSafe != nullptr)
        m_pSafe->Fail();
    return written;
}

long long CBinaryFile64Base::Seek (long long offset, int whence)
{
    if (m_nFd < 0)
        return 0;
    const int w = whence == 1 ? SEEK_CUR : (whence == 2 ? SEEK_END : SEEK_SET);
    const off_t result = ::lseek (m_nFd, (off_t) offset, w);
    if (result < 0)
        return Tell();
    ScopedLock lock (m_cs);
    m_llPosition = (long long) result;
    return (long long) result;
}

long long CBinaryFile64Base::Tell() const
{
    if (m_nFd < 0)
        return 0;
    ScopedLock lock (m_cs);
    if (m_bPositionKept)
        return m_llPosition;
    const off_t result = ::lseek (m_nFd, 0, SEEK_CUR);
    return result < 0 ? 0 : (long long) result;
}

long long CBinaryFile64Base::GetFileSize() const
{
    if (m_nFd < 0)
        return 0;
    struct stat st {};
    if (::fstat (m_nFd, &st) != 0)
        return 0;
    return (long long) st.st_size;
}

long long CBinaryFile64Base::Jump (long long delta)
{
    const long long target = std::clamp (Tell() + delta, 0LL, GetFileSize());
    return Seek (target, 0);
}

bool CBinaryFile64Base::GetFileTimeStamp (char* date, char* time) const
{
    std::snprintf (date, 11, "%s", "    -  -  ");
    std::snprintf (time, 9, "%s", "  :  :  ");
    struct stat st {};
    if (m_nFd < 0 || ::fstat (m_nFd, &st) != 0)
        return false;
    struct tm local {};
    const time_t t = st.st_mtime;
    if (localtime_r (&t, &local) == nullptr)
        return false;
    char text[64] = {};
    std::snprintf (text, sizeof (text), "%04d-%02d-%02d", (local.tm_year + 1900) % 10000, local.tm_mon + 1, local.tm_mday);
    std::memcpy (date, text, 11);
    std::snprintf (text, sizeof (text), "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    std::memcpy (time, text, 9);
    return true;
}
