#pragma once

#include "library/CRFLibUtilities.h"

#include <juce_core/juce_core.h>

// Names shared by the whole application; one definition for every unit (the interface's colours are
// in ui/toolkit/RFColours.h).

inline constexpr const char* LibraryTagLibraries = "Libraries";

inline constexpr const char* FileExtRivEza = ".riveza";
inline constexpr const char* FileExtRivEzaWithAst = "*.riveza";

// The start address of the built-in web browser view is the attribute PrefsWebsiteURL of the
// section element itself.
inline constexpr const char* PrefsWebsiteSection = "DefaultWebsite";
inline constexpr const char* PrefsWebsiteURL = "URL";
inline constexpr const char* PrefsWebsiteURLDefault = "https://www.pexa.example/riffolo/";

namespace Riffolo
{
// The current program item types, as the library defines them.
inline constexpr const char* LibItemAttrTypeEffect300 = CRFLibUtilities::kTypeEffect300;
inline constexpr const char* LibItemAttrTypePSR300 = CRFLibUtilities::kTypePSR300;
} // namespace Riffolo
