#pragma once

#include <string>

// The exact sample count of an MP3 file from its Xing/Info frame and LAME extension:
// frames x samples per frame, less the encoder delay and padding. False when the file
// carries no such header.
bool ReadMp3GaplessLength (const std::wstring& path, long long& frames);
