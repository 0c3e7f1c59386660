// The update feed as the update programs read it: parsed within the feed's limits, filtered
// against the version file (with and without offering unrecorded products), every visible item
// read and ticked.
#include "FuzzHome.h"

#include "base/CHVLXml.h"
#include "update/checker/CRssDataSource.h"
#include "update/checker/CUpdateSettings.h"
#include "update/checker/CVersion.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzHome ("update-feed");
    auto* version = CVersion::CreateInstance();
    version->createFile ("Pexa", "Version");
    version->Load();
    version->SetAttribute ("Riffolo", "1.2.3");
    version->SetAttribute ("NimbraUpdate", "1.0");
    CRssDataSource::CreateInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    CHVLXml::Limits limits;
    limits.maxBytes = CUpdateSettings::kMaxFeedBytes;
    limits.maxDepth = 64;
    const auto root = CHVLXml::Parse (data, size, nullptr, limits);
    if (root == nullptr)
        return 0;

    auto* feed = CRssDataSource::GetInstance();
    for (const bool offer : { false, true })
    {
        feed->setOfferUnrecordedProducts (offer);
        feed->setDataSource (root.get());
        for (int i = -1; i <= feed->getNumItems(); ++i)
        {
            for (const char* key : { "title", "description", "version", "size", "url", "date", "other" })
                (void) feed->getItemContentAt (key, i);
            feed->setAdditionalItemAttribute (i, "ticked", "0");
            (void) feed->getItemAttributeAt ("visible", i);
            (void) feed->getItemAttributeAt ("ticked", i);
        }
    }
    return 0;
}
