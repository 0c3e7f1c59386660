// The main application: one per user (a later start hands its command line to the running one),
// installs the view layer, then hands the command line to the framework.
#include "app/CRFApp.h"
#include "app/CRFInstanceLink.h"
#include "app/CRFQuitSignals.h"
#include "audio/converter/CRFAudioFileConverter.h"
#include "ui/main/CRFAppViews.h"
#include "ui/main/CRFProgressWindowHost.h"
#include "ui/main/CRFViewHooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
juce::JUCEApplicationBase* createRiffolo()
{
    // The message loop exists by now: log-out, shut-down and Ctrl+C quit like the Quit command.
    CRFQuitSignals::Install ([] {
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    });
    return new CRFApp();
}

juce::String commandLineOf (int argc, char* argv[])
{
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String (argv[i]).quoted());
    return arguments.joinIntoString (" ");
}
} // namespace

int main (int argc, char* argv[])
{
    // The running instance hears a later start's command line on the message thread.
    CRFInstanceLink instance (CRFInstanceLink::DefaultFolder(), commandLineOf (argc, argv), [] (const juce::String& commandLine) {
        juce::MessageManager::callAsync ([commandLine] {
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->anotherInstanceStarted (commandLine);
        });
    });
    switch (instance.GetRole())
    {
        case CRFInstanceLink::Role::primary: break;
        case CRFInstanceLink::Role::failed: std::cerr << instance.DescribeRole() << std::endl; break;
        case CRFInstanceLink::Role::handedOn: std::cout << instance.DescribeRole() << std::endl; return 0;
        case CRFInstanceLink::Role::noAnswer: std::cerr << instance.DescribeRole() << std::endl; return 1;
    }

    CRFAppViews views;
    CRFProgressWindowHost conversions;
    const CRFViewHooks hooks (views, nullptr, &conversions);
    juce::JUCEApplicationBase::createInstance = &createRiffolo;
    const int result = juce::JUCEApplicationBase::main (argc, (const char**) argv);
    CRFQuitSignals::Remove();
    return result;
}
