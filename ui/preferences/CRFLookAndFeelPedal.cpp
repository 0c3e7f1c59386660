/*
 * Changes a single font: popup menus use FontManager::markerMenuItem(), and the rest is inherited.
 */
#include "ui/preferences/CRFLookAndFeelPedal.h"

#include "ui/toolkit/FontManager.h"

CRFLookAndFeelPedal::CRFLookAndFeelPedal() = default;

juce::Font CRFLookAndFeelPedal::getPopupMenuFont() { return FontManager::markerMenuItem(); }
