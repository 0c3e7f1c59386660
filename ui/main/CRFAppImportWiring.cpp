/*
 * Publishes the import host and puts menu commands behind two welcome buttons, then takes both
 * back in RemoveHost(). The autosaver has its own lifetime; the destructor ends whatever is still
 * there.
 */
#include "ui/main/CRFAppImportWiring.h"

#include "app/CommandManager.h"
#include "ui/main/WelcomeView.h"

namespace
{
// The welcome view's buttons run the same commands as the menu.
std::function<void()> command (const char* name)
{
    // Keeps only the pointer, so name must be a literal; the command is looked up on each click.
    return [name] {
        if (auto* commands = CommandManager::GetInstance())
            commands->performAction (commands->getCommandID (name));
    };
}
} // namespace

CRFAppImportWiring::~CRFAppImportWiring()
{
    DeleteAutosaver();
    RemoveHost();
}

void CRFAppImportWiring::InstallHost()
{
    CRFImportHost::SetInstance (&m_host);

    auto actions = Riffolo::WelcomeView::GetActions();
    actions.importiTunes = command ("Import iTunes");
    actions.importAudioCD = command ("Import Audio CD");
    Riffolo::WelcomeView::SetActions (std::move (actions));
}

void CRFAppImportWiring::RemoveHost()
{
    // A second call, or another host installed since, leaves everything untouched.
    if (CRFImportHost::GetInstance() != &m_host)
        return;
    CRFImportHost::SetInstance (nullptr);

    auto actions = Riffolo::WelcomeView::GetActions();
    actions.importiTunes = nullptr;
    actions.importAudioCD = nullptr;
    Riffolo::WelcomeView::SetActions (std::move (actions));
}

void CRFAppImportWiring::CreateAutosaver()
{
    if (m_pAutosaver == nullptr)
        m_pAutosaver = std::make_unique<SettingsUpdateChecker>();
}

void CRFAppImportWiring::DeleteAutosaver() { m_pAutosaver.reset(); }
