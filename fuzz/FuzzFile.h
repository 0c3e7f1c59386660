#pragma once

#include <cstddef>
#include <cstdint>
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

// Reads up to 64 blocks of samples, then a short block from seekFrame on.
void readSamples (CAudioFileReadBase& reader, long long seekFrame);
// Reads the picture and the lyrics the reader reports.
void readAttachments (CAudioFileReadBase& reader);
