// The main application: installs the view layer, then hands the command line to the framework.
#include "app/CRFApp.h"
#include "app/CRFQuitSignals.h"
#include "audio/converter/CRFAudioFileConverter.h"
#include "ui/main/CRFAppViews.h"
#include "ui/main/CRFProgressWindowHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
CRFAppViews* g_pViews = nullptr;

juce::JUCEApplicationBase* createRiffolo()
{
    CRFApp::SetUi (g_pViews);
    ToolkitHost::Set (g_pViews);
    // The message loop exists by now: log-out, shut-down and Ctrl+C quit like the Quit command.
    CRFQuitSignals::Install ([] {
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    });
    return new CRFApp();
}
} // namespace

int main (int argc, char* argv[])
{
    CRFAppViews views;
    g_pViews = &views;
    CRFProgressWindowHost conversions;
    CRFAudioFileConverter::SetDefaultProgressHost (&conversions);
    juce::JUCEApplicationBase::createInstance = &createRiffolo;
    const int result = juce::JUCEApplicationBase::main (argc, (const char**) argv);
    CRFQuitSignals::Remove();
    CRFAudioFileConverter::SetDefaultProgressHost (nullptr);
    ToolkitHost::Set (nullptr);
    CRFApp::SetUi (nullptr);
    return result;
}
