/*
 * Tells the workflow, as named state updates, when the about and welcome views open or close.
 * Callbacks arrive only after setDispatcher() has registered this object, and each asks the view
 * manager which state holds now.
 */
#include "ui/core/GuiManagerTaskFirer.h"

#include "ui/core/GuiManager.h"

GuiManagerTaskFirer::~GuiManagerTaskFirer()
{
    if (auto* views = GuiManager::GetInstance(); views != nullptr && m_bRegistered)
        views->RemoveListener (this);
}

void GuiManagerTaskFirer::setDispatcher (Riffolo::TaskDispatcher* dispatcher)
{
    Riffolo::TaskFirer::setDispatcher (dispatcher);
    // Later calls replace the dispatcher but do not register again, so the destructor's single
    // removal is enough.
    if (auto* views = GuiManager::GetInstance(); views != nullptr && ! m_bRegistered)
    {
        views->AddListener (this);
        m_bRegistered = true;
    }
}

void GuiManagerTaskFirer::aboutViewChanged()
{
    const auto* views = GuiManager::GetInstance();
    notifyStateUpdated (views != nullptr && views->isAboutShown() ? "AboutViewDidShow" : "AboutViewDidHide");
}

void GuiManagerTaskFirer::welcomeViewChanged()
{
    const auto* views = GuiManager::GetInstance();
    notifyStateUpdated (views != nullptr && views->isWelcomeToRiffoloShown() ? "WelcomeToRiffoloDidShow"
                                                                             : "WelcomeToRiffoloDidHide");
}

Riffolo::TaskFirer* createGuiManagerTaskFirer()
{
    return new GuiManagerTaskFirer();
}
