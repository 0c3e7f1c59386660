#pragma once

#include "ui/effects/ToolbarView.h"

namespace Riffolo
{
// The item information dialog the toolbar opened, while it is open.
struct ToolbarViewTestAccess
{
    static juce::Component* itemInfo (ToolbarView& v) { return v.m_pItemInfo; }
};
} // namespace Riffolo
