#include "support/TempFolder.h"

#include <cstdlib>
#include <string>

namespace riffolo::test
{
namespace
{
// mkdtemp picks and creates the name in one step, so test processes running side by side
// never share a folder.
juce::File makeUniqueFolder()
{
    const auto base = juce::File::getSpecialLocation (juce::File::tempDirectory);
    base.createDirectory();
    std::string pattern = base.getChildFile ("riffolo-test-XXXXXX").getFullPathName().toStdString();
    if (mkdtemp (pattern.data()) == nullptr)
        return {};
    return juce::File (pattern);
}
} // namespace

TempFolder::TempFolder()
    : m_folder (makeUniqueFolder())
{
}

TempFolder::TempFolder (const juce::String& name)
    : m_folder (juce::File (RIFFOLO_BINARY_DIR).getChildFile ("test-folders").getChildFile (name))
{
    m_folder.deleteRecursively();
    m_folder.createDirectory();
}

TempFolder::~TempFolder()
{
    if (m_folder != juce::File())
        m_folder.deleteRecursively();
}
} // namespace riffolo::test
