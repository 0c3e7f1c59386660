#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class CAudioFileReadBase;

// The readers parse files by path: each input is written to one private file first.
class FuzzFile
{
public:
    FuzzFile();
    ~FuzzFile();

    // Replaces the file's contents; returns its path as the readers take it.
    const std::wstring& write (const uint8_t* data, size_t size);

private:
    std::string m_path;
    std::wstring m_widePath;
};

// Opens path with the reader; once open, reads samples from the start and then from the
// 1/seekDivisor point on, runs `more` (what only that format holds), reads the attachments, closes.
void readFile (CAudioFileReadBase& reader, const std::wstring& path, int seekDivisor,
               const std::function<void()>& more = {});
