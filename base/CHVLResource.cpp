/*
 * Finds and loads resource files through an ordered list of folders, where the first folder
 * holding the name wins. The constructor builds that list from the preferred languages and then
 * loads the text table through it. LoadXml and LoadImage share one load buffer and hold its lock
 * from the read until decoding ends; FindResource, Load and the text lookups do not take that
 * lock.
 */
#include "base/CHVLResource.h"

#include "base/CImageUtil.h"
#include "base/CMacUtil.h"

#include <cstdlib>
#include <limits>

juce::File CHVLResource::GetBundleFolder()
{
    if (const char* folder = std::getenv ("RIFFOLO_RESOURCE_DIR"); folder != nullptr && *folder != 0)
        return juce::File (juce::String::fromUTF8 (folder));

    // An executable in /usr/bin gives /usr/share/riffolo.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
        .getParentDirectory()
        .getSiblingFile ("share")
        .getChildFile ("riffolo");
}

CHVLResource::CHVLResource()
{
    const auto bundle = GetBundleFolder();

    // "ja_JP" also looks in "ja". The common copy comes after the preferred languages, English after
    // both, as the language every text exists in.
    juce::StringArray languages;

    for (const auto& language : CMacUtil::GetPreferredLanguages())
    {
        languages.addIfNotAlreadyThere (language);
        languages.addIfNotAlreadyThere (language.upToFirstOccurrenceOf ("_", false, false));
    }

    for (const auto& language : languages)
        m_afSearchFolders.add (bundle.getChildFile (language));

    m_afSearchFolders.add (bundle);

    // English among the preferred languages keeps its earlier place: "en_US" gives en_US, en,
    // bundle, while "ja_JP" gives ja_JP, ja, bundle, en.
    if (! languages.contains ("en"))
        m_afSearchFolders.add (bundle.getChildFile ("en"));

    // Needs the finished folder list. One table is loaded, from the first folder that has it; a
    // text missing there is not looked up in the other folders.
    m_pLocalizedStrings = LoadXml ("LocalizableStrings", "xml");

    // Keys are stored in lower case because GetLocalizedString lowers the key it looks for.
    // Without a table the map stays empty and lookups give empty text.
    if (m_pLocalizedStrings != nullptr)
        for (const auto* entry : m_pLocalizedStrings->getChildIterator())
            m_mapTexts.emplace (entry->getTagName().toLowerCase(), entry->getStringAttribute ("Text").trimStart());
}

CHVLResource::~CHVLResource() = default;

juce::File CHVLResource::FindResource (const juce::String& name, const juce::String& type) const
{
    if (name.isEmpty())
        return {};

    const juce::String fileName = type.isEmpty() ? name : name + "." + type;

    for (const auto& folder : m_afSearchFolders)
    {
        const auto candidate = folder.getChildFile (fileName);

        // A folder matches as well as a file; Load turns folders away itself.
        if (candidate.exists())
            return candidate;
    }

    return {};
}

juce::String CHVLResource::GetFullPath (const juce::String& name, const juce::String& type) const
{
    const auto file = FindResource (name, type);
    return file == juce::File() ? juce::String() : file.getFullPathName();
}

// Returns the bytes copied, while *pSize gets the whole file's size, or -1 when there is no such
// file. A null buffer therefore just asks for the size. A 10-byte file read into 4 bytes returns 4
// and sets *pSize to 10. No terminator is added.
int CHVLResource::Load (const juce::String& name, const juce::String& type, unsigned char* buffer, int size, int* pSize) const
{
    const auto file = FindResource (name, type);

    if (file == juce::File() || file.isDirectory())
    {
        if (pSize != nullptr)
            *pSize = -1;
        return 0;
    }

    const auto fileSize = file.getSize();

    if (pSize != nullptr)
        *pSize = static_cast<int> (std::min<juce::int64> (fileSize, std::numeric_limits<int>::max()));

    if (fileSize <= 0 || buffer == nullptr || size <= 0)
        return 0;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return 0;

    return std::max (0, stream.read (buffer, static_cast<int> (std::min<juce::int64> (fileSize, size))));
}

// The caller must hold m_mBufferCritical and keep it while using m_pLoadBuffer, since the next
// load overwrites the contents.
int CHVLResource::ReadIntoBuffer (const juce::String& name, const juce::String& type)
{
    int size = 0;
    Load (name, type, nullptr, 0, &size);

    if (size <= 0)
        return 0;

    // The buffer only grows here; its old contents are not needed, so the block is replaced rather
    // than resized.
    if (m_iLoadBufferSize < size)
    {
        m_pLoadBuffer.free();
        m_pLoadBuffer.malloc (static_cast<size_t> (size));
        m_iLoadBufferSize = size;
    }

    // The count really read is returned, because the file can have changed since its size was
    // asked. Bytes beyond it may be left from an earlier load.
    return Load (name, type, m_pLoadBuffer.get(), size, nullptr);
}

std::unique_ptr<juce::XmlElement> CHVLResource::LoadXml (const juce::String& name, const juce::String& type)
{
    const juce::ScopedLock lock (m_mBufferCritical);
    const int size = ReadIntoBuffer (name, type);

    if (size <= 0)
        return nullptr;

    return juce::parseXML (juce::String::fromUTF8 (reinterpret_cast<const char*> (m_pLoadBuffer.get()), size));
}

juce::Image CHVLResource::LoadImage (const juce::String& name, const juce::String& type)
{
    const juce::ScopedLock lock (m_mBufferCritical);
    const int size = ReadIntoBuffer (name, type);

    if (size <= 0)
        return {};

    return CImageUtil::DecodePicture (m_pLoadBuffer.get(), static_cast<size_t> (size), CImageUtil::kMaxResourceSide);
}

juce::Image CHVLResource::LoadImageHVL (const juce::String& name, const juce::String& type)
{
    return LoadImage (name, type);
}

juce::String CHVLResource::Text (const juce::String& key)
{
    const auto* resources = GetInstance();
    return resources != nullptr ? resources->GetLocalizedString (key) : juce::String();
}

juce::String CHVLResource::GetLocalizedString (const juce::String& key) const
{
    const auto entry = m_mapTexts.find (key.toLowerCase());
    return entry != m_mapTexts.end() ? entry->second : juce::String();
}

// Both fields are reset together: with a stale size ReadIntoBuffer would skip the allocation, and
// Load would return 0 for the null buffer.
void CHVLResource::DisposeBuffer()
{
    const juce::ScopedLock lock (m_mBufferCritical);
    m_pLoadBuffer.free();
    m_iLoadBufferSize = 0;
}
