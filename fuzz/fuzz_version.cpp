// "Version.xml" as the update programs read it: loaded, its components' versions read and
// compared with a feed's, and saved as they save it (an existing file is kept as it is).
#include "FuzzHome.h"

#include "update/checker/CLocalVersion.h"
#include "update/checker/CVersion.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzHome ("version");
    auto* version = CVersion::CreateInstance();
    version->createFile ("Pexa", "Version");
    version->SetKeepExistingFile (true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto* version = CVersion::GetInstance();
    FuzzWrite (version->GetFile(), data, size);
    version->Load();
    if (! version->HasDocument())
        return 0;
    (void) version->GetStringAttribute ("Riffolo", {});
    (void) version->GetIntAttribute ("Riffolo", 0);
    (void) version->GetDoubleAttribute ("Riffolo", 0.0);
    (void) version->GetBoolAttribute ("Riffolo", false);
    for (const char* latest : { "1.2.3", "", "99999999999999999999.1", "1..2" })
        (void) CLocalVersion::compareWithLatest ("Riffolo", latest);
    (void) CLocalVersion::isNotNewer (version->GetStringAttribute ("Riffolo", {}), version->GetStringAttribute ("NimbraUpdate", {}));
    (void) version->Save();
    return 0;
}
