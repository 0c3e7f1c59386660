#include "app/StoredSettings.h"

#include "base/CHVLPath.h"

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
    m_pSettingsFile.reset();
    clearSingletonInstance();
}

juce::String StoredSettings::getSettingsFilePath()
{
    return CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo") + juce::File::getSeparatorString()
           + "RecentlyOpenedFiles.xml";
}

void StoredSettings::flush()
{
    if (m_pSettingsFile != nullptr)
    {
        for (const auto& entry : kLists)
            m_pSettingsFile->setValue (entry.key, (this->*entry.list).toString());
        m_pSettingsFile.reset(); // saves when it holds changes
    }

    juce::PropertiesFile::Options options;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.commonToAllUsers = false;
    m_pSettingsFile = std::make_unique<juce::PropertiesFile> (juce::File (getSettingsFilePath()), options);

    for (const auto& entry : kLists)
    {
        auto& list = this->*entry.list;
        list.restoreFromString (m_pSettingsFile->getValue (entry.key));
        list.removeNonExistentFiles();
    }
}
