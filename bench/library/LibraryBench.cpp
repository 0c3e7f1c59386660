/*
 * Times loading, saving, looking up and searching a library generated with a chosen number of
 * effect programs. makeLibrary writes the XML file, storeFor loads it into the single
 * CRFLibraryManager instance, and each benchmark works on that store and destroys it at the end,
 * so the next one starts afresh. The last benchmark also parses the same file with bare expat,
 * which shows how much of the load time the store adds itself.
 */
#include "library/CRFLibraryManager.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <chrono>

namespace
{
// A library file with n effect programs in "All Effects" and an alias of each in one list.
juce::File makeLibrary (int n)
{
    // The folder depends only on n and the file is written anew on each call. The IDs are random,
    // so they differ from one call to the next and must be read from the loaded store, not
    // remembered.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("riffolo-bench-" + juce::String (n));
    folder.createDirectory();

    juce::XmlElement doc ("Root");
    doc.createNewChildElement ("Version")->setAttribute ("Version", "3.09.0");
    auto* libraries = doc.createNewChildElement ("Libraries");
    auto* local = libraries->createNewChildElement ("Folder");
    local->setAttribute ("ID", CRFLibraryManager::kFolderLocal.toString());
    auto* effects = local->createNewChildElement ("Library");
    effects->setAttribute ("ID", CRFLibraryManager::kListAllEffects.toString());
    // The benchmarks find this list again by asking GetMasterSourceList for "Effect", so the two
    // names must agree.
    effects->setAttribute ("MasterLibrary", "Effect");
    auto* list = libraries->createNewChildElement ("Library");
    list->setAttribute ("ID", juce::Uuid().toString());

    // Prepended from the last, since appending to an XmlElement walks its children.
    for (int i = n; --i >= 0;)
    {
        // The program and its alias share this ID: the alias has an ID of its own and points back
        // through OriginalID. With n = 3 the loop makes programs 2, 1 and 0, and prepending leaves
        // them in the order 0, 1, 2. The parent element takes ownership of each new item.
        const auto id = juce::Uuid().toString();
        auto* item = new juce::XmlElement ("Item");
        item->setAttribute ("ID", id);
        item->setAttribute ("Type", "Effect_300");
        item->setAttribute ("Name", "Program " + juce::String (i));
        effects->prependChildElement (item);
        auto* alias = new juce::XmlElement ("Item");
        alias->setAttribute ("ID", juce::Uuid().toString());
        alias->setAttribute ("OriginalID", id);
        list->prependChildElement (alias);
    }

    doc.writeTo (folder.getChildFile ("Libraries3.xml"));
    return folder;
}

// Creates the store, gives it the folder and only then loads, since Load needs to know where the
// file is. The pointer belongs to the manager class: the caller ends with DestroyInstance instead
// of deleting it.
CRFLibraryManager* storeFor (int n)
{
    auto* store = CRFLibraryManager::CreateInstance();
    store->SetDataFolder (makeLibrary (n));
    store->Load();
    return store;
}

// The store has already loaded the file once in storeFor, so each timed pass is a reload over a
// full library. The item rate counts programs and leaves out the equal number of aliases.
void BM_Load (benchmark::State& state)
{
    auto* store = storeFor ((int) state.range (0));
    for (auto _ : state)
        store->LoadLibrary();
    state.SetItemsProcessed (state.iterations() * state.range (0));
    CRFLibraryManager::DestroyInstance();
}

// Saves over the library's own file, so each pass replaces the one before.
void BM_Save (benchmark::State& state)
{
    auto* store = storeFor ((int) state.range (0));
    for (auto _ : state)
        store->Save (store->getIIILibraryFilePath());
    state.SetItemsProcessed (state.iterations() * state.range (0));
    CRFLibraryManager::DestroyInstance();
}

// Looks up the last program, the worst case for a scan from the front. Each lookup is credited
// with n items: if its time does not grow with n, the rate at 100 000 is ten times that at 10 000.
// The list must not be empty, since the ID is taken from its last child.
void BM_LookupByID (benchmark::State& state)
{
    auto* store = storeFor ((int) state.range (0));
    auto* effects = store->GetMasterSourceList ("Effect", nullptr);
    const auto last = effects->GetChild (effects->GetNumChildren() - 1)->GetID();
    for (auto _ : state)
        benchmark::DoNotOptimize (store->GetItem (last, "Effect_300", nullptr, false));
    state.SetItemsProcessed (state.iterations() * state.range (0));
    CRFLibraryManager::DestroyInstance();
}

// One pass over every item comparing its name, as a local search does.
void BM_LocalSearch (benchmark::State& state)
{
    auto* store = storeFor ((int) state.range (0));
    auto* effects = store->GetMasterSourceList ("Effect", nullptr);
    for (auto _ : state)
    {
        // The tree lock is held for the whole pass, so the count and the children stay in step
        // while the index runs. Among the names written for n = 10 000, 19 contain "999": ten end
        // in it, ten run from 9990 to 9999, and 9999 is in both groups.
        int hits = 0;
        const juce::ScopedLock tree (store->GetTreeLock());
        for (int i = 0; i < effects->GetNumChildren(); ++i)
            hits += effects->GetChild (i)->GetName (false).containsIgnoreCase ("999") ? 1 : 0;
        benchmark::DoNotOptimize (hits);
    }
    state.SetItemsProcessed (state.iterations() * state.range (0));
    CRFLibraryManager::DestroyInstance();
}
} // namespace

// Expat alone over the same bytes, read from the file, with handlers that do nothing: the floor of
// any load built on it.
double bareExpatSeconds (const juce::File& file)
{
    const auto start = std::chrono::steady_clock::now();
    juce::MemoryBlock content;
    file.loadFileAsData (content);
    auto* parser = XML_ParserCreate (nullptr);
    XML_SetElementHandler (parser, [] (void*, const XML_Char*, const XML_Char**) {}, [] (void*, const XML_Char*) {});
    // The whole document goes in as one final piece. Expat takes its length as an int, so the file
    // must stay below 2 GiB.
    const bool ok = XML_Parse (parser, static_cast<const char*> (content.getData()), (int) content.getSize(), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree (parser);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return ok ? took.count() : -1.0;
}

// Load and save of one library beside a bare expat parse of its file, in the same run. Targets at
// 100 000 items: load at most 0.5 s and 3 times the bare parse, save at most 0.4 s.
void BM_LoadAndSaveAgainstExpat (benchmark::State& state)
{
    auto* store = storeFor ((int) state.range (0));
    // The save below writes to this same path, so from the second pass on, expat and the load both
    // read what the store saved, not the file makeLibrary wrote.
    const juce::File file (store->getIIILibraryFilePath());
    double load = 0.0, save = 0.0, expat = 0.0;
    for (auto _ : state)
    {
        expat += bareExpatSeconds (file);
        auto start = std::chrono::steady_clock::now();
        store->LoadLibrary();
        load += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        store->Save (file.getFullPathName());
        save += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }
    const auto n = (double) state.iterations();
    state.counters["load_s"] = load / n;
    state.counters["save_s"] = save / n;
    state.counters["expat_s"] = expat / n;
    // A ratio of totals over the passes: 1.2 s of loading against 0.5 s of expat gives 2.4, inside
    // the target of 3.
    state.counters["load_per_expat"] = load / expat;
    // A load that dropped programs would look fast, so a wrong count turns the result into an
    // error.
    if (store->GetMasterSourceList ("Effect", nullptr)->GetNumChildren() != (int) state.range (0))
        state.SkipWithError ("the library did not load whole");
    CRFLibraryManager::DestroyInstance();
}

BENCHMARK (BM_LoadAndSaveAgainstExpat)->Arg (100000)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (BM_Load)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Save)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LookupByID)->Arg (10000)->Arg (100000);
BENCHMARK (BM_LocalSearch)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
