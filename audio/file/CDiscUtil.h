#pragma once

#include <vector>

// The CDDB identity of a disc from its table of contents.
class CDiscUtil
{
public:
    // Blocks are absolute (the 150-block lead-in included), as a disc's TOC lists them.
    static unsigned int ComputeCDDBID (const std::vector<long>& trackStartBlocks, long leadoutBlock);
    // The identity of the disc in a drive or disc image; 0 when it cannot be read.
    static unsigned int GetCDDBID (const wchar_t* source);
};
