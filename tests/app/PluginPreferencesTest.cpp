// The plug-in preferences file: what a load merges from the template, what a save stamps in, and
// that a file which does not parse is kept aside while a fresh document takes its place.
#include "app/CRFGetVersion.h"
#include "app/CRFPluginPreferences.h"
#include "base/CHVLPath.h"
#include "base/CHVLResource.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace riffolo::test;

namespace
{
// SetUp() empties the data folder and builds the bundle but creates no preferences, so a test
// first writes the file it needs, or none, and then calls load(). The data folder is deleted with
// all it holds, so these tests need a home of their own.
class PluginPreferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo"));
        ASSERT_TRUE (folder.deleteRecursively());
        ASSERT_TRUE (folder.createDirectory().wasOk());
        ASSERT_TRUE ((bundle / "PluginPrefs_Template.xml")
                         .replaceWithText ("<PluginPrefs><Alpha A=\"1\"/><Beta/><Gamma G=\"t\"/></PluginPrefs>"));
        // Set before the resource instance is created, so that the instance can find this bundle
        // from the start.
        setenv ("RIFFOLO_RESOURCE_DIR", bundle.get().getFullPathName().toRawUTF8(), 1);
        CHVLResource::CreateInstance();
    }
    void TearDown() override
    {
        // Makes no pass when a test has already released the instance. The preferences go before
        // the resources they were loaded with.
        while (CRFPluginPreferences::GetInstance() != nullptr)
            CRFPluginPreferences::DestroyInstance();
        CHVLResource::DestroyInstance();
        unsetenv ("RIFFOLO_RESOURCE_DIR");
    }
    juce::File file() const { return folder.getChildFile ("PluginPreferences.xml"); }
    CRFPluginPreferences& load()
    {
        auto* prefs = CRFPluginPreferences::CreateInstance();
        prefs->Load();
        return *prefs;
    }
    // The names come in document order, so comparing two lists checks the order of the children as
    // well as their presence.
    static juce::StringArray tags (const juce::XmlElement& root)
    {
        juce::StringArray names;
        for (auto* child : root.getChildIterator())
            names.add (child->getTagName());
        return names;
    }

    juce::File folder;
    TempFolder bundle;
};
} // namespace

// The file has Beta, Own and Version, the template Alpha, Beta and Gamma. Only Alpha and Gamma are
// missing, so they are appended in the template's order.
TEST_F (PluginPreferences, LoadAddsMissingTemplateChildrenAfterTheFilesOwnAndSaveStampsTheVersion)
{
    ASSERT_TRUE (file().replaceWithText ("<PluginPrefs><Beta B=\"mine\"/><Own X=\"2\"/>"
                                         "<Version Version=\"1.00.0\"/></PluginPrefs>"));
    auto& prefs = load();
    EXPECT_EQ (tags (*prefs.GetRoot()), (juce::StringArray { "Beta", "Own", "Version", "Alpha", "Gamma" }));
    // A child the file had is not replaced by the template's.
    EXPECT_EQ (prefs.GetRoot()->getChildByName ("Beta")->getStringAttribute ("B"), "mine");

    ASSERT_TRUE (prefs.Save());
    const auto text = file().loadFileAsString();
    EXPECT_TRUE (text.contains ("\r\n"));
    // With every CRLF pair taken out, a line feed that is left would be one without its carriage
    // return.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    auto saved = juce::parseXML (text);
    ASSERT_NE (saved, nullptr);
    // The stale 1.00.0 is overwritten in place: the Version element keeps its position, as the
    // comparison of tags below shows.
    EXPECT_EQ (saved->getChildByName ("Version")->getStringAttribute ("Version"), CRFGetVersion::getVersion (true));
    EXPECT_EQ (saved->getChildByName ("Own")->getStringAttribute ("X"), "2");
    EXPECT_EQ (tags (*saved), tags (*prefs.GetRoot()));
}

TEST_F (PluginPreferences, NoFileStartsFromTheTemplateAndTheReleaseSavesWithVersionLast)
{
    EXPECT_FALSE (file().exists());
    auto& prefs = load();
    EXPECT_EQ (tags (*prefs.GetRoot()), (juce::StringArray { "Alpha", "Beta", "Gamma" }));
    // Save() is not called here, so the file read next can come only from the release. Version is
    // absent from the loaded tree and is added by that save.
    CRFPluginPreferences::DestroyInstance();
    auto saved = juce::parseXML (file());
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getTagName(), "PluginPrefs");
    EXPECT_EQ (tags (*saved), (juce::StringArray { "Alpha", "Beta", "Gamma", "Version" }));
}

TEST_F (PluginPreferences, AFileThatDoesNotParseIsKeptAsideAndAFreshRootIsUsed)
{
    const juce::String damaged ("<PluginPrefs><Own X=\"2\"></PluginPr");
    ASSERT_TRUE (file().replaceWithText (damaged));
    auto& prefs = load();
    ASSERT_NE (prefs.GetRoot(), nullptr);
    EXPECT_EQ (prefs.GetRoot()->getTagName(), "PluginPrefs");
    EXPECT_EQ (tags (*prefs.GetRoot()), (juce::StringArray { "Alpha", "Beta", "Gamma" }));
    // The copy must hold the damaged text byte for byte, since the next save replaces the
    // original.
    const auto copy = prefs.GetDamagedFileCopy();
    ASSERT_TRUE (copy.existsAsFile());
    EXPECT_NE (copy, file());
    EXPECT_EQ (copy.loadFileAsString(), damaged);

    // The save replaces the damaged file; the copy stays, and a second damaged file gets a new name.
    ASSERT_TRUE (prefs.Save());
    EXPECT_NE (juce::parseXML (file()), nullptr);
    EXPECT_EQ (copy.loadFileAsString(), damaged);
    ASSERT_TRUE (file().replaceWithText ("not xml"));
    // Loads again on the same instance, which must then report the newer copy and not the first
    // one.
    prefs.Load();
    EXPECT_NE (prefs.GetDamagedFileCopy(), copy);
    EXPECT_EQ (prefs.GetDamagedFileCopy().loadFileAsString(), "not xml");
}
