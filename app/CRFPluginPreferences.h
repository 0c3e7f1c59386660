#pragma once

#include "base/CHVLSingleton.h"

#include <memory>

// The small settings document "PluginPreferences.xml", kept apart from the main preferences. Loaded
// at start-up right after them, filled from the bundle's template, and saved at shut-down with the
// running version stamped in. A file that does not parse is kept under a numbered backup name and
// a fresh document is used. Message thread; creation and release go through the class lock.
class CRFPluginPreferences : public CHVLSingleton<CRFPluginPreferences>
{
public:
    static constexpr const char* kFileName = "PluginPreferences.xml";
    static constexpr const char* kRootTag = "PluginPrefs";

    void Load();
    // Writes the document owner-only through a temporary file; false when nothing was written, and
    // the old file then stays.
    bool Save();
    void LoadTemplateFromRes();

    juce::XmlElement* GetRoot() const noexcept { return m_pRoot.get(); }
    juce::File GetFile() const { return m_file; }
    // Where the last Load kept a file that did not parse; none when it parsed.
    juce::File GetDamagedFileCopy() const { return m_damagedCopy; }

private:
    friend class CHVLSingleton<CRFPluginPreferences>;
    CRFPluginPreferences();
    ~CRFPluginPreferences() override;

    juce::File m_file;
    juce::File m_damagedCopy;
    bool m_bMayWriteFile = true;
    std::shared_ptr<juce::XmlElement> m_pRoot;
    std::shared_ptr<juce::XmlElement> m_pTemplate;

    JUCE_DECLARE_NON_COPYABLE (CRFPluginPreferences)
};
