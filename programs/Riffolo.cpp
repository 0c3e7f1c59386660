// The main application: one per user (a later start hands its files to the running one),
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
} // namespace

int main (int argc, char* argv[])
{
    // The running instance hears a later start's files and says what became of them.
    juce::StringArray refused;
    const auto files = CRFInstanceLink::FilesOfArguments (argc, argv, juce::File::getCurrentWorkingDirectory(), refused);
    for (const auto& name : refused)
        std::cerr << "Riffolo cannot open " << name << ": its name is not UTF-8." << std::endl;
    CRFInstanceLink instance (CRFInstanceLink::DefaultFolder(), files,
                              [] (const juce::StringArray& handed) { return CRFApp::HandOnFromLink (handed); });
    switch (instance.GetRole())
    {
        case CRFInstanceLink::Role::primary:
            if (const auto why = instance.DescribeRole(); why.isNotEmpty())
                std::cerr << why << std::endl;
            break;
        case CRFInstanceLink::Role::failed: std::cerr << instance.DescribeRole() << std::endl; break;
        case CRFInstanceLink::Role::handedOn:
            std::cout << instance.DescribeRole() << std::endl;
            return instance.GetReply().notOpened.isEmpty() && refused.isEmpty() ? 0 : 1;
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
