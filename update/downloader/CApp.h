#pragma once

#include "update/downloader/CUpdateController.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

// The update downloader program: one instance at a time, one window listing the releases to fetch.
class CApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Nimbra Update"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }
    bool moreThanOneInstanceAllowed() override { return false; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;

private:
    std::unique_ptr<CUpdateController> m_pController;
};
