#pragma once

#include "ui/toolkit/FontManager.h"

// Reads the language the font manager picks fonts for.
struct FontManagerTestAccess
{
    static int language (FontManager& v) { return v.m_iLanguage; }
};
