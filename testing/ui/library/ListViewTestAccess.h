#pragma once

#include "ui/library/ListView.h"

namespace Riffolo
{
// Reaches the library panel's search box and order menu.
struct ListViewTestAccess
{
    static ListSearchBox& searchBox (ListView& v) { return *v.m_pSearchBox; }
    static CRFComboBox& orderCombo (ListView& v) { return *v.m_pOrder; }
};
} // namespace Riffolo
