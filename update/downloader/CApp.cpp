/*
 * Checks the command line, then builds the controller and hands it two callbacks, one to quit and
 * one to raise its window.
 */
#include "update/downloader/CApp.h"

#include "update/checker/CUpdateChecker.h"
#include "update/checker/CUpdateSettings.h"

#include <iostream>

void CApp::initialise (const juce::String& commandLine)
{
    if (! CUpdateChecker::IsValidCommandLine (commandLine))
    {
        std::cerr << CUpdateChecker::kDownloaderUsage << std::endl;
        setApplicationReturnValue (2);
        quit();
        return;
    }
    CUpdateSettings::LocateBundle();

    CUpdateController::Host host;
    host.quit = [] { juce::JUCEApplication::quit(); };
    // The controller is looked up at each call, so the callback does nothing while none exists.
    host.bringToFront = [this] {
        if (auto* window = m_pController != nullptr ? m_pController->getMainWindow() : nullptr)
            if (window->isVisible())
                window->toFront (true);
    };
    m_pController = std::make_unique<CUpdateController> (host);
    m_pController->Start (commandLine);
}

void CApp::shutdown()
{
    m_pController.reset();
}
