/*
 * Reads the language once, when made: exactly "ja" switches the default typeface, and without
 * resources the flag stays false.
 */
#include "update/downloader/CFontManager.h"

#include "base/CHVLResource.h"

CFontManager::CFontManager()
{
    juce::String language;
    if (auto* resource = CHVLResource::GetInstance())
        language = resource->GetLocalizedString ("Common_Language");

    m_bJapanese = language == "ja";
    if (m_bJapanese)
        juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName (kJapaneseTypeface);
}
