#pragma once

#include "ui/extraction/PSRView.h"

namespace Riffolo
{
// The part-extraction view's toolbar and edit view.
struct PSRViewTestAccess
{
    static juce::Component* getToolbar (PSRView& v) { return v.m_apViews[0]; }
    static juce::Component* getEditView (PSRView& v) { return v.m_apViews[1]; }
};
} // namespace Riffolo
