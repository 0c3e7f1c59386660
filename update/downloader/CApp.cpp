#include "update/downloader/CApp.h"

#include "update/checker/CUpdateSettings.h"

void CApp::initialise (const juce::String& commandLine)
{
    CUpdateSettings::LocateBundle();

    CUpdateController::Host host;
    host.quit = [] { juce::JUCEApplication::quit(); };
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
