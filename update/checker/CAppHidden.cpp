/*
 * Does the whole check inside initialise and then asks to quit; a malformed command line sets exit
 * code 2 and leaves m_pChecker null, which shutdown accepts.
 */
#include "update/checker/CAppHidden.h"

#include "update/checker/CUpdateSettings.h"

#include <iostream>

void CAppHidden::initialise (const juce::String& commandLine)
{
    if (! CUpdateChecker::IsValidCommandLine (commandLine))
    {
        std::cerr << CUpdateChecker::kCheckerUsage << std::endl;
        setApplicationReturnValue (2);
        quit();
        return;
    }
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
