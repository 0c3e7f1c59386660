#pragma once

#include "ui/import/CRFAppImportHost.h"
#include "ui/import/SettingsUpdateChecker.h"

#include <memory>

// The importers' place in the running application: the import host and the welcome view's import
// buttons for the view manager's lifetime, and the library autosaver from after the windows until
// the first step of shut-down. Message thread only.
class CRFAppImportWiring
{
public:
    CRFAppImportWiring() = default;
    ~CRFAppImportWiring();

    void InstallHost();
    void RemoveHost();

    void CreateAutosaver();
    void DeleteAutosaver();

    CRFAppImportHost& GetHost() noexcept { return m_host; }

private:
    friend struct CRFAppImportWiringTestAccess;

    CRFAppImportHost m_host;
    std::unique_ptr<SettingsUpdateChecker> m_pAutosaver;

    JUCE_DECLARE_NON_COPYABLE (CRFAppImportWiring)
};
