/*
 * Passes the pane's alerts on unchanged, shown with the information icon.
 */
#include "ui/main/CRFAppCDImporterPane.h"

#include "ui/core/DialogManager.h"

void CRFAppCDImporterPane::ShowAlert (const juce::String& title, const juce::String& message)
{
    Riffolo::DialogManager::alertMessage (juce::MessageBoxIconType::InfoIcon, title, message);
}
