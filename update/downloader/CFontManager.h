#pragma once

#include "base/CHVLSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The downloader's font choice by the language of its texts ("Common_Language"). For Japanese the
// default sans-serif typeface becomes one with Japanese glyphs. Made after the look-and-feel, on the
// message thread.
class CFontManager : public CHVLSingleton<CFontManager>
{
public:
    static constexpr const char* kJapaneseTypeface = "Noto Sans CJK JP";

    int getFontSizeForTextEditor() const { return m_bJapanese ? 14 : 15; }
    bool isJapanese() const { return m_bJapanese; }

private:
    friend class CHVLSingleton<CFontManager>;
    CFontManager();

    bool m_bJapanese = false;
};
