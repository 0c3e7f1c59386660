#include "ui/preferences/RFLookAndFeelPrefs.h"

#include "ui/toolkit/FontManager.h"

RFLookAndFeelPrefs::RFLookAndFeelPrefs() = default;

juce::Font RFLookAndFeelPrefs::getPopupMenuFont() { return FontManager::menuItemPrefs(); }
juce::Font RFLookAndFeelPrefs::getComboBoxFont (juce::ComboBox&) { return FontManager::preferences(); }
