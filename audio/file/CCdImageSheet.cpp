/*
 * Decides whether a cue or TOC sheet may be handed to libcdio. IsSafe first checks the sheet
 * itself, then walks its lines, splitting each into words and testing those that name a file or
 * start a track. It keeps a count of tracks and whether a file was named, which the order checks
 * and the final test use. The first broken rule ends the check through fail, which passes on the
 * reason.
 */
#include "audio/file/CCdImageSheet.h"

#include "audio/file/CBinaryFile64.h"
#include "base/CHVLNumber.h"

#include <juce_core/juce_core.h>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace
{
// 1048576 bytes, tested before the sheet is loaded into memory.
constexpr juce::int64 kMaxSheetBytes = 1 << 20;

const char* const kCueTrackModes[] = { "AUDIO", "CDG", "MODE1/2048", "MODE1/2352", "MODE2/2048", "MODE2/2324",
                                       "MODE2/2336", "MODE2/2352", "CDI/2336", "CDI/2352" };
const char* const kTocTrackModes[] = { "AUDIO", "MODE0", "MODE1", "MODE1_RAW", "MODE2", "MODE2_FORM1",
                                       "MODE2_FORM2", "MODE2_FORM_MIX", "MODE2_RAW" };

// Returns false in every case, so a check can refuse and give its reason in one return statement.
bool fail (std::string* why, const juce::String& text)
{
    if (why != nullptr)
        *why = text.toStdString();
    return false;
}

// The words of a line; a quoted word keeps its blanks and loses its quotes.
juce::StringArray wordsOf (const juce::String& line)
{
    juce::StringArray words;
    words.addTokens (line, " \t", "\"");
    // Blanks in a row leave empty words, which go here, while the quotes are still on. A quoted
    // empty name therefore survives as an empty word and keeps its place: FILE "" BINARY gives
    // three words, the second one empty.
    words.removeEmptyStrings();
    for (auto& word : words)
        word = word.unquoted();
    return words;
}

// The absolute path with symbolic links resolved, or an empty string when the path does not exist
// or cannot be resolved.
juce::String realPath (const juce::File& file)
{
    char resolved[PATH_MAX] = {};
    return ::realpath (file.getFullPathName().toRawUTF8(), resolved) != nullptr ? juce::String::fromUTF8 (resolved)
                                                                               : juce::String();
}

// The folder must already be resolved by realPath, or the prefixes would not compare. A link
// inside the folder that leads out of it fails, because its target is compared. The added slash
// keeps "/cd/disc2/a.bin" from counting as inside "/cd/disc". Files in subfolders pass.
bool isRegularFileInside (const juce::File& file, const juce::String& folder)
{
    const auto resolved = realPath (file);
    struct stat info {};
    // stat looks at a file without opening it, so a FIFO cannot block here.
    return resolved.startsWith (folder + "/") && ::stat (resolved.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

bool isOneOf (const juce::String& word, const char* const* modes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (word.equalsIgnoreCase (modes[i]))
            return true;
    return false;
}
} // namespace

bool CCdImageSheet::IsSafe (const std::string& sheetPath, std::string* why)
{
    const juce::File sheet (CBinaryFile64Base::ResolvePath (juce::String::fromUTF8 (sheetPath.c_str())));
    struct stat info {};
    // Has to come before the sheet is loaded, as opening a FIFO to read it would wait for a
    // writer.
    if (::stat (sheet.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return fail (why, "the sheet is not a regular file");
    if (info.st_size > kMaxSheetBytes)
        return fail (why, "the sheet is larger than any disc's");

    // Every sheet without the toc extension is judged by the cue rules.
    const bool toc = sheet.hasFileExtension ("toc");
    const auto folder = realPath (sheet.getParentDirectory());
    // libcdio takes a cue sheet's names from its folder and a TOC file's from the working folder.
    const auto base = toc ? juce::File::getCurrentWorkingDirectory() : sheet.getParentDirectory();

    juce::StringArray lines;
    lines.addLines (sheet.loadFileAsString());
    bool haveFile = false;
    int tracks = 0;

    for (const auto& line : lines)
    {
        const auto words = wordsOf (line);
        if (words.isEmpty())
            continue;
        const auto& keyword = words[0];

        if (keyword.equalsIgnoreCase ("FILE") || (toc && (keyword.equalsIgnoreCase ("AUDIOFILE") || keyword.equalsIgnoreCase ("DATAFILE"))))
        {
            // A cue FILE line needs a type after the name, as in FILE "disc.bin" BINARY; a TOC
            // line needs only the name.
            if (words.size() < 2 || words[1].isEmpty() || (! toc && words.size() < 3))
                return fail (why, "a FILE line names no file");
            // getChildFile takes an absolute name as it is, so such a name passes only if it leads
            // into the sheet's folder.
            if (! isRegularFileInside (base.getChildFile (words[1]), folder))
                return fail (why, "\"" + words[1] + "\" is not a regular file in the sheet's folder");
            if (toc && tracks == 0)
                return fail (why, "a FILE line before the first TRACK");
            haveFile = true;
        }
        else if (keyword.equalsIgnoreCase ("TRACK"))
        {
            if (toc)
            {
                // TRACK <mode> [sub-channel mode]
                if (words.size() < 2 || ! isOneOf (words[1], kTocTrackModes, std::size (kTocTrackModes)))
                    return fail (why, "a TRACK line without a known mode");
            }
            else
            {
                // TRACK <nn> <mode>, numbered 1, 2, 3 ... and each after a FILE line.
                const auto number = words.size() >= 2 ? words[1] : juce::String();
                // The word count is tested first, so words[2] exists when the mode is looked up.
                // With one track counted so far, the next line must carry number 2: "TRACK 02
                // AUDIO" passes and "TRACK 03 AUDIO" is refused.
                if (words.size() != 3 || ! number.containsOnly ("0123456789") || number.length() > 2
                    || CHVLNumber::ReadInt (number) != tracks + 1 || ! isOneOf (words[2], kCueTrackModes, std::size (kCueTrackModes)))
                    return fail (why, "a malformed TRACK line: " + line.trim());
                if (! haveFile)
                    return fail (why, "a TRACK line before any FILE line");
            }
            // The count goes up only after the line has passed, so the number check above still
            // sees the tracks before it.
            if (++tracks > 99)
                return fail (why, "more than 99 tracks");
        }
    }

    if (tracks == 0 || ! haveFile)
        return fail (why, "the sheet names no track or no file");
    // libcdio reads a cue sheet's samples from the file of the sheet's name with ".bin".
    if (! toc && ! isRegularFileInside (sheet.withFileExtension ("bin"), folder))
        return fail (why, "\"" + sheet.withFileExtension ("bin").getFileName() + "\" is not a regular file in the sheet's folder");
    return true;
}
