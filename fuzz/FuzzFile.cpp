#include "FuzzFile.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

FuzzFile::FuzzFile()
{
    const char* folder = std::getenv ("TMPDIR");
    m_path = std::string (folder != nullptr ? folder : "/tmp") + "/riffolo-fuzz-" + std::to_string (::getpid());
    m_widePath.assign (m_path.begin(), m_path.end());
}

FuzzFile::~FuzzFile()
{
    std::remove (m_path.c_str());
}

const std::wstring& FuzzFile::write (const uint8_t* data, size_t size)
{
    if (FILE* f = std::fopen (m_path.c_str(), "wb"))
    {
        if (size > 0)
            std::fwrite (data, 1, size, f);
        std::fclose (f);
    }
    return m_widePath;
}
