// The application object's start-up and shut-down over a view layer of plain components: a damaged
// preferences file is named once the window is up, and a failed library save keeps the caches.
#include "AppTestSupport.h"

#include "app/CRFApp.h"
#include "app/Preferences.h"
#include "base/CHVLPath.h"
#include "library/CRFLibraryManager.h"

#include <gtest/gtest.h>

using riffolo::test::FakeAppUi;

namespace
{
class AppLifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
        CRFApp::SetUi (&ui);
        folder = juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo"));
        folder.deleteRecursively();
        folder.createDirectory();
    }
    void TearDown() override
    {
        CRFApp::SetUi (nullptr);
        folder.deleteRecursively();
    }

    FakeAppUi ui;
    juce::File folder;
};
} // namespace

TEST_F (AppLifecycleTest, ADamagedPreferencesFileIsNamedToTheUserOnceTheWindowExists)
{
    folder.getChildFile ("Preferences3.xml").replaceWithText ("<Preferences><Window");
    CRFApp app;
    app.initialise ({});
    EXPECT_NE (app.GetMainWindow(), nullptr);
    EXPECT_TRUE (ui.damagedCopy.existsAsFile());
    EXPECT_EQ (ui.damagedCopy.getParentDirectory(), folder);
    EXPECT_EQ (ui.damagedCopy.loadFileAsString(), "<Preferences><Window");
    app.shutdown();
}

TEST_F (AppLifecycleTest, AFailedLibrarySaveKeepsBothCaches)
{
    CRFApp app;
    app.initialise ({});
    EXPECT_EQ (ui.damagedCopy, juce::File());
    auto* library = CRFLibraryManager::GetInstance();
    const juce::File caches[] { juce::File (library->GetLibraryCacheFilePath()), juce::File (library->getIIILibraryCacheFilePath()) };
    for (const auto& cache : caches)
        ASSERT_TRUE (cache.replaceWithText ("<Libraries/>"));
    // Something in the way of the library file: the save cannot replace it.
    const juce::File libraryFile (library->getIIILibraryFilePath());
    libraryFile.deleteFile();
    ASSERT_TRUE (libraryFile.createDirectory());

    app.shutdown();
    for (const auto& cache : caches)
        EXPECT_TRUE (cache.existsAsFile()) << cache.getFullPathName();
    EXPECT_TRUE (folder.getChildFile ("Preferences3.xml").existsAsFile()); // the rest was saved
}
