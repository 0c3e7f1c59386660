#pragma once

#include "ui/extraction/PSRInstrumentSelector.h"

namespace Riffolo
{
// An instrument picture's type list and its hidden label.
struct PSRInstrumentSelectorTestAccess
{
    static juce::ComboBox& getTypeList (PSRInstrumentSelector& s) { return *s.m_pTypeList; }
    static juce::Label& getSelectedLabel (PSRInstrumentSelector& s) { return *s.m_pLabel; }
};
} // namespace Riffolo
