#pragma once

#include "update/checker/CUpdateChecker.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

// The update checker program: no window; one check at start-up, then it quits.
class CAppHidden : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Nimbra Update"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;

private:
    std::unique_ptr<CUpdateChecker> m_pChecker;
};
