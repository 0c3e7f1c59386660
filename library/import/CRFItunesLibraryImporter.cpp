/*
 * Reads track locations out of a property-list library file and uses its MD5 digest to tell
 * whether an import is due. The constructor empties the target list, GetFilePaths parses the file
 * and stores the digest as "Hash", and Postprocess blanks it after a cancel. shouldImport and
 * HasImportedAFile read that same setting, which carries the state from one import to the next.
 */
#include "library/import/CRFItunesLibraryImporter.h"

#include "audio/file/CRegularFile.h"
#include "base/CHVLTranslateString.h"

#include <juce_cryptography/juce_cryptography.h>
#include "base/CHVLXml.h"
#include "library/CRFLibraryHooks.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"

namespace
{
constexpr const char* kSection = "ITunes";
constexpr const char* kElement = "Settings";

juce::String readSetting (const char* attribute)
{
    auto* store = CRFLibraryManager::GetInstance();
    auto* settings = store != nullptr ? store->GetSettings() : nullptr;
    return settings != nullptr ? settings->GetStringAttribute (kSection, kElement, attribute, {}) : juce::String();
}

void writeSetting (const char* attribute, const juce::String& value)
{
    auto* store = CRFLibraryManager::GetInstance();
    if (auto* settings = store != nullptr ? store->GetSettings() : nullptr)
        settings->SetAttribute (kSection, kElement, attribute, value);
}

// The element that follows the first "key" child whose text is exactly key.
const juce::XmlElement* valueForKey (const juce::XmlElement& dict, const juce::String& key)
{
    // Keys and values are siblings in turn, so a key's value is the next element. Only direct
    // children are searched: a key of the same name deeper down is not found, and a key with
    // nothing after it gives null.
    for (auto* child = dict.getChildByName ("key"); child != nullptr; child = child->getNextElementWithTagName ("key"))
        if (child->getAllSubText() == key)
            return child->getNextElement();

    return nullptr;
}
} // namespace

CRFItunesLibraryImporter::CRFItunesLibraryImporter (const juce::String& playlistName)
    : m_sPlaylistName (playlistName)
{
    if (auto* store = CRFLibraryManager::GetInstance())
    {
        // The tree lock covers both finding the list and emptying it, so no other holder of the
        // lock sees it half cleared.
        const juce::ScopedLock lock (store->GetTreeLock());
        if (auto* list = store->GetSpecialSourceListByID (CRFLibraryManager::kListITunes, true))
            list->RemoveAllChildren (true);
    }
}

juce::String CRFItunesLibraryImporter::GetiTunesLibraryPath()
{
    return readSetting ("LibraryPath");
}

juce::String CRFItunesLibraryImporter::ComputeDigest (const juce::File& file)
{
    return CRegularFile::Is (file) ? juce::MD5 (file).toHexString() : juce::String();
}

bool CRFItunesLibraryImporter::shouldImport()
{
    const auto stored = readSetting ("Hash");
    const juce::File file (GetiTunesLibraryPath());

    if (GetiTunesLibraryPath().isEmpty() || ! CRegularFile::Is (file))
        return true;

    return ! ComputeDigest (file).equalsIgnoreCase (stored);
}

bool CRFItunesLibraryImporter::HasImportedAFile()
{
    return readSetting ("Hash").isNotEmpty();
}

bool CRFItunesLibraryImporter::ReadTrackFiles (const juce::XmlElement& plist, std::vector<juce::File>& files,
                                               int* skipped)
{
    const auto* top = plist.getFirstChildElement();
    const auto* tracks = top != nullptr ? valueForKey (*top, "Tracks") : nullptr;

    if (tracks == nullptr)
        return false;

    // Under "Tracks" the dicts alternate with keys; stepping by tag name passes over those keys. A
    // track without a "Location" is neither added nor counted as skipped.
    for (auto* track = tracks->getChildByName ("dict"); track != nullptr;
         track = track->getNextElementWithTagName ("dict"))
    {
        for (auto* key = track->getChildByName ("key"); key != nullptr; key = key->getNextElementWithTagName ("key"))
        {
            if (key->getAllSubText() != "Location")
                continue;

            const auto* value = key->getNextElement();
            const auto location = value != nullptr ? value->getAllSubText().trim() : juce::String();

            // Only local files: a stream or shop address is no file to read.
            const auto path = location.startsWithIgnoreCase ("file:")
                                  ? CHVLTranslateString::removeSchemeFromURL (location)
                                  : juce::String();

            // The leading slash is tested before a juce::File is built, as that class expects an
            // absolute path. A location that is not a file: URL has an empty path here and counts
            // as skipped.
            if (path.isNotEmpty() && path.startsWithChar ('/') && CRegularFile::Is (juce::File (path)))
                files.push_back (juce::File (path));
            else if (skipped != nullptr)
                ++*skipped;
        }
    }

    return true;
}

void CRFItunesLibraryImporter::GetFilePaths (std::vector<juce::File>& files)
{
    const juce::File file (GetiTunesLibraryPath());
    auto plist = GetiTunesLibraryPath().isNotEmpty() ? CHVLXml::ParseFile (file) : nullptr;

    if (plist == nullptr || ! ReadTrackFiles (*plist, files, &m_nSkipped))
        return;

    // Reached only when the file was parsed and had "Tracks", so a failed read leaves the earlier
    // digest in place.
    writeSetting ("Hash", ComputeDigest (file));
}

CRFListData* CRFItunesLibraryImporter::GetSourceList()
{
    auto* store = CRFLibraryManager::GetInstance();
    return store != nullptr ? store->GetSpecialSourceListByID (CRFLibraryManager::kListITunes, true) : nullptr;
}

void CRFItunesLibraryImporter::Postprocess (bool cancelled)
{
    // A blank digest never equals that of an existing file, so shouldImport says yes next time and
    // the interrupted import can be repeated.
    if (cancelled)
        writeSetting ("Hash", {});
}
