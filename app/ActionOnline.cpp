#include "app/ActionOnline.h"

#include "app/ActionHost.h"

namespace Riffolo
{
void ActionOnline::riffoloOnline() { openBrowser ("URL_RiffoloOnlineSite"); }
void ActionOnline::signup() { openBrowser ("URL_RiffoloOnline_UserRegistrationPage"); }
void ActionOnline::login() { m_pHost.showLoginDialog(); }
void ActionOnline::myPage() { openBrowser ("URL_RiffoloOnline_MyPage"); }

void ActionOnline::preferences()
{
    if (m_pHost.isAboutShown())
        m_pHost.setAboutShown (false, true);
    m_pHost.setPreferencesWindowShown (! m_pHost.IsPreferencesWindowShown());
}
} // namespace Riffolo
