/*
 * Gives the fuzz targets one file per process to hold each input, and one fixed pass over an
 * opened reader: samples, a seek, the format's own step, then attachments. The file is overwritten
 * for each input and removed by the destructor.
 */
#include "FuzzFile.h"

#include "audio/file/CAudioFileReadBase.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

FuzzFile::FuzzFile()
{
    const char* folder = std::getenv ("TMPDIR");
    // The process id keeps fuzzers running in parallel off each other's file.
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
        // Opening with "wb" has already emptied the file, so an empty input leaves an empty file.
        if (size > 0)
            std::fwrite (data, 1, size, f);
        std::fclose (f);
    }
    return m_widePath;
}

namespace
{
// Reads up to 64 blocks of samples, then a short block from seekFrame on.
void readSamples (CAudioFileReadBase& reader, long long seekFrame)
{
    std::vector<std::vector<int>> channels (reader.GetNumChannels(), std::vector<int> (4096));
    std::vector<int*> pointers;
    for (auto& c : channels)
        pointers.push_back (c.data());
    // The cap of 64 * 4096 = 262144 frames bounds the time spent on an input that claims a huge
    // length.
    for (int i = 0; i < 64 && reader.ReadAudioData (pointers.data(), 4096, 0) > 0; ++i) {}
    reader.SetCurSamplePosition (seekFrame);
    reader.ReadAudioData (pointers.data(), 100, 0);
}

// Reads the picture and the lyrics the reader reports.
void readAttachments (CAudioFileReadBase& reader)
{
    if (const unsigned int size = reader.GetAttachedPictureSize(); size > 0)
    {
        std::vector<unsigned char> picture (size);
        reader.ReadAttachedPicture (picture.data(), size);
    }
    if (reader.GetLyricsSize() > 0)
    {
        // The extra element, zeroed like the rest, leaves room for a terminator.
        std::vector<wchar_t> lyrics (reader.GetLyricsSize() + 1);
        reader.ReadLyrics (lyrics.data(), (unsigned int) lyrics.size());
    }
}
} // namespace

void readFile (CAudioFileReadBase& reader, const std::wstring& path, int seekDivisor, const std::function<void()>& more)
{
    if (reader.OpenFile (path.c_str()) != 0)
        return;
    // seekDivisor must not be 0; with 3, a reader reporting 9000 samples seeks to 3000.
    readSamples (reader, reader.GetNumSamples() / seekDivisor);
    if (more)
        more();
    readAttachments (reader);
    reader.CloseFile();
}
