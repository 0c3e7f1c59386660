#pragma once

#include "app/ActionBase.h"

namespace Riffolo
{
// The help pages, the shortcut list, the update check and the About view.
class ActionHelp : public ActionBase
{
public:
    void manual();
    void openDownloadPage();
    void shortcut();
    // Opens the bundle PDF of that name with the desktop; an alert when it is missing or does not open.
    void openPDF (const juce::String& name, const juce::String& alertTitleKey, const juce::String& alertMessageKey);
    void faq();
    void contact();
    void forum();
    void checkUpdate();
    void pexaWebsite();
    void pexaTwitter();
    void pexaFacebook();
    void about();
};
} // namespace Riffolo
