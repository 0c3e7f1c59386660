#pragma once

#include "app/PreferencesListener.h"
#include "base/CHVLListenerOwner.h"
#include "base/CHVLSingleton.h"

#include <memory>

// The settings store: one XML document addressed by section, parameter and attribute, kept in
// memory for the whole run and saved to "Preferences3.xml" in the application data folder. Every
// read takes a default; a missing file, section, parameter or attribute is never an error.
// Any thread: every operation runs under the class lock, and listeners are told of each
// SetAttribute under that lock on the writing thread.
class Preferences : public CHVLSingleton<Preferences>,
                    public CHVLListenerOwner<Riffolo::PreferencesListener>
{
public:
    juce::CriticalSection& ObtainCriticalSection() override { return sm_mCritical; }

    // Reads the store file (taking over "Preferences.xml" once), merges the template's missing
    // sections and runs the preference migrations. Neither saves nor notifies. A file that does
    // not parse is copied aside under a numbered name and the store starts as for a missing file.
    void Load();

    // Writes the document owner-only through a temporary file renamed over the store, so the old
    // file survives a failed or interrupted write. False when nothing was written.
    bool Save();

    void LoadTemplateFromRes();

    // Live elements owned by the document; direct changes are saved but not notified. An empty
    // parameter name stands for the section element itself. Names match without regard to case.
    juce::XmlElement* GetSection (const juce::String& section, bool create);
    juce::XmlElement* GetParam (const juce::String& section, const juce::String& parameter, bool create);

    // A deep copy of the element replaces the section of the same tag, or is appended.
    void ReplaceSection (const juce::XmlElement* section);

    juce::String GetStringAttribute (const juce::String& section, const juce::String& parameter,
                                     const juce::String& attribute, const juce::String& defaultValue);
    int GetIntAttribute (const juce::String& section, const juce::String& parameter,
                         const juce::String& attribute, int defaultValue);
    // A value that is not a finite number (NaN, an infinity) gives the default; with a range, a
    // finite one is limited to it.
    double GetDoubleAttribute (const juce::String& section, const juce::String& parameter,
                               const juce::String& attribute, double defaultValue);
    double GetDoubleAttribute (const juce::String& section, const juce::String& parameter,
                               const juce::String& attribute, double defaultValue, double lo, double hi);
    bool GetBoolAttribute (const juce::String& section, const juce::String& parameter,
                           const juce::String& attribute, bool defaultValue);

    // Creates what is missing, sets the value and tells every listener, also when it did not change.
    // Booleans go through the int form.
    void SetAttribute (const juce::String& section, const juce::String& parameter,
                       const juce::String& attribute, const juce::String& value);
    void SetAttribute (const juce::String& section, const juce::String& parameter,
                       const juce::String& attribute, int value);
    void SetAttribute (const juce::String& section, const juce::String& parameter,
                       const juce::String& attribute, double value);

    bool IsAutoRecStopEnabled();
    void SetAutoRecStopEnabled (bool enabled);
    double getCountingStartThreshold();
    void setCountingStartThreshold (double threshold);
    int getCountingStartCountVolume();
    void setCountingStartCountVolume (int volume);
    int getCountingStartRecTiming();
    void setCountingStartRecTiming (int timing);

    juce::File GetFile() const;
    // Where the last Load put a copy of a store file that did not parse; none when it parsed.
    juce::File GetDamagedFileCopy() const;

private:
    friend class CHVLSingleton<Preferences>;

    Preferences() = default;
    ~Preferences() override;

    void notifyAttributeChanged (const juce::String& section, const juce::String& parameter,
                                 const juce::String& attribute);
    bool setAsideDamagedFile (const juce::MemoryBlock& content);

    std::unique_ptr<juce::XmlElement> m_pDocument;
    std::unique_ptr<juce::XmlElement> m_pTemplate;
    juce::File m_file;
    juce::File m_damagedFileCopy;
    // Cleared when a damaged store could not be copied aside: it is then never overwritten.
    bool m_bMayWriteFile = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Preferences)
};
