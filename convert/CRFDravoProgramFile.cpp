#include "convert/CRFDravoProgramFile.h"

#include <cstring>
#include <sys/stat.h>

bool CRFDravoProgramFile::Read (const juce::File& file, std::vector<tagDWLEOrgProgParam>& programs)
{
    programs.clear();

    // Only a regular file holds programs: a folder of that name is nothing to import, and a
    // FIFO would block the read.
    struct stat info {};
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return false;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return false;

    const bool bank = stream.getTotalLength() == kBankFileSize;
    const int count = bank ? kNumBankPrograms : 1;
    std::vector<std::uint8_t> bytes ((size_t) (kHeaderSize + count * (int) sizeof (tagDWLEOrgProgParam)), 0);
    stream.read (bytes.data(), (int) bytes.size());

    programs.resize ((size_t) count);

    for (int i = 0; i < count; ++i)
        std::memcpy (&programs[(size_t) i], bytes.data() + kHeaderSize + i * (int) sizeof (tagDWLEOrgProgParam),
                     sizeof (tagDWLEOrgProgParam));

    return true;
}
