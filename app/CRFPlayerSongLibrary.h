#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class CRFAudioPlayerSong;
class CRFItemData;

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
// A recorded take imported into the music library and the list "My Recordings", as a song item
// the player can load; null when the library refused the file.
std::shared_ptr<CRFAudioPlayerSong> ImportTake (const juce::File& file);
// The song item of that id, else of that original id, in the master list of songs; null if none.
std::shared_ptr<CRFAudioPlayerSong> FindSong (const juce::Uuid& id, const juce::Uuid& originalId);
// Stores the current song's state into its item (nothing without a song).
void StoreCurrentSong();
// The loaded song as the library's item: the original item for an alias; null without a song.
CRFItemData* GetSongItem();
// Copies the descriptive attributes of song (an edited copy of the loaded song's item, or the item
// itself) into the loaded song's item and tells the player's listeners; false when song is not the
// loaded one.
bool UpdateSongAttributes (CRFItemData* song);
} // namespace CRFPlayerSongLibrary
