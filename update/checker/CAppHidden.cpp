#include "update/checker/CAppHidden.h"

#include "update/checker/CUpdateSettings.h"

void CAppHidden::initialise (const juce::String& commandLine)
{
    CUpdateSettings::LocateBundle();
    m_pChecker = std::make_unique<CUpdateChecker> (CUpdateChecker::GetDownloaderExecutable());
    m_pChecker->Run (commandLine);
    quit();
}

void CAppHidden::shutdown()
{
    CUpdateSettings::LocateBundle();
    m_pChecker.reset();
}
