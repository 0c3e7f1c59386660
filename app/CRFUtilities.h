#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Static rules the application's subsystems share: which files the library takes and as what, the
// user's folders in the music folder, version comparison, the update checker's start, the texts
// written into recordings and the encoder's path. Stateless; any thread except the display sums.
class CRFUtilities
{
public:
    static const juce::StringArray m_asFileExtForMusic;
    static const juce::StringArray m_asFileExtForEffect;
    static const juce::StringArray m_asFileExtForPSR;

    static bool IsFileAcceptableForType (const juce::File& file, const juce::String& type);
    static juce::String GetFileType (const juce::File& file);
    // Cuts one known audio extension (any case) off the end of the name.
    static juce::String removeExtention (const juce::String& name);

    static juce::String GetMusicFolderPath (bool create);
    static juce::String GetMyRecordingsFolderPath (bool create);
    static juce::String getRivEzaFolderPath (bool create);
    static juce::String GetMyRippingsFolderPath (bool create);
    static juce::String GetPresetRhythmPatternFolderPath();

    static juce::String GetLocalizedName (const juce::XmlElement* element, const juce::String& keyAttribute,
                                          const juce::String& fallbackAttribute);
    // "##" becomes a line break.
    static juce::String TranslateLinefeed (const juce::String& text);
    // The root element of a drag source description written as XML text; null when it does not parse.
    static std::unique_ptr<juce::XmlElement> CreateDragSourceDescriptionToXml (const juce::String& text);
    // Table cells: "Int", "Float" and "Time" right-aligned, everything else left-aligned; both centred
    // vertically.
    static juce::Justification GetJustificationByValueType (const juce::String& valueType);
    static bool compareVersions (const juce::String& a, const juce::String& b);
    static juce::StringArray split (const juce::String& text, const char* separator);

    // Message thread: the sums over the whole areas of all displays.
    static int GetAllMonitorDisplayAreaWidth();
    static int GetAllMonitorDisplayAreaHeight();

    // Starts the update checker beside the install layout ("Riffolo" and "verbose" or "silent");
    // false when it is not installed or could not be started.
    static bool OpenNimbraUpdate (bool verbose);
    // Where the update checker is looked for: lib/riffolo/nimbraupdate under the install prefix.
    static juce::File GetNimbraUpdateProgram();
    static bool isPlugin() { return false; }
    static juce::String getApplicationDescription (bool forRecording);
    static juce::String getLAMEApplicationPath();
};
