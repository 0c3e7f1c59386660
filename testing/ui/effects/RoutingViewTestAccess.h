/*
 * Lets tests look up the routing view's parts by index and read its drag state without changing
 * it. The index k goes unchecked to the view's arrays, so the caller must keep it in range.
 */
#pragma once

#include "ui/effects/RoutingView.h"

// Reaches the routing view's module pictures, labels and slots, and the state of a drag in progress.
struct RoutingViewTestAccess
{
    static CRFFXModule* module (RoutingView& v, int k) { return v.m_apModules[k]; }
    static CRFFXModelLabel* modelLabel (RoutingView& v, int k) { return v.m_apModelLabels[k]; }
    static CRFTextButton* powerButton (RoutingView& v, int k) { return v.m_apPowerButtons[k]; }
    static CRFTextButton* catalogButton (RoutingView& v, int k) { return v.m_apCatalogButtons[k]; }
    // This is a reference to the view's own rectangle, so copy it first when comparing the area
    // before and after a layout change.
    static const juce::Rectangle<int>& routingArea (RoutingView& v, int k) { return v.m_aRoutingAreas[(size_t) k]; }
    static int highlightModule (RoutingView& v) { return v.m_iHighlightModule; }
    static int hoveredModule (RoutingView& v) { return v.m_iHoveredModule; }
    static bool fading (RoutingView& v) { return v.m_bFading; }
    static bool upperHalf (RoutingView& v) { return v.m_bUpperHalf; }
};
