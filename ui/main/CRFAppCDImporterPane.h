#pragma once

#include "ui/import/CRFCDImporterPane.h"

// The CD import pane as the view manager shows it: its alerts go through the application's
// dialogs like every other alert. Message thread only.
class CRFAppCDImporterPane : public CRFCDImporterPane
{
public:
    void ShowAlert (const juce::String& title, const juce::String& message) override;
};
