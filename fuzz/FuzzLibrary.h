#pragma once

#include <juce_core/juce_core.h>

class CRFLibraryManager;

// The library store on the bundle's template (no library file in folder), its lists and presets
// built as at a first start; made once, after FuzzHome.
CRFLibraryManager& FuzzLibrary (const juce::File& folder);
