#pragma once

// The whole program in one process, as its main runs it: the view layer, the toolkit host and a
// dialog presenter that answers every alert, installed before the application object starts and
// removed after it has shut down.
#include "app/CRFApp.h"
#include "ui/main/CRFActionHost.h"
#include "ui/main/CRFAppViews.h"
#include "ui/main/CRFMainPane.h"
#include "ui/main/CRFMainWindow.h"
#include "ui/main/CRFViewHooks.h"
#include "ui/core/DialogPresenter.h"

#include <memory>

namespace riffolo::test
{
// Records every alert's title and message and answers it with its first button (Yes, OK) when
// answerYes is set, else with its last (No, Cancel).
class AnsweringPresenter : public Riffolo::DialogPresenter
{
public:
    int Present (Riffolo::DialogRequest& request) override
    {
        titles.add (request.title);
        messages.add (request.message);
        if (request.buttons.empty())
            return request.dismissResult;
        return answerYes ? request.buttons.front().result : request.buttons.back().result;
    }
    juce::StringArray titles, messages;
    bool answerYes = false;
};

// The program's own dialogs, but the open dialog answers with the file set here. Installed by the
// test (ActionHost::SetDialogs); it takes itself out when it goes.
class ChoosingHost : public CRFActionHost
{
public:
    ~ChoosingHost() override
    {
        if (Riffolo::ActionHost::GetDialogs() == this)
            Riffolo::ActionHost::SetDialogs (nullptr);
    }
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String& patterns) override
    {
        lastPatterns = patterns;
        return chosen;
    }
    juce::File chosen;
    juce::String lastPatterns;
};

class RunningApp
{
public:
    RunningApp()
    {
        // The framework takes an application object for a stand-alone program's only when a
        // factory is installed, as the program's main does.
        juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
    }
    ~RunningApp()
    {
        if (app != nullptr)
            stop();
    }

    void start()
    {
        app = std::make_unique<CRFApp>();
        app->initialise ({});
    }
    void stop()
    {
        app->shutdown();
        app.reset();
    }
    CRFMainWindow& window() { return *dynamic_cast<CRFMainWindow*> (app->GetMainWindow()); }
    CRFMainPane& pane() { return *window().GetMainPane(); }

    CRFAppViews views;
    AnsweringPresenter presenter;
    // As the program's main hooks its view layer in.
    CRFViewHooks hooks { views, &presenter };
    std::unique_ptr<CRFApp> app;

    JUCE_DECLARE_NON_COPYABLE (RunningApp)
};
} // namespace riffolo::test
