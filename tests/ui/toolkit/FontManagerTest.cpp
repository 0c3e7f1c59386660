/*
 * Checks the font that FontManager gives for a list of roles, against one table of expected values
 * for the language text "ja" and one for other texts. A test installs a language, then expectRoles
 * calls the role functions through the pointers in the table and compares name, height, weight and
 * horizontal scale. Other tests follow a font name on to the face that is drawn, through
 * FontManager::ResolveTypefaceName or through CRFLookAndFeel, and check when the shared
 * FontManager instance comes into being. That instance outlives a single test, so the fixture
 * deletes it after each one.
 */
#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/FontManager.h"
#include "ToolkitTestSupport.h"
#include "testing/ui/toolkit/FontManagerTestAccess.h"

#include <gtest/gtest.h>

namespace
{
// One expected row: calling font() under the installed language must give the values beside it.
// The function is a plain pointer without parameters, so a role that takes a size needs a small
// wrapper.
struct RoleCase
{
    const char* role;
    juce::Font (*font)();
    const char* typeface; // null: the default typeface
    // The height the finished font reports, which may differ from the one asked for: defaultFont
    // (11) is expected as 12.5 outside Japanese and as 11 in Japanese.
    float height;
    bool bold;
    // Horizontal scale of the glyphs: 1.0 keeps their natural width, 0.9 narrows them to nine
    // tenths.
    float scale;
};

// These two fix the size argument, so that the roles fit the parameterless pointer in RoleCase.
juce::Font defaultFont11() { return FontManager::defaultFont (11.0f); }
juce::Font preferred20() { return FontManager::preferredFont1 (20.0f); }

// Expected with "en" installed. Where a role has Helvetica here and the default typeface in the
// Japanese table, the height often differs too: defaultFont(11), alertTitle and alertMessage are
// 12.5, 15.5 and 13.5 here against 11, 14 and 12 there.
const RoleCase kOther[] {
    { "defaultFont(11)", defaultFont11, "Helvetica", 12.5f, false, 1.0f },
    { "preferredFont1(20)", preferred20, "Helvetica Neue", 20.0f, true, 1.0f },
    { "alertTitle", FontManager::alertTitle, "Helvetica", 15.5f, true, 1.0f },
    { "alertMessage", FontManager::alertMessage, "Helvetica", 13.5f, false, 1.0f },
    { "routingModelName", FontManager::routingModelName, "Helvetica Neue", 12.0f, true, 1.0f },
    { "menuLabel", FontManager::menuLabel, "Helvetica Neue", 13.0f, true, 1.0f },
    { "pedalMenuLabel", FontManager::pedalMenuLabel, "Helvetica", 10.5f, true, 1.0f },
    { "tooltip", FontManager::tooltip, "Helvetica", 12.5f, true, 1.0f },
    { "menuItem", FontManager::menuItem, "Helvetica", 13.0f, false, 1.0f },
    { "sidebarSelectedMenuItem", FontManager::sidebarSelectedMenuItem, "Helvetica", 10.5f, true, 1.0f },
    { "menuItemPrefs", FontManager::menuItemPrefs, "Helvetica", 14.0f, false, 1.0f },
    { "sliderTextBox", FontManager::sliderTextBox, nullptr, 13.0f, false, 1.0f },
    { "markerMenuItem", FontManager::markerMenuItem, nullptr, 15.0f, false, 1.0f },
    { "menuBar", FontManager::menuBar, nullptr, 14.5f, false, 1.0f },
    { "listHeader", FontManager::listHeader, "Helvetica", 12.5f, true, 1.0f },
    { "listCell", FontManager::listCell, "Helvetica", 12.5f, false, 1.0f },
    { "programNameLabel", FontManager::programNameLabel, "Helvetica", 12.0f, false, 1.0f },
    { "preferences", FontManager::preferences, "Helvetica", 14.0f, false, 1.0f },
    { "labelPrefsGeneral", FontManager::labelPrefsGeneral, nullptr, 15.0f, false, 1.0f },
    { "labelPrefsNote", FontManager::labelPrefsNote, nullptr, 14.0f, false, 1.0f },
    { "labelPrefsAccount", FontManager::labelPrefsAccount, nullptr, 22.0f, true, 1.0f },
    { "getInfoToggleButton", FontManager::getInfoToggleButton, nullptr, 15.0f, false, 1.0f },
    { "getInfoLabel", FontManager::getInfoLabel, nullptr, 13.5f, false, 1.0f },
    { "getInfoLabelDesc", FontManager::getInfoLabelDesc, "Monaco", 12.0f, true, 1.0f },
    { "labelUploadAuthor", FontManager::labelUploadAuthor, nullptr, 17.0f, false, 1.0f },
    { "importCDTitle", FontManager::importCDTitle, nullptr, 13.0f, false, 1.0f },
    { "importCDStatus", FontManager::importCDStatus, nullptr, 15.0f, false, 1.0f },
    { "displayLabelSong", FontManager::displayLabelSong, "Helvetica", 11.0f, true, 1.0f },
    { "getInfoLabelOverview", FontManager::getInfoLabelOverview, nullptr, 14.0f, false, 1.0f },
};

// The same roles in the same order with "ja" installed. Rows that equal the other table, such as
// routingModelName and pedalMenuLabel, are roles whose result does not change with the language.
// menuItem and menuItemPrefs are the two rows with a scale other than 1.0.
const RoleCase kJapanese[] {
    { "defaultFont(11)", defaultFont11, nullptr, 11.0f, false, 1.0f },
    { "preferredFont1(20)", preferred20, "Helvetica Neue", 20.0f, true, 1.0f },
    { "alertTitle", FontManager::alertTitle, nullptr, 14.0f, true, 1.0f },
    { "alertMessage", FontManager::alertMessage, nullptr, 12.0f, false, 1.0f },
    { "routingModelName", FontManager::routingModelName, "Helvetica Neue", 12.0f, true, 1.0f },
    { "menuLabel", FontManager::menuLabel, "Helvetica Neue", 13.0f, true, 1.0f },
    { "pedalMenuLabel", FontManager::pedalMenuLabel, "Helvetica", 10.5f, true, 1.0f },
    { "tooltip", FontManager::tooltip, "Hiragino Kaku Gothic ProN", 11.5f, true, 1.0f },
    { "menuItem", FontManager::menuItem, nullptr, 12.0f, true, 0.9f },
    { "sidebarSelectedMenuItem", FontManager::sidebarSelectedMenuItem, "Helvetica", 10.5f, true, 1.0f },
    { "menuItemPrefs", FontManager::menuItemPrefs, nullptr, 12.0f, true, 0.9f },
    { "sliderTextBox", FontManager::sliderTextBox, nullptr, 11.0f, false, 1.0f },
    { "markerMenuItem", FontManager::markerMenuItem, nullptr, 13.0f, false, 1.0f },
    { "menuBar", FontManager::menuBar, nullptr, 12.5f, false, 1.0f },
    { "listHeader", FontManager::listHeader, nullptr, 11.0f, true, 1.0f },
    { "listCell", FontManager::listCell, nullptr, 11.0f, false, 1.0f },
    { "programNameLabel", FontManager::programNameLabel, nullptr, 11.0f, false, 1.0f },
    { "preferences", FontManager::preferences, nullptr, 13.0f, false, 1.0f },
    { "labelPrefsGeneral", FontManager::labelPrefsGeneral, nullptr, 17.0f, false, 1.0f },
    { "labelPrefsNote", FontManager::labelPrefsNote, nullptr, 14.0f, false, 1.0f },
    { "labelPrefsAccount", FontManager::labelPrefsAccount, "Hiragino Kaku Gothic StdN W8", 17.0f, true, 1.0f },
    { "getInfoToggleButton", FontManager::getInfoToggleButton, nullptr, 15.0f, false, 1.0f },
    { "getInfoLabel", FontManager::getInfoLabel, nullptr, 13.5f, false, 1.0f },
    { "getInfoLabelDesc", FontManager::getInfoLabelDesc, "Osaka-Mono", 15.0f, true, 1.0f },
    { "labelUploadAuthor", FontManager::labelUploadAuthor, nullptr, 17.0f, false, 1.0f },
    { "importCDTitle", FontManager::importCDTitle, nullptr, 14.0f, true, 1.0f },
    { "importCDStatus", FontManager::importCDStatus, nullptr, 15.0f, false, 1.0f },
    { "displayLabelSong", FontManager::displayLabelSong, "Hiragino Kaku Gothic Pro W6", 10.0f, true, 1.0f },
    { "getInfoLabelOverview", FontManager::getInfoLabelOverview, nullptr, 14.0f, false, 1.0f },
};

// The language must be installed before this call, because the role functions run here and not
// when the tables are built. EXPECT checks carry on after a failure, so one run reports all the
// roles that differ, named by c.role.
void expectRoles (const RoleCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        const auto& c = cases[i];
        const auto font = c.font();
        // JUCE's default sans-serif name is a placeholder and not the name of a face on the
        // machine, so a null entry is compared with that placeholder.
        const juce::String expected = c.typeface != nullptr ? juce::String (c.typeface) : juce::Font::getDefaultSansSerifFontName();
        EXPECT_EQ (font.getTypefaceName(), expected) << c.role;
        EXPECT_FLOAT_EQ (font.getHeight(), c.height) << c.role;
        EXPECT_EQ (font.isBold(), c.bold) << c.role;
        EXPECT_FLOAT_EQ (font.getHorizontalScale(), c.scale) << c.role;
    }
}

// The installed face a role's font is drawn with, as the look-and-feel resolves it.
juce::String drawnFace (const juce::Font& font, const juce::String& defaultSans)
{
    auto name = font.getTypefaceName();
    // The placeholder has to be replaced before resolving. A default given by the caller wins;
    // without one the pinned name is used, and either may itself be an alias that
    // ResolveTypefaceName maps further.
    if (name == juce::Font::getDefaultSansSerifFontName())
        name = defaultSans.isNotEmpty() ? defaultSans : FontManager::PinnedSansSerifName();
    return FontManager::ResolveTypefaceName (name);
}

// Deletes the shared instance after each test, so that a language installed by one test cannot
// change the fonts seen by the next.
class FontRoles : public ::testing::Test
{
protected:
    void TearDown() override { FontManager::DeleteInstance(); }
};
} // namespace

TEST_F (FontRoles, EveryRoleOutsideJapanese)
{
    FontManager::InstallForLanguage ("en");
    expectRoles (kOther, std::size (kOther));
}

TEST_F (FontRoles, EveryRoleInJapanese)
{
    FontManager::InstallForLanguage ("ja");
    expectRoles (kJapanese, std::size (kJapanese));
}

TEST_F (FontRoles, OnlyTheExactJaSelectsJapanese)
{
    // Spelling out the first pair fixes the element type for the braces after it. The cases show
    // that the text is matched whole and with its case: "JA", "ja_JP" and "jap" give 0, the same
    // as "en".
    for (const auto& [text, language] : { std::pair { "ja", 1 }, { "JA", 0 }, { "ja_JP", 0 }, { "jap", 0 }, { "", 0 }, { "en", 0 } })
    {
        // Each pass relies on a new install replacing the language of the pass before; nothing is
        // deleted in between.
        FontManager::InstallForLanguage (text);
        EXPECT_EQ (FontManagerTestAccess::language (FontManager::GetInstance()), language) << text;
    }
}

TEST_F (FontRoles, TheBundleWithoutALanguageTextIsNotJapanese)
{
    // The English bundle has no "ja"; the instance decides from it on first use.
    riffolo::test::BundleResources bundle;
    // Drops any instance made before the bundle was in place, so that menuItem below has to build
    // a new one.
    FontManager::DeleteInstance();
    // menuItem tells the two languages apart by name: Helvetica here, the default typeface in
    // Japanese.
    EXPECT_EQ (FontManager::menuItem().getTypefaceName(), "Helvetica");
    EXPECT_EQ (FontManagerTestAccess::language (FontManager::GetInstance()), FontManager::kLanguageOther);
}

TEST_F (FontRoles, RolesThatDoNotNeedTheInstanceNeverCreateIt)
{
    FontManager::DeleteInstance();
    // The returned fonts are dropped, since what counts is whether the calls create the instance.
    // These roles have equal rows in both tables.
    for (auto role : { &FontManager::routingModelName, &FontManager::menuLabel, &FontManager::pedalMenuLabel,
                       &FontManager::sidebarSelectedMenuItem, &FontManager::getInfoLabel })
        role();
    FontManager::preferredFont1 (12.0f);
    // GetInstance would be no use here, as asking through it could create the very instance that
    // must be absent.
    EXPECT_EQ (FontManager::GetInstanceWithoutCreating(), nullptr);

    // labelPrefsNote also has equal rows in both tables, yet it creates the instance. Equal
    // results therefore do not tell whether a role needs it.
    FontManager::labelPrefsNote();
    EXPECT_NE (FontManager::GetInstanceWithoutCreating(), nullptr);
}

TEST_F (FontRoles, EveryResolvedFaceIsInstalled)
{
    // Asks the machine for its faces, so the result depends on the fonts installed where the test
    // runs.
    const auto installed = juce::Font::findAllTypefaceNames();
    for (const auto& [language, defaultSans] : { std::pair { "en", "" }, std::pair { "ja", "Hiragino Kaku Gothic ProN" } })
    {
        FontManager::InstallForLanguage (language);
        // Both tables have 29 rows and so the same array type, which lets the conditional yield an
        // array. With a row added to one table alone it would yield a pointer, and the loop below
        // would not compile.
        const auto& cases = juce::String (language) == "ja" ? kJapanese : kOther;
        for (const auto& c : cases)
        {
            const auto face = drawnFace (c.font(), defaultSans);
            EXPECT_TRUE (installed.contains (face)) << c.role << " in " << language << " resolves to " << face;
        }
    }
}

TEST_F (FontRoles, TheLookAndFeelDrawsAliasesWithTheInstalledFaces)
{
    CRFLookAndFeel lookAndFeel;
    // Each pair holds a font as a caller asks for it and the face it must be drawn with. The last
    // one names no typeface and so takes the default.
    const std::pair<juce::Font, const char*> cases[] {
        { juce::Font ("Helvetica", 12.0f, juce::Font::plain), "Liberation Sans" },
        { juce::Font ("Arial Black", 12.0f, juce::Font::plain), "Liberation Sans" },
        { juce::Font ("Monaco", 12.0f, juce::Font::plain), "DejaVu Sans Mono" },
        { juce::Font ("Hiragino Kaku Gothic ProN", 12.0f, juce::Font::plain), "IPAGothic" },
        { juce::Font (12.0f), "Liberation Sans" },
    };
    for (const auto& [font, face] : cases)
    {
        auto typeface = lookAndFeel.getTypefaceForFont (font);
        // Stops the test here on null, before the next line dereferences the typeface.
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), face) << font.getTypefaceName();
    }

    // "Arial Black" carries its weight in its name, while the face it resolves to does not. The
    // weight comes back through the pointer instead of being lost.
    bool bold = false;
    EXPECT_EQ (FontManager::ResolveTypefaceName ("Arial Black", &bold), "Liberation Sans");
    EXPECT_TRUE (bold);

    // The same unnamed font gave Liberation Sans above. The new default is an alias too, so this
    // shows the default being replaced first and then resolved to an installed face.
    lookAndFeel.setDefaultSansSerifTypefaceName ("Hiragino Kaku Gothic ProN");
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (12.0f))->getName(), "IPAGothic");
}
