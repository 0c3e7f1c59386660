#pragma once

#include "base/CHVLSingleton.h"

#include <juce_core/juce_core.h>
#include <memory>

// The version file shared by the three programs: one attribute per installed component on the root
// element "Version" (the component's title without blanks, its dotted version as the value).
// The main application records versions; the update programs read them and never overwrite a file
// that exists (SetKeepExistingFile), creating one only where none was found.
// Every operation takes the class lock, so any thread may call them.
class CVersion : public CHVLSingleton<CVersion>
{
public:
    // The file "<application data>/<company>/<name>.xml"; an empty folder of that name is removed.
    void createFile (const juce::String& company, const juce::String& name);
    // Reads the file when it exists as a file (no document when it does not parse); with no file,
    // starts an empty "Version" document.
    void Load();
    // Writes the document as XML with CR LF line ends. False when nothing was written (no document,
    // an existing file kept, or a failed write).
    bool Save();

    // With keep on, Save only ever creates a missing file and leaves an existing one as it is.
    void SetKeepExistingFile (bool keep);

    juce::String GetStringAttribute (const juce::String& name, const juce::String& defaultValue) const;
    int GetIntAttribute (const juce::String& name, int defaultValue) const;
    double GetDoubleAttribute (const juce::String& name, double defaultValue) const;
    bool GetBoolAttribute (const juce::String& name, bool defaultValue) const;

    void SetAttribute (const juce::String& name, const juce::String& value);
    void SetAttribute (const juce::String& name, int value);
    void SetAttribute (const juce::String& name, double value);

    juce::File GetFile() const;
    bool HasDocument() const;

    // The bytes Save writes for a document.
    static juce::MemoryBlock Serialise (const juce::XmlElement& root);

    ~CVersion() override;

private:
    friend class CHVLSingleton<CVersion>;
    CVersion() = default;

    std::unique_ptr<juce::XmlElement> m_pRoot;
    juce::File m_fFile;
    bool m_bKeepExistingFile = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CVersion)
};
