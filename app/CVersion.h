#pragma once

#include "base/CHVLSingleton.h"

#include <juce_core/juce_core.h>

#include <memory>

// The version file the three programs share (XML root "Version"): the main application writes its
// entries at start-up, the update programs read them. Nothing is written until the object goes.
// Threads: SetAttribute and GetAttribute under the class lock from any thread; the rest on the
// message thread.
class CVersion : public CHVLSingleton<CVersion>
{
public:
    // <application data>/<company>/<name>.xml; creates only the company folder, removing a folder
    // of the file's name that is in the way.
    void createFile (const juce::String& company, const juce::String& name);
    // Reads the file; a missing or unreadable one gives an empty "Version" root.
    void Load();
    void SetAttribute (const juce::String& name, const juce::String& value);
    juce::String GetAttribute (const juce::String& name);
    juce::File GetFile() const { return m_file; }

private:
    friend class CHVLSingleton<CVersion>;
    CVersion() = default;
    // Writes the document, "\r\n" line ends, through a temporary file renamed over the old one.
    ~CVersion() override;

    juce::File m_file;
    std::unique_ptr<juce::XmlElement> m_pDocument;
    bool m_bTemplateLoaded = false;
    std::unique_ptr<juce::XmlElement> m_pTemplate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CVersion)
};
