/*
 * Hands out fonts by role, in a Japanese or a general variant. A role that depends on the language
 * asks IsJapanese, which creates the single instance on demand and so fixes the language until
 * that instance is deleted or replaced. The role then builds its font from a requested typeface
 * name or the default face. Requested names are turned into installed faces separately, in
 * ResolveTypefaceName.
 */
#include "ui/toolkit/FontManager.h"

#include "base/CHVLResource.h"

namespace
{
// Shared by all the static methods without a lock. The object is owned by DeleteInstance or by the
// framework's shutdown sweep, whichever comes first.
FontManager* g_pInstance = nullptr;

constexpr int kPlain = juce::Font::plain;
constexpr int kBold = juce::Font::bold;

// The requested name goes into the font unresolved, so a new name used here also needs a row in
// kAliases unless that face is installed or caught by the prefix rule.
juce::Font named (const char* typeface, float height, int style)
{
    return juce::Font (typeface, height, style);
}

// The default typeface: the look-and-feel's default sans-serif face.
juce::Font standard (float height, int style)
{
    return juce::Font (height, style);
}

juce::Font scaled (juce::Font font, float horizontalScale)
{
    font.setHorizontalScale (horizontalScale);
    return font;
}

juce::String languageTextOfBundle()
{
    return CHVLResource::Text ("Language");
}

// Requested typefaces and the installed faces that stand in for them.
struct TypefaceAlias
{
    const char* requested;
    const char* installed;
    bool bold;
};

// Names are compared whole and with case, so "Arial Black" is not caught by the "Arial" row and
// the order of the rows does not matter.
constexpr TypefaceAlias kAliases[] {
    { "Helvetica", "Liberation Sans", false },
    { "Helvetica Neue", "Liberation Sans", false },
    { "Helvetica CY", "Liberation Sans", false },
    { "Arial", "Liberation Sans", false },
    { "Arial Black", "Liberation Sans", true },
    { "Monaco", "DejaVu Sans Mono", false },
    { "Osaka", "IPAGothic", false },
    { "Osaka-Mono", "IPAGothic", false },
    { "Hiragino Kaku Gothic ProN", "IPAGothic", false },
    { "Hiragino Kaku Gothic Pro W6", "IPAGothic", false },
    { "Hiragino Kaku Gothic StdN W8", "IPAGothic", false },
};
} // namespace

FontManager::FontManager (const juce::String& languageText)
    : m_iLanguage (languageText == "ja" ? kLanguageJapanese : kLanguageOther)
{
}

FontManager::~FontManager()
{
    // The framework may delete the object at shutdown without going through DeleteInstance;
    // clearing the pointer here keeps GetInstanceWithoutCreating from returning a dead object.
    if (g_pInstance == this)
        g_pInstance = nullptr;
}

FontManager& FontManager::GetInstance()
{
    if (g_pInstance == nullptr)
        g_pInstance = new FontManager (languageTextOfBundle());
    return *g_pInstance;
}

FontManager* FontManager::GetInstanceWithoutCreating() noexcept
{
    return g_pInstance;
}

void FontManager::DeleteInstance()
{
    // Deleting null does nothing, so this may be called twice or before the instance was ever
    // created.
    delete g_pInstance;
    g_pInstance = nullptr;
}

void FontManager::InstallForLanguage (const juce::String& languageText)
{
    // Fonts already handed out are values and stay as they are; views show the new language's
    // fonts after asking for their roles again.
    DeleteInstance();
    g_pInstance = new FontManager (languageText);
}

bool FontManager::IsJapanese()
{
    // Goes through GetInstance, so the first role that asks this also triggers the lookup of the
    // language text.
    return GetInstance().m_iLanguage == kLanguageJapanese;
}

juce::String FontManager::ResolveTypefaceName (const juce::String& name, bool* bold)
{
    // Cleared before the search, so the caller's flag is defined on the returns that involve no
    // alias as well.
    if (bold != nullptr)
        *bold = false;

    for (const auto& alias : kAliases)
        if (name == alias.requested)
        {
            if (bold != nullptr)
                *bold = alias.bold;
            return alias.installed;
        }

    // Catches members of these families that have no row of their own: "Hiragino Mincho" also
    // becomes "IPAGothic", with *bold left false.
    if (name.startsWith ("Hiragino") || name.startsWith ("Osaka"))
        return "IPAGothic";

    return name;
}

juce::String FontManager::PinnedSansSerifName()
{
    return "Liberation Sans";
}

// --- Roles. Those that read the language create the instance; so do the ones the table marks. ---

juce::Font FontManager::defaultFont (float height)
{
    // The named face is asked for 1.5 units larger than the default one: alertMessage passes 12
    // and gets 12 in Japanese, 13.5 otherwise. Roles built on this one, such as listCell, inherit
    // the difference.
    return IsJapanese() ? standard (height, kPlain) : named ("Helvetica", height + 1.5f, kPlain);
}

juce::Font FontManager::preferredFont1 (float height) { return named ("Helvetica Neue", height, kBold); }
juce::Font FontManager::alertTitle() { return defaultFont (14.0f).boldened(); }
juce::Font FontManager::alertMessage() { return defaultFont (12.0f); }
// The longest short name with its menu triangle fits a slot of the 770-pixel chain.
juce::Font FontManager::routingModelName() { return named ("Helvetica Neue", 12.0f, kBold); }
juce::Font FontManager::menuLabel() { return named ("Helvetica Neue", 13.0f, kBold); }
juce::Font FontManager::pedalMenuLabel() { return named ("Helvetica", 10.5f, kBold); }

juce::Font FontManager::tooltip()
{
    return IsJapanese() ? named ("Hiragino Kaku Gothic ProN", 11.5f, kBold) : named ("Helvetica", 12.5f, kBold);
}

juce::Font FontManager::menuItem()
{
    // The Japanese variant keeps its height of 12 but is squeezed to 90 % of its normal width.
    return IsJapanese() ? scaled (standard (12.0f, kBold), 0.9f) : named ("Helvetica", 13.0f, kPlain);
}

juce::Font FontManager::sidebarSelectedMenuItem() { return named ("Helvetica", 10.5f, kBold); }

juce::Font FontManager::menuItemPrefs()
{
    return IsJapanese() ? scaled (standard (12.0f, kBold), 0.9f) : named ("Helvetica", 14.0f, kPlain);
}

juce::Font FontManager::sliderTextBox() { return standard (IsJapanese() ? 11.0f : 13.0f, kPlain); }
juce::Font FontManager::markerMenuItem() { return standard (IsJapanese() ? 13.0f : 15.0f, kPlain); }
juce::Font FontManager::menuBar() { return standard (IsJapanese() ? 12.5f : 14.5f, kPlain); }
juce::Font FontManager::listHeader() { return defaultFont (11.0f).boldened(); }
juce::Font FontManager::listCell() { return defaultFont (11.0f); }

juce::Font FontManager::programNameLabel()
{
    return IsJapanese() ? standard (11.0f, kPlain) : named ("Helvetica", 12.0f, kPlain);
}

juce::Font FontManager::preferences()
{
    return IsJapanese() ? standard (13.0f, kPlain) : named ("Helvetica", 14.0f, kPlain);
}

// Here the Japanese size is the larger one, the reverse of sliderTextBox and menuBar.
juce::Font FontManager::labelPrefsGeneral() { return standard (IsJapanese() ? 17.0f : 15.0f, kPlain); }

juce::Font FontManager::labelPrefsNote()
{
    // The result does not depend on the language; the call just makes sure the instance exists
    // from here on.
    GetInstance();
    return standard (14.0f, kPlain);
}

juce::Font FontManager::labelPrefsAccount()
{
    return IsJapanese() ? named ("Hiragino Kaku Gothic StdN W8", 17.0f, kBold) : standard (22.0f, kBold);
}

juce::Font FontManager::getInfoToggleButton()
{
    GetInstance();
    return standard (15.0f, kPlain);
}

juce::Font FontManager::getInfoLabel() { return standard (13.5f, kPlain); }

juce::Font FontManager::getInfoLabelDesc()
{
    // ResolveTypefaceName turns these into "IPAGothic" and "DejaVu Sans Mono"; the bold comes from
    // the style given here, not from the alias rows.
    return IsJapanese() ? named ("Osaka-Mono", 15.0f, kBold) : named ("Monaco", 12.0f, kBold);
}

juce::Font FontManager::labelUploadAuthor()
{
    GetInstance();
    return standard (17.0f, kPlain);
}

juce::Font FontManager::importCDTitle()
{
    return IsJapanese() ? standard (14.0f, kBold) : standard (13.0f, kPlain);
}

juce::Font FontManager::importCDStatus()
{
    GetInstance();
    return standard (15.0f, kPlain);
}

juce::Font FontManager::playbackTime() { return named ("Helvetica CY", 26.0f, kBold); }

juce::Font FontManager::displayLabelSong()
{
    return IsJapanese() ? named ("Hiragino Kaku Gothic Pro W6", 10.0f, kBold) : named ("Helvetica", 11.0f, kBold);
}

juce::Font FontManager::getInfoLabelOverview()
{
    GetInstance();
    return standard (14.0f, kPlain);
}
