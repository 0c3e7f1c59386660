#pragma once

#include "app/CRFAppUi.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Riffolo
{
// What the view manager needs of the main window's side: the pane the temporary views lie on, its
// overlay sheet, and the temporary views themselves, which live in the folders above. The main window
// layer implements it and installs it with GuiManager::SetMainViewHost. Message thread only.
class MainViewHost
{
public:
    virtual ~MainViewHost() = default;

    // The main pane, or null while there is no main window.
    virtual juce::Component* GetMainPane() = 0;
    // The dark sheet over the main pane's views, below the temporary views.
    virtual void SetOverlayShown (bool shown) = 0;
    // Lays the main pane out again.
    virtual void RefreshMainPane() = 0;
    // A new temporary view of the kind; null when the view layer has none.
    virtual std::unique_ptr<juce::Component> MakeTemporaryView (CRFAppUi::TemporaryView view) = 0;
    // The floating foot switch and pedal pane; null when the view layer has none.
    virtual std::unique_ptr<juce::Component> MakePedalPane() { return nullptr; }
};

// The count-in view's beat, as the view manager drives it.
class CountInBeat
{
public:
    virtual ~CountInBeat() = default;
    virtual void setLeadInCount (int count) = 0;
    // The exact tempo behind the period of the next startBeat (0: the period's own).
    virtual void setBeatTempo (double bpm) { (void) bpm; }
    virtual void startBeat (int periodMs) = 0;
    virtual void stopBeat() = 0;
};
} // namespace Riffolo
