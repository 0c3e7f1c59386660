#include "support/TempFolder.h"

namespace riffolo::test
{
TempFolder::TempFolder()
    : m_folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("riffolo-test-", "", false))
{
    m_folder.createDirectory();
}

TempFolder::~TempFolder()
{
    m_folder.deleteRecursively();
}
} // namespace riffolo::test
