/*
 * Resolves a song item's XML attributes to an audio file on disk and manages the marker list kept
 * in the same XML. GetPath turns the stored text into a usable path, and Verify builds on it, so a
 * path that GetPath refuses also fails Verify. The Seq methods edit the item's XML in place.
 */
#include "library/CRFSongData.h"

#include "library/CRFLibUtilities.h"

namespace
{
// A preset-relative path stays inside its folder: no parent steps, no home or drive prefix.
bool isContainedRelativePath (const juce::String& path)
{
    if (path.isEmpty() || path.startsWithChar ('~') || path.containsChar ('\\') || path.containsChar (':'))
        return false;

    juce::StringArray parts;
    parts.addTokens (path, "/", "");

    // Only a whole part equal to ".." is refused, so a name such as "a..b.wav" passes.
    for (const auto& part : parts)
        if (part == "..")
            return false;

    return true;
}
} // namespace

juce::String CRFSongData::GetPath() const
{
    auto* xml = GetXml();

    if (xml == nullptr)
        return {};

    const auto path = xml->getStringAttribute ("Path");

    if (xml->getStringAttribute ("ParentPath") != kRhythmPatternsParent)
        return path;

    const auto folder = CRFLibUtilities::GetPresetRhythmPatternFolderPath();
    // Leading slashes are dropped because getChildFile returns an absolute argument as it is,
    // ignoring root; "/Rock/a.wav" becomes "Rock/a.wav" inside the folder.
    const auto relative = path.trimCharactersAtStart ("/");

    if (folder.isEmpty() || ! juce::File::isAbsolutePath (folder) || relative.isEmpty() || ! isContainedRelativePath (relative))
        return {};

    const juce::File root (folder);
    const auto file = root.getChildFile (relative);
    return file.isAChildOf (root) ? file.getFullPathName() : juce::String();
}

bool CRFSongData::Verify() const
{
    const auto path = GetPath();
    return path.isNotEmpty() && juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile();
}

juce::XmlElement* CRFSongData::GetSeq (bool create)
{
    auto* xml = GetXml();

    if (xml == nullptr)
        return nullptr;

    if (auto* seq = xml->getChildByName ("Seq"))
        return seq;

    return create ? xml->createNewChildElement ("Seq") : nullptr;
}

void CRFSongData::ReplaceSeq (juce::XmlElement* seq)
{
    auto* xml = GetXml();

    if (xml == nullptr)
    {
        // Ownership of seq passes in on every path, so it is freed even when there is no XML to
        // hold it.
        delete seq;
        return;
    }

    std::unique_ptr<juce::XmlElement> old;

    if (auto* existing = xml->getChildByName ("Seq"))
    {
        xml->removeChildElement (existing, false);
        old.reset (existing);
    }

    if (seq != nullptr)
        xml->addChildElement (seq);
}
