/*
 * A set of stateless helpers: which files go with which library type, where the music folders are,
 * text splitting and trimming, screen sizes, and starting the update program. Several only pass on
 * to the library or path classes, so that callers have one place to ask. The folder methods all
 * build on the music folder path and touch the disk only when asked to create.
 */
#include "app/CRFUtilities.h"

#include "audio/file/CJuceLAMEMP3FileWrite.h"
#include "base/CHVLLauncher.h"
#include "base/CHVLPath.h"
#include "base/CHVLXml.h"
#include "base/RFVersion.h"
#include "library/CRFLibUtilities.h"

// Entries carry the leading dot, as getFileExtension returns it, and are compared ignoring case.
const juce::StringArray CRFUtilities::m_asFileExtForMusic { ".aif", ".aiff", ".wav", ".wave", ".mp3", ".m4a" };
const juce::StringArray CRFUtilities::m_asFileExtForEffect { ".rfg" };
const juce::StringArray CRFUtilities::m_asFileExtForPSR { ".psr" };

namespace
{
const char* const kRivEzaExtension = ".riveza";

bool isOneOf (const juce::String& type, std::initializer_list<const char*> types)
{
    for (const char* candidate : types)
        if (type == candidate)
            return true;
    return false;
}

juce::String musicSubfolder (const char* name, bool create)
{
    // The parent is asked for without creating it; when creation is wanted, the full path is made
    // in one go below.
    const auto path = CRFUtilities::GetMusicFolderPath (false) + juce::File::getSeparatorString() + name;
    if (create)
        CHVLPath::MakeDirectoryRecursively (path);
    return path;
}
} // namespace

bool CRFUtilities::IsFileAcceptableForType (const juce::File& file, const juce::String& type)
{
    const auto ext = file.getFileExtension();
    // An empty type means no restriction, so each group of extensions below is tried in turn.
    const bool any = type.isEmpty();
    if ((any || type == CRFLibUtilities::kTypeMusic)
        && (ext.equalsIgnoreCase (kRivEzaExtension) || m_asFileExtForMusic.contains (ext, true)))
        return true;
    if ((any || isOneOf (type, { CRFLibUtilities::kTypeEffect, CRFLibUtilities::kTypeEffectEx, CRFLibUtilities::kTypeEffect300 }))
        && m_asFileExtForEffect.contains (ext, true))
        return true;
    if ((any || isOneOf (type, { CRFLibUtilities::kTypePSR, CRFLibUtilities::kTypePSR200, CRFLibUtilities::kTypePSR300,
                                 CRFLibUtilities::kTypeVusk }))
        && m_asFileExtForPSR.contains (ext, true))
        return true;
    // An .xml file passes only without a type: "a.XML" is accepted for an empty type and refused
    // for music.
    return any && ext.equalsIgnoreCase (".xml");
}

juce::String CRFUtilities::GetFileType (const juce::File& file)
{
    return CRFLibUtilities::GetFileType (file);
}

juce::String CRFUtilities::removeExtention (const juce::String& name)
{
    // Only these endings are cut, so a dot inside a title survives: "Take 1.5" stays whole, where
    // a general extension cut would leave "Take 1". One ending is removed at most: "Song.mp3.wav"
    // becomes "Song.mp3". The list is wider than the one for accepted music files.
    static const char* const extensions[] { ".aif", ".aiff", ".wav", ".wave", ".mp3", ".m4a", ".wma", ".pcm" };
    for (const char* extension : extensions)
        if (name.endsWithIgnoreCase (extension))
            return name.dropLastCharacters ((int) strlen (extension));
    return name;
}

juce::String CRFUtilities::GetMusicFolderPath (bool create)
{
    return CHVLPath::GetMusicFolderPath (create, "Pexa", "Riffolo");
}

juce::String CRFUtilities::GetMyRecordingsFolderPath (bool create) { return musicSubfolder ("My Recordings", create); }
juce::String CRFUtilities::getRivEzaFolderPath (bool create) { return musicSubfolder ("Riv Eza", create); }
juce::String CRFUtilities::GetMyRippingsFolderPath (bool create) { return musicSubfolder ("My Rippings", create); }

juce::String CRFUtilities::GetPresetRhythmPatternFolderPath()
{
    return CRFLibUtilities::GetPresetRhythmPatternFolderPath();
}

juce::String CRFUtilities::GetLocalizedName (const juce::XmlElement* element, const juce::String& keyAttribute,
                                             const juce::String& fallbackAttribute)
{
    return CRFLibUtilities::GetLocalizedName (element, keyAttribute, fallbackAttribute);
}

juce::String CRFUtilities::TranslateLinefeed (const juce::String& text)
{
    return text.replace ("##", "\n");
}

bool CRFUtilities::compareVersions (const juce::String& a, const juce::String& b)
{
    return CRFLibUtilities::compareVersions (a, b);
}

// Pieces are trimmed and empty ones dropped, so positions in the result need not match those in
// the text. With "," the text "a, ,b" gives "a", then a blank piece that is skipped, then "b".
juce::StringArray CRFUtilities::split (const juce::String& text, const char* separator)
{
    juce::StringArray pieces;
    const juce::String sep (separator);
    juce::String rest = text;
    while (rest.isNotEmpty())
    {
        // The separator is found ignoring case, so "x" also splits at "X". An empty separator
        // would match at 0 and never shorten the rest; treating it as not found returns the whole
        // trimmed text as one piece.
        const int at = sep.isEmpty() ? -1 : rest.indexOfIgnoreCase (sep);
        const auto piece = (at < 0 ? rest : rest.substring (0, at)).trim();
        if (piece.isNotEmpty())
            pieces.add (piece);
        if (at < 0)
            break;
        rest = rest.substring (at + sep.length());
    }
    return pieces;
}

// Adds up the widths however the screens are arranged: two of 1920 by 1080 give 3840, even when
// one stands above the other.
int CRFUtilities::GetAllMonitorDisplayAreaWidth()
{
    int sum = 0;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        sum += display.totalArea.getWidth();
    return sum;
}

// The same sum for heights: those two screens give 2160, also when they stand side by side.
int CRFUtilities::GetAllMonitorDisplayAreaHeight()
{
    int sum = 0;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        sum += display.totalArea.getHeight();
    return sum;
}

juce::File CRFUtilities::GetNimbraUpdateProgram()
{
    // <prefix>/bin/Riffolo beside <prefix>/lib/riffolo/nimbraupdate.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
        .getParentDirectory()
        .getSiblingFile ("lib")
        .getChildFile ("riffolo")
        .getChildFile ("nimbraupdate");
}

bool CRFUtilities::OpenNimbraUpdate (bool verbose)
{
    const auto program = GetNimbraUpdateProgram();
    // Checked first, so an installation without the update program gets false and no start is
    // attempted.
    if (! program.existsAsFile())
        return false;
    return CHVLLauncher::Start (program, { "Riffolo", verbose ? "verbose" : "silent" });
}

juce::String CRFUtilities::getApplicationDescription (bool forRecording)
{
    const juce::String name ("Riffolo");
    const juce::String version (kRFApplicationVersion);
    // The short form goes into recordings as the album text; the long one, with the operating
    // system's name, serves as the encoding device.
    if (forRecording)
        return name + " " + version + " Recording";
    return "Pexa " + name + " ver." + version + " (" + juce::SystemStats::getOperatingSystemName() + ")";
}

juce::String CRFUtilities::getLAMEApplicationPath()
{
    return CJuceLAMEMP3FileWrite::FindEncoderProgram().getFullPathName();
}

std::unique_ptr<juce::XmlElement> CRFUtilities::CreateDragSourceDescriptionToXml (const juce::String& text)
{
    // Empty text gives null without going through the parser.
    return text.isEmpty() ? nullptr : CHVLXml::Parse (text);
}

juce::Justification CRFUtilities::GetJustificationByValueType (const juce::String& valueType)
{
    // Numeric kinds are set to the right so that their digits line up in a column; any other type
    // name, including one in different case, goes to the left.
    const bool number = valueType == "Time" || valueType == "Int" || valueType == "Float";
    return juce::Justification (number ? juce::Justification::centredRight : juce::Justification::centredLeft);
}
