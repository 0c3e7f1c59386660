#pragma once

#include <string>

// The checks a disc image's sheet (a ".cue" or a cdrdao ".toc" file) passes before libcdio reads
// it. libcdio blocks for ever on a data file that is a FIFO and crashes on some malformed track
// lines, so a sheet is refused unless each of its track lines is well formed and every file it
// names is a regular file inside the sheet's folder (a cue sheet's names are taken from that
// folder, a TOC file's from the working folder, as libcdio takes them); for a cue sheet that
// includes the file libcdio actually reads, the sheet's name with ".bin". Any thread.
class CCdImageSheet
{
public:
    // True when the sheet may be handed to libcdio; why (when given) says what is wrong.
    static bool IsSafe (const std::string& sheetPath, std::string* why = nullptr);
};
