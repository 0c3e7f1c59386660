// A Riv Eza document as File ▸ Open reads it: the file checked for a song item, the song added to
// the library as a new song, its markers read into the marker list with the programs they carry
// imported, and the list written back.
#include "FuzzHome.h"
#include "FuzzLibrary.h"

#include "app/ActionFile.h"
#include "app/CRFLibrarySeqItemResolver.h"
#include "audio/player/CRFSeqPlayer.h"
#include "library/CRFItemData.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFSongData.h"

#include <utility>
#include <vector>

namespace
{
// The library's resolver, keeping the programs the markers imported so that each input takes
// them out again and the library stays the template's.
class RecordingResolver : public CRFSeqItemResolver
{
public:
    CRFItemData* GetItem (const juce::Uuid& id) override { return real().GetItem (id); }
    void RetainItem (CRFItemData* item) override { real().RetainItem (item); }
    void ReleaseItem (CRFItemData* item) override { real().ReleaseItem (item); }
    CRFItemData* ImportItem (const juce::XmlElement& program, const juce::String& masterList) override
    {
        auto* item = real().ImportItem (program, masterList);
        if (item != nullptr)
            imported.emplace_back (item->GetID(), masterList);
        return item;
    }
    std::unique_ptr<juce::XmlElement> CopyItemXml (CRFItemData* item) override { return real().CopyItemXml (item); }
    juce::Uuid GetItemID (CRFItemData* item) override { return real().GetItemID (item); }
    bool IsGuitarProgram (CRFItemData* item) override { return real().IsGuitarProgram (item); }
    bool IsPSRProgram (CRFItemData* item) override { return real().IsPSRProgram (item); }

    std::vector<std::pair<juce::Uuid, juce::String>> imported;

private:
    static CRFSeqItemResolver& real() { return CRFLibrarySeqItemResolver::Get(); }
};

juce::File g_file;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    const auto home = FuzzHome ("riveza");
    FuzzLibrary (home.getChildFile ("library"));
    g_file = home.getChildFile ("Song.riveza");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzWrite (g_file, data, size);
    auto item = Riffolo::ActionFile::readRivEza (g_file);
    if (item == nullptr)
        return 0;

    auto& store = *CRFLibraryManager::GetInstance();
    const auto id = CRFLibUtilities::GenerateNewID().toString();
    item->setAttribute ("ID", id);
    item->setAttribute ("OriginalID", id);
    auto* song = dynamic_cast<CRFSongData*> (store.AddItem (item.get(), nullptr, false, true));
    if (song == nullptr)
        return 0;

    RecordingResolver resolver;
    {
        CRFSeqPlayer markers (song->GetSeq (false), &resolver);
        (void) markers.createXml();
    }
    store.RemoveItem (song, false);
    for (const auto& [program, masterList] : resolver.imported)
        store.RemoveItem (program, store.GetMasterSourceList (masterList, nullptr), false);
    return 0;
}
