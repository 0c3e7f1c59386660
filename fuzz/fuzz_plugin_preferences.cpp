// "PluginPreferences.xml" as it is read at every start: loaded, filled from the bundle's template,
// migrated, and saved again with the version stamped in. Input that is not XML is copied aside
// under a backup name: that path runs once at the start, and such input ends at the parse.
#include "FuzzHome.h"

#include "app/CRFPluginPreferences.h"
#include "base/CHVLXml.h"

namespace
{
void loadAndSave (const uint8_t* data, size_t size)
{
    auto* prefs = CRFPluginPreferences::GetInstance();
    prefs->GetFile().getParentDirectory().deleteRecursively();
    prefs->GetFile().getParentDirectory().createDirectory();
    FuzzWrite (prefs->GetFile(), data, size);
    prefs->Load();
    prefs->Save();
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzHome ("plugin-preferences");
    CRFPluginPreferences::CreateInstance();
    const char damaged[] = "<PluginPrefs";
    loadAndSave (reinterpret_cast<const uint8_t*> (damaged), sizeof damaged - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (CHVLXml::Parse (data, size) != nullptr)
        loadAndSave (data, size);
    return 0;
}
