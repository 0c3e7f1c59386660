/*
 * Keeps the recent-file lists in step with one XML file. The constructor sets the size limits and
 * calls flush(), which only reads that first time; every later flush(), the destructor's included,
 * writes if needed and then reloads the lists. One table pairs each stored name with its list and
 * drives all the loops.
 */
#include "app/StoredSettings.h"

#include "base/CHVLPath.h"
#include "base/CHVLSafeFile.h"
#include "base/CHVLXml.h"

JUCE_IMPLEMENT_SINGLETON (StoredSettings)

namespace
{
struct ListKey
{
    const char* key;
    juce::RecentlyOpenedFilesList StoredSettings::*list;
};

const ListKey kLists[] {
    { "recentRivezaFiles", &StoredSettings::recentRivezaFiles },
    { "recentAudioFiles", &StoredSettings::recentAudioFiles },
    { "recentFiles", &StoredSettings::recentFiles },
};
} // namespace

StoredSettings::StoredSettings()
{
    for (const auto& entry : kLists)
        (this->*entry.list).setMaxNumberOfItems (kMaxEntries);
    flush();
}

StoredSettings::~StoredSettings()
{
    flush();
    // JUCE's singleton macros need this in the destructor, or the holder would keep a pointer to
    // the deleted object.
    clearSingletonInstance();
}

juce::String StoredSettings::getSettingsFilePath()
{
    return CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo") + juce::File::getSeparatorString()
           + "RecentlyOpenedFiles.xml";
}

void StoredSettings::flush()
{
    const juce::File file (getSettingsFilePath());

    // The file has the framework's properties form; it is written owner-only, like every other
    // personal file, and only when the lists changed.
    if (m_bRead)
    {
        juce::XmlElement document ("PROPERTIES");
        for (const auto& entry : kLists)
        {
            auto* value = document.createNewChildElement ("VALUE");
            value->setAttribute ("name", entry.key);
            value->setAttribute ("val", (this->*entry.list).toString());
        }
        const auto text = document.toString();
        // The text is remembered only after a successful write, so the comparison is with what
        // last reached the file.
        if (text != m_sWritten && CHVLSafeFile::WriteOwnerOnly (file, text.toRawUTF8(), text.getNumBytesAsUTF8()))
            m_sWritten = text;
    }

    const auto document = file.existsAsFile() ? CHVLXml::ParseFile (file) : nullptr;
    for (const auto& entry : kLists)
    {
        juce::String stored;
        // Without a document, or with another root tag, stored stays empty and the list is
        // cleared. If a name occurs twice, the last value wins.
        if (document != nullptr && document->hasTagName ("PROPERTIES"))
            for (auto* value : document->getChildWithTagNameIterator ("VALUE"))
                if (value->getStringAttribute ("name") == entry.key)
                    stored = value->getStringAttribute ("val");

        auto& list = this->*entry.list;
        list.restoreFromString (stored);
        list.removeNonExistentFiles();
    }
    m_bRead = true;
}
