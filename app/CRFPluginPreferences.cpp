/*
 * Loading parses the file, falls back to an empty root, adds the template's missing sections and
 * then runs the compatibility converters over the result. Saving stamps the version into that same
 * root and writes it out. The flag set while loading decides whether saving may touch the file at
 * all, and the destructor saves whatever root is held.
 */
#include "app/CRFPluginPreferences.h"

#include "app/CRFGetVersion.h"
#include "base/CHVLPath.h"
#include "base/CHVLResource.h"
#include "base/CHVLSafeFile.h"
#include "base/CHVLXml.h"
#include "convert/CRFDataCompatibleChecker.h"

CRFPluginPreferences::CRFPluginPreferences()
{
    m_uuidID = juce::Uuid ("00000000000000000000000000000000");
    m_file = juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo")).getChildFile (kFileName);
}

CRFPluginPreferences::~CRFPluginPreferences()
{
    if (m_pRoot != nullptr)
        Save();
}

void CRFPluginPreferences::Load()
{
    m_pRoot.reset();
    m_damagedCopy = juce::File();
    // Set anew on each load, so a refusal from an earlier load does not block saving after a good
    // one.
    m_bMayWriteFile = true;
    if (m_file.existsAsFile())
    {
        juce::MemoryBlock content;
        const bool readable = m_file.loadFileAsData (content);
        if (readable)
            m_pRoot = CHVLXml::Parse (content.getData(), content.getSize());
        if (m_pRoot == nullptr)
        {
            // Kept aside first: the next save overwrites the file only when the copy is safe.
            const auto folder = m_file.getParentDirectory();
            const auto copy = folder.getChildFile (
                CHVLPath::GetUniqueNameByNumbering (folder.getFullPathName(), "PluginPreferences damaged ", ".xml", 1));
            // A file that could not be read gives no bytes worth keeping, so no copy is made and
            // Save refuses until a later Load succeeds in reading or copying it.
            m_bMayWriteFile = readable && CHVLSafeFile::WriteOwnerOnly (copy, content.getData(), content.getSize());
            if (m_bMayWriteFile)
                m_damagedCopy = copy;
        }
    }
    if (m_pRoot == nullptr)
        m_pRoot = std::make_shared<juce::XmlElement> (kRootTag);

    LoadTemplateFromRes();
    // Only top-level elements are compared, by tag name: one that exists is kept as it is, even if
    // the template's has more attributes. The new element is a deep copy because the root takes
    // ownership while the template is kept for the next load.
    if (m_pTemplate != nullptr)
        for (auto* child : m_pTemplate->getChildIterator())
            if (! child->isTextElement() && m_pRoot->getChildByName (child->getTagName()) == nullptr)
                m_pRoot->addChildElement (new juce::XmlElement (*child));

    // Runs after the merge, so that values which came from the template are converted too.
    CRFDataCompatibleChecker::convertAudioFormatToWMAForciblyIfNeeded (m_pRoot.get());
    CRFDataCompatibleChecker::convertBufferSizeTo256ForciblyIfNeeded (m_pRoot.get());
}

bool CRFPluginPreferences::Save()
{
    if (m_pRoot == nullptr || ! m_bMayWriteFile)
        return false;
    auto* version = m_pRoot->getChildByName ("Version");
    if (version == nullptr)
        version = m_pRoot->createNewChildElement ("Version");
    version->setAttribute ("Version", CRFGetVersion::getVersion (true));

    // Everything is first brought to a bare line feed; replacing directly would turn an existing
    // "\r\n" into "\r\r\n".
    const auto text = m_pRoot->toString().replace ("\r\n", "\n").replace ("\n", "\r\n");
    const auto utf8 = text.toStdString();
    return CHVLSafeFile::WriteOwnerOnly (m_file, utf8.data(), utf8.size());
}

void CRFPluginPreferences::LoadTemplateFromRes()
{
    // A template that failed to load stays null and is tried again on the next call.
    if (m_pTemplate != nullptr)
        return;
    if (auto* resources = CHVLResource::GetInstance())
        m_pTemplate = resources->LoadXml ("PluginPrefs_Template", "xml");
}
