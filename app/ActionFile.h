#pragma once

#include "app/ActionBase.h"

#include <juce_core/juce_core.h>

namespace Riffolo
{
// The commands that read and write files: Riv Eza documents, audio files as songs, program import
// and export, the export of a recording, the imports and quitting. Every dialog starts in a
// remembered folder and disables the menu bar while it is open. Message thread only.
class ActionFile : public ActionBase
{
public:
    static constexpr const char* FileExtRivEza = ".riveza";
    static constexpr const char* FileExtRivEzaWithAst = "*.riveza";
    static const char* const importableAudioFileExtentions;
    static const char* const exportableAudioFileExtentions;
    static const char* const effectProgramPatterns;
    static const char* const psrProgramPatterns;
    static const char* const dravoProgramPatterns;

    void newJam();
    void openJam();
    bool saveJam();
    bool saveAsJam();
    // False when the file could not be opened.
    bool openRecentJam (const juce::File& file);
    void importAudioFile();
    bool openRecentAudioFile (const juce::File& file);
    void importAudioCD();
    void importiTunes();
    void convertToRivEza();
    void importEffectProgram();
    void importPSRProgram();
    void importDravoLEProgram();
    bool exportEffectProgram();
    bool exportPSRProgram();
    // Makes the audio file the current song. With a song loaded the player stores its state first;
    // a song with program changes asks whether they go with the new file (Keep) or stay behind
    // (Clear). False when it did not become the song, and when the current song's item is gone.
    bool switchAudioFile (const juce::File& file);
    // Makes sure the song item's audio file ("Path") exists, asking the user to locate a missing
    // one; the item then names the chosen file. False when the song has no file to play.
    bool selectAudioFile (juce::XmlElement& item);
    // Saves a copy of a finished recording under a name the user chooses; false when none was written.
    bool exportAsFile (const juce::File& recording);
    void quit();

    // Trailing white space off, then every exact-case occurrence of the known audio extensions.
    static juce::String removeAudioFileExtension (const juce::String& name);
    // The file name a song's Riv Eza is proposed under: audio extensions removed, cut before the
    // last ".riveza" (any case), with ".riveza" appended.
    static juce::String proposedRivEzaFileName (const juce::String& songName);

    // Writes the element as an XML document: declaration, UTF-8 without byte-order mark, CR LF,
    // through a temporary file renamed over the target. False when the target was not replaced.
    static bool writeXmlDocument (const juce::XmlElement& element, const juce::File& file);
    // A song item read from a Riv Eza file, or null when it does not parse or is no song item.
    static std::unique_ptr<juce::XmlElement> readRivEza (const juce::File& file);

    // Remembered folders: preferences "Path" / "Settings" / key.
    juce::File getInitialPath (const juce::String& key, const juce::File& defaultFolder) const;
    void memoryPath (const juce::String& key, const juce::File& file);

private:
    // The chosen file with the extension, or none when that adjusted name is another existing file
    // and the user declines to replace it.
    juce::File withExtension (const juce::File& chosen, const juce::String& extension);
    juce::File chooseOpen (const juce::String& title, const juce::File& folder, const juce::String& patterns);
    juce::File chooseSave (const juce::String& title, const juce::File& proposed, const juce::String& patterns);
    bool writeRivEza (const juce::XmlElement& item, const juce::File& file);
    bool loadRivEza (const juce::File& file, bool rememberFolder);
    void importProgram (bool effect);
    bool exportProgram (bool effect);
    void addToRecentLists (const juce::File& file, bool rivEza);
};
} // namespace Riffolo
