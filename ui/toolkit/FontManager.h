#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The one place that decides typefaces and sizes: every view asks for a font by role. The interface
// language is decided once, when the instance is created: only the localised "Language" text "ja"
// exactly selects the Japanese roles. Roles marked in FontManager.cpp as not needing the instance
// never create it.
//
// Typeface names are the system's own ("Helvetica", "Hiragino Kaku Gothic ProN", …); the
// look-and-feel resolves them through ResolveTypefaceName to the faces installed here, so that
// text measures the same on every machine.
//
// Threads: message thread only; the first call must come from it.
class FontManager : private juce::DeletedAtShutdown
{
public:
    enum Language
    {
        kLanguageOther = 0,
        kLanguageJapanese = 1
    };

    // The instance, created on first use from the localised "Language" text.
    static FontManager& GetInstance();
    // The instance when it exists, else null; creates nothing.
    static FontManager* GetInstanceWithoutCreating() noexcept;
    // Deletes the instance (the application's shut-down); the next role that needs one creates it anew.
    static void DeleteInstance();
    // Replaces the instance by one decided from the given "Language" text (for tools and tests).
    static void InstallForLanguage (const juce::String& languageText);

    // The installed face a requested typeface name is drawn with; *bold is set when the alias
    // stands for a heavier face of the same family (Arial Black).
    static juce::String ResolveTypefaceName (const juce::String& name, bool* bold = nullptr);
    // The face the default sans-serif typeface resolves to when the look-and-feel names none.
    static juce::String PinnedSansSerifName();

    static juce::Font defaultFont (float height);
    static juce::Font preferredFont1 (float height);
    static juce::Font alertTitle();
    static juce::Font alertMessage();
    static juce::Font routingModelName();
    static juce::Font menuLabel();
    static juce::Font pedalMenuLabel();
    static juce::Font tooltip();
    static juce::Font menuItem();
    static juce::Font sidebarSelectedMenuItem();
    static juce::Font menuItemPrefs();
    static juce::Font sliderTextBox();
    static juce::Font markerMenuItem();
    static juce::Font menuBar();
    static juce::Font listHeader();
    static juce::Font listCell();
    static juce::Font programNameLabel();
    static juce::Font preferences();
    static juce::Font labelPrefsGeneral();
    static juce::Font labelPrefsNote();
    static juce::Font labelPrefsAccount();
    static juce::Font getInfoToggleButton();
    static juce::Font getInfoLabel();
    static juce::Font getInfoLabelDesc();
    static juce::Font labelUploadAuthor();
    static juce::Font importCDTitle();
    static juce::Font importCDStatus();
    static juce::Font displayLabelSong();
    static juce::Font playbackTime();
    static juce::Font getInfoLabelOverview();

    ~FontManager() override;

private:
    friend struct FontManagerTestAccess;

    explicit FontManager (const juce::String& languageText);

    static bool IsJapanese();

    int m_iLanguage = kLanguageOther;

    JUCE_DECLARE_NON_COPYABLE (FontManager)
};
