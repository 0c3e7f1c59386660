#pragma once

#include <csignal>
#include <sys/resource.h>

namespace riffolo::test
{
// Makes every write to a regular file fail past the given size, as a full disk would, for the
// object's lifetime. Affects the whole process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit (rlim_t bytes) : m_previousHandler (std::signal (SIGXFSZ, SIG_IGN))
    {
        ::getrlimit (RLIMIT_FSIZE, &m_saved);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        ::setrlimit (RLIMIT_FSIZE, &small);
    }

    ~FileSizeLimit()
    {
        ::setrlimit (RLIMIT_FSIZE, &m_saved);
        std::signal (SIGXFSZ, m_previousHandler);
    }

    FileSizeLimit (const FileSizeLimit&) = delete;
    FileSizeLimit& operator= (const FileSizeLimit&) = delete;

private:
    rlimit m_saved {};
    void (*m_previousHandler) (int);
};
} // namespace riffolo::test
