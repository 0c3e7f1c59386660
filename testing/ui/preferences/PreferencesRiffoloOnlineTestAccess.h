#pragma once

#include "ui/preferences/PreferencesRiffoloOnline.h"

// Reaches the online pane's labels, its log-in button and its registration link.
struct PreferencesRiffoloOnlineTestAccess
{
    static CRFLabel& clickLogInLabel (PreferencesRiffoloOnline& v) { return *v.m_pClickLogIn; }
    static CRFLabel& userNameLabel (PreferencesRiffoloOnline& v) { return *v.m_pUserName; }
    static CRFLabel& yourUserNameLabel (PreferencesRiffoloOnline& v) { return *v.m_pYourUserName; }
    static CRFTextButton& loginButton (PreferencesRiffoloOnline& v) { return *v.m_pLogin; }
    static juce::Button& registrationLink (PreferencesRiffoloOnline& v) { return *v.m_pRegistration; }
};
