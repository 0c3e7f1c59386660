#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The songs of the library as the song player takes them: an audio file imported into "All
// Music", a song item read from a Riv Eza, the current song pointed at another file, and the
// current song's state stored into its item. Each loads into the player without playing; false
// (or null) when the library or the player is missing or the file does not load.
// Message thread.
namespace CRFPlayerSongLibrary
{
bool ImportSong (const juce::File& file);
bool OpenSongItem (const juce::XmlElement& item);
bool RetargetCurrentSong (const juce::File& file);
bool IsCurrentSongInLibrary();
// The current song's item after the player stored its markers, pitch, tempo and loop into it.
std::unique_ptr<juce::XmlElement> SaveInformation();
// Stores the current song's state into its item (nothing without a song).
void StoreCurrentSong();
} // namespace CRFPlayerSongLibrary
