#pragma once

#include "ui/library/ListLocal.h"

namespace Riffolo
{
// Reads whether the local table's item information is open and where its drop line is.
struct ListLocalTestAccess
{
    static bool isItemInfoOpen (ListLocal& v) { return v.m_pItemInfo != nullptr; }
    static int dropLineY (ListLocal& v) { return v.m_iDropLineY; }
};
} // namespace Riffolo
