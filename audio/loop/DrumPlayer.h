#pragma once

#include "audio/loop/CRFLoopPlayer.h"
#include "audio/loop/DrumPlayerListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

inline constexpr const char* DrumPatternsFileName = "DrumPatterns";
inline constexpr const char* DrumPatternsFileNameTemplate = "DrumPatternsTemplate";
inline constexpr const char* DrumPatternsFileExtension = "xml";
inline constexpr const char* DrumSettingsTag = "Settings";
inline constexpr const char* DrumSettingsAttrSelectedID = "SelectedID";
inline constexpr const char* DrumSettingsAttrLevel = "Level";
inline constexpr const char* DrumPatternsTag = "Patterns";
inline constexpr const char* DrumPatternTag = "Item";
inline constexpr const char* DrumPatternAttrID = "ID";
inline constexpr const char* DrumPatternAttrName = "Name";
inline constexpr const char* DrumPatternAttrPath = "Path";

// Plays drum patterns from the preset rhythm folder in a loop, to play along with. The patterns are
// listed in "DrumPatterns.xml" in the application data folder (started from the template
// "DrumPatternsTemplate"); the selection is kept there. A pattern's file never lies outside the
// rhythm folder.
// Threads: process on the audio thread; everything else on the message thread.
class DrumPlayer : public CRFLoopPlayer, public juce::DeletedAtShutdown
{
public:
    static constexpr int kPriority = 5;
    static constexpr int kDefaultBPM = 120;

    // A player on its own list file and rhythm folder (the application's instance: the data folder's
    // DrumPatterns.xml and the bundle's "Rhythm Patterns").
    DrumPlayer (const juce::File& listFile, const juce::File& rhythmFolder);
    ~DrumPlayer() override;

    // The application's player, made on first use.
    static DrumPlayer* getInstance();

    void load();
    void reload();
    // Menu ids are the patterns' places in the list, from 1. False when no reader opens the file.
    bool setSong (int id, bool play, bool unused = false);
    bool setSong (const juce::String& path, bool play, bool unused = false);
    juce::Uuid convertID (int id) const;
    // The pattern's file in the rhythm folder; empty for no such pattern or a path leading out.
    juce::String getFilePath (int id) const;
    void play();
    void stop();
    bool isPlaying() const noexcept { return IsLoopPlaying(); }
    int getSelectedPatternBPM() const;
    juce::String getSelectedPatternName() const;
    bool save() const;

    // Audio thread.
    void process (float** out, int frames) noexcept { ProcessLoop (out, frames); }

    void addListener (DrumPlayerListener* listener);
    void removeListener (DrumPlayerListener* listener);

    const juce::PopupMenu& getMenu() const noexcept { return m_menu; }
    juce::Uuid getSelectedID() const noexcept { return m_selected; }

    // The file that a "Path" names in a rhythm folder: the part after its first "/" up to the next
    // ".", then the extension after its first "."; empty when that would leave the folder.
    static juce::String ResolvePatternPath (const juce::File& rhythmFolder, const juce::String& path);

private:
    juce::XmlElement* PatternAt (int id) const;
    juce::XmlElement* SelectedPattern() const;
    void notifyStateChanged();

    juce::File m_listFile;
    juce::File m_rhythmFolder;
    std::unique_ptr<juce::XmlElement> m_pDocument;
    juce::XmlElement* m_pSettings = nullptr;
    juce::XmlElement* m_pPatterns = nullptr;
    juce::PopupMenu m_menu;
    juce::Uuid m_selected { juce::Uuid::null() };
    juce::Array<DrumPlayerListener*> m_listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrumPlayer)
};
