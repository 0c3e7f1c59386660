#pragma once

#include "ui/library/ListTemplate.h"

namespace Riffolo
{
// Reaches a table's column set.
struct ListTemplateTestAccess
{
    static juce::XmlElement* columns (ListTemplate& v) { return v.m_pColumns; }
};
} // namespace Riffolo
