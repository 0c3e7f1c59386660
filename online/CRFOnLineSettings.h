#pragma once

#include <juce_core/juce_core.h>

// The preference values the online client reads and the account keeps, in the preferences store's
// own addressing. The application installs its store (CRFOnLineService::SetSettings); until then an
// in-memory document serves. Every operation is called from any thread and locks on its own.
class CRFOnLineSettings
{
public:
    virtual ~CRFOnLineSettings() = default;

    virtual juce::String GetStringAttribute (const juce::String& section, const juce::String& parameter,
                                             const juce::String& attribute, const juce::String& fallback) = 0;
    // Removes every child of the document root with this tag.
    virtual void RemoveSections (const juce::String& tag) = 0;
    // Appends a deep copy of the element to the document root.
    virtual void AddSection (const juce::XmlElement& section) = 0;
};

// A settings document kept in memory only.
class CRFOnLineMemorySettings : public CRFOnLineSettings
{
public:
    juce::String GetStringAttribute (const juce::String& section, const juce::String& parameter,
                                     const juce::String& attribute, const juce::String& fallback) override;
    void RemoveSections (const juce::String& tag) override;
    void AddSection (const juce::XmlElement& section) override;

    // Sets one attribute, creating the section and parameter when missing.
    void SetAttribute (const juce::String& section, const juce::String& parameter,
                       const juce::String& attribute, const juce::String& value);
    // A copy of the whole document.
    std::unique_ptr<juce::XmlElement> CopyDocument() const;

private:
    mutable juce::CriticalSection m_lock;
    juce::XmlElement m_document { "Preferences" };
};
