// The local library table over a list of 20 000 songs, drawn by the software renderer at scale
// 1.405: one sort by a text column, one repaint of the visible rows, and one search keystroke from
// the new words to the filtered rows on screen. Goals: sort under 50 ms, repaint under 4 ms, a
// keystroke under 25 ms.
#include "app/CRFAppItemChecker.h"
#include "app/CRFAppSettingsStore.h"
#include "app/Preferences.h"
#include "base/CHVLResource.h"
#include "bench/support/BenchHome.h"
#include "bench/support/BenchMain.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFLibraryProgramHost.h"
#include "library/CRFListData.h"
#include "library/CRFSearchManager.h"
#include "ui/library/ListFactory.h"
#include "ui/library/ListLocal.h"
#include "ui/toolkit/CRFLookAndFeel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
constexpr int kSongs = 20000;
constexpr float kScale = 1.405f;

// Everything the three benchmarks share: the managers, a library with one big list, and the table
// showing it. Building it is costly, so it is done once, and each benchmark that changes the
// sorting or the search has to put it back before it ends.
struct Environment
{
    Environment()
    {
        home = riffolo::bench::EnterPrivateHome();
        CHVLResource::CreateInstance();
        Preferences::CreateInstance()->Load();
        lookAndFeel = std::make_unique<CRFLookAndFeel>();
        // JUCE keeps only a pointer to the default look and does not own it. It is set before the
        // table is made, and the destructor clears it before the object goes.
        juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());

        host.SetItemChecker (&checker);
        effects = CRFEffectManager::CreateInstance();
        effects->SetProgramHost (&host);
        effects->SetSettingsStore (&settings);
        effects->initialize();
        library = CRFLibraryManager::CreateInstance();
        library->SetItemChecker (&checker);
        library->SetSettings (&settings);
        library->SetDataFolder (home.getChildFile ("Library"));
        library->Load();
        effects->SetDataProvider (library);
        search = CRFSearchManager::CreateInstance();

        // Songs whose names and artists spread over the alphabet, so sorts and searches do work.
        listId = library->AddNewSourceList ("Big", "Local", CRFLibraryManager::kFolderMyLibrary, juce::Uuid::null());
        auto* list = library->GetLibraryByID (listId, nullptr, true);
        // A fixed seed gives the same names, artists and times in each run, so results can be
        // compared. Only the IDs differ.
        juce::Random random (7);
        for (int i = 0; i < kSongs; ++i)
        {
            juce::XmlElement xml ("Item");
            xml.setAttribute ("ID", juce::Uuid().toString());
            xml.setAttribute ("Type", "Music");
            juce::String name;
            for (int c = 0; c < 8; ++c)
                name << juce::String::charToString ((juce::juce_wchar) ('a' + random.nextInt (26)));
            xml.setAttribute ("Name", name);
            xml.setAttribute ("Artist", "Band " + juce::String (random.nextInt (500)));
            xml.setAttribute ("Time", random.nextInt (600));
            library->AddItem (&xml, list, false, false);
        }
        library->SetSelectedLibraryByID (listId, false);
        // The factory has to return a ListLocal for this list: the cast gives null for another
        // type, and the next line uses the table at once.
        table.reset (dynamic_cast<Riffolo::ListLocal*> (Riffolo::ListFactory::create (list, {})));
        // The size decides how many rows are visible and how large the repaint canvas is.
        table->setBounds (0, 0, 920, 380);
    }

    ~Environment()
    {
        // The table goes first, while the library whose list it shows still exists. The managers
        // follow in the reverse order of their creation, and the home folder is deleted last, when
        // nothing is left that could use it.
        table.reset();
        CRFSearchManager::DestroyInstance();
        CRFLibraryManager::DestroyInstance();
        CRFEffectManager::DestroyInstance();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        lookAndFeel.reset();
        Preferences::DestroyInstance();
        CHVLResource::DestroyInstance();
        home.deleteRecursively();
    }

    // Finds the ID of the column whose "Attr" string matches, hidden columns included. Returns 0
    // when there is none, which JUCE does not allow as a column ID.
    int column (const juce::String& attr) const
    {
        auto& header = table->GetTable()->getHeader();
        for (int i = 0; i < header.getNumColumns (false); ++i)
            if (table->GetColumnString (header.getColumnIdOfIndex (i, false), "Attr") == attr)
                return header.getColumnIdOfIndex (i, false);
        return 0;
    }

    // Declared first so that JUCE is running before the other members are built and is shut down
    // after they are gone.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::File home;
    std::unique_ptr<CRFLookAndFeel> lookAndFeel;
    CRFAppSettingsStore settings;
    CRFAppItemChecker checker;
    CRFLibraryProgramHost host;
    CRFEffectManager* effects = nullptr;
    CRFLibraryManager* library = nullptr;
    CRFSearchManager* search = nullptr;
    juce::Uuid listId;
    std::unique_ptr<Riffolo::ListLocal> table;
};

// The benchmarks use this without a null check, so it must point to a built environment before the
// first of them runs; main hands it to RunBenchmarks.
Environment* g_pEnvironment = nullptr;

// Must be called on the message thread. With 0 it makes one short pass over the queue and returns.
void runMessages (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

void BM_SortLocalList (benchmark::State& state)
{
    auto& e = *g_pEnvironment;
    auto& header = e.table->GetTable()->getHeader();
    const int name = e.column ("Name");
    bool forwards = true;
    for (auto _ : state)
    {
        // Turning the direction round on each pass makes every sort start from the opposite order;
        // repeating one direction would time the sorting of rows already in place.
        header.setSortColumnId (name, forwards);
        e.table->Sort();
        forwards = ! forwards;
    }
    // The header reports a changed sort column through an asynchronous message. Letting it arrive
    // here keeps it out of the next benchmark, which then starts from the order set below.
    runMessages (10);
    header.setSortColumnId (1, true);
    e.table->Sort();
    state.SetItemsProcessed (state.iterations() * kSongs);
}
BENCHMARK (BM_SortLocalList)->Unit (benchmark::kMillisecond);

void BM_RepaintLocalList (benchmark::State& state)
{
    auto& e = *g_pEnvironment;
    auto& list = *e.table;
    // At 920 by 380 and a scale of 1.405 the canvas is 1293 by 534 pixels. The same scale is put
    // on the graphics context, so the table paints in its own coordinates and fills the canvas.
    juce::Image canvas (juce::Image::ARGB, juce::roundToInt (list.getWidth() * kScale), juce::roundToInt (list.getHeight() * kScale),
                        true, juce::SoftwareImageType());
    int row = 0;
    for (auto _ : state)
    {
        // A different stretch of rows each time, as while scrolling.
        list.GetTable()->scrollToEnsureRowIsOnscreen (row);
        // 97 shares no factor with 20 000, so the steps reach every row before one repeats. After
        // row 19982 comes 20079 % 20000 = 79.
        row = (row + 97) % kSongs;
        juce::Graphics g (canvas);
        g.addTransform (juce::AffineTransform::scale (kScale));
        list.paintEntireComponent (g, false);
    }
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_RepaintLocalList)->Unit (benchmark::kMillisecond);

void BM_LocalSearchKeystroke (benchmark::State& state)
{
    auto& e = *g_pEnvironment;
    // The words differ in how much they match. Taken as plain text, "k" is in about 27 % of the
    // random names and "qz" in about 1 %, while "Band 12" fits artists 12 and 120 to 129, or
    // roughly 440 songs.
    const char* const words[] { "ab", "k", "Band 12", "qz" };
    int next = 0;
    for (auto _ : state)
    {
        // The old list is noted before the words change, because a different source list is the
        // sign that the filtered rows have arrived. The wait also needs the search to be idle, and
        // it runs the message loop so that results posted to this thread can be delivered.
        auto* before = e.table->GetSourceList();
        e.search->SetSearchWords (words[next], true);
        next = (next + 1) % 4;
        // Until the filtered rows are the table's.
        while (e.table->GetSourceList() == before || e.search->IsSearching())
            runMessages (0);
    }
    // Empty words take the filter away again, and the message loop gets 20 ms to bring the full
    // list back.
    e.search->SetSearchWords ({}, true);
    runMessages (20);
    state.SetItemsProcessed (state.iterations());
}
// Wall time is needed here: the processor time of this thread would miss both waiting and
// searching done on another thread.
BENCHMARK (BM_LocalSearchKeystroke)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace

int main (int argc, char** argv) { return riffolo::bench::RunBenchmarks (argc, argv, g_pEnvironment); }
