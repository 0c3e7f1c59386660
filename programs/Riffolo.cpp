// The main application. Until the application object exists it starts and quits cleanly.
#include "base/RFVersion.h"

#include <juce_gui_basics/juce_gui_basics.h>

class RiffoloApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Riffolo"; }
    const juce::String getApplicationVersion() override { return kRFApplicationVersion; }
    bool moreThanOneInstanceAllowed() override { return false; }

    void initialise (const juce::String&) override { quit(); }
    void shutdown() override {}
};

START_JUCE_APPLICATION (RiffoloApplication)
