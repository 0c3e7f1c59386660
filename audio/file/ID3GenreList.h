#pragma once

// The published ID3v1 genre list with its Winamp extensions (entries 0 to 147).
namespace ID3GenreList
{
constexpr int kNumGenres = 148;
constexpr int kNumID3v1Genres = 126;

// Null for an index outside the list.
const char* GetName (int index);
} // namespace ID3GenreList
