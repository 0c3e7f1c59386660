#pragma once

#include <juce_core/juce_core.h>

namespace riffolo::test
{
// A fresh folder under the system temporary folder, deleted with the object.
class TempFolder
{
public:
    TempFolder();
    // A folder of that name under the build folder, emptied first: for a folder whose path a
    // screenshot shows, the same in every run. One test at a time may use a name.
    explicit TempFolder (const juce::String& name);
    ~TempFolder();

    const juce::File& get() const noexcept { return m_folder; }
    juce::File operator/ (const juce::String& name) const { return m_folder.getChildFile (name); }

private:
    juce::File m_folder;

    JUCE_DECLARE_NON_COPYABLE (TempFolder)
};
} // namespace riffolo::test
