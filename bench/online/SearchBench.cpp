// Local search over one big list, and the merge of local and online results.
#include "library/CRFSearchManager.h"
#include "library/CRFSearchXmlTree.h"

#include <benchmark/benchmark.h>

namespace
{
// A list of songs and programs with varied artists, albums and genres.
std::unique_ptr<juce::XmlElement> makeList (int items, const juce::String& place)
{
    static const char* const artists[] = { "The Riff Kings", "Blue Valve", "Crunch Theory", "Marshall Plan", "Low End" };
    static const char* const genres[] = { "Rock", "Blues", "Metal", "Jazz", "Funk", "Country" };
    auto list = std::make_unique<juce::XmlElement> ("Library");
    list->setAttribute ("Place", place);
    // The fixed seed repeats the same artists, albums and genres in each run, so the number of
    // matches stays comparable.
    juce::Random random (42);
    for (int i = 0; i < items; ++i)
    {
        auto* item = list->createNewChildElement ("Item");
        // One item in four is a program: 5000 of 20 000.
        item->setAttribute ("Type", i % 4 == 0 ? "Effect_300" : "Music");
        item->setAttribute ("Name", "Track " + juce::String (i) + " of the night");
        item->setAttribute ("Artist", artists[random.nextInt (5)]);
        item->setAttribute ("Album", "Album " + juce::String (random.nextInt (2000)));
        item->setAttribute ("Genre", genres[random.nextInt (6)]);
        item->setAttribute ("ID", juce::Uuid().toString());
    }
    return list;
}

void LocalSearch (benchmark::State& state)
{
    // Built on the first call and kept, so the three queries search the same list and its making
    // is not timed.
    static const auto list = makeList (20000, "Local");
    static const char* const words[] = { "", "blue", "blue rock", "blue rock night" };
    // The argument is an index into the words. The registration runs 1 to 3, from one word to
    // three, and leaves out the empty query at 0.
    const juce::String query = words[state.range (0)];
    size_t found = 0;
    for (auto _ : state)
    {
        auto result = CRFSearchXmlTree::CreateResult (query, *list, juce::Uuid());
        found = size_t (result->getNumChildElements());
        benchmark::DoNotOptimize (result);
    }
    state.counters["found"] = double (found);
    // The rate counts items searched, not items found.
    state.SetItemsProcessed (state.iterations() * 20000);
}
BENCHMARK (LocalSearch)->DenseRange (1, 3)->Unit (benchmark::kMillisecond);

void MergeWithOnlineResults (benchmark::State& state)
{
    const auto local = makeList (int (state.range (0)), "Local");
    const auto online = makeList (500, "Online");
    for (auto _ : state)
    {
        // Starts empty on each pass, so the online results arrive first and the local ones are
        // merged into them. Each merge gets a new copy, which leaves the two source lists intact
        // for the next pass; the copying is part of the measured time.
        std::unique_ptr<juce::XmlElement> pending;
        CRFSearchManager::XmlElementMerger (pending, new juce::XmlElement (*online));
        CRFSearchManager::XmlElementMerger (pending, new juce::XmlElement (*local));
        benchmark::DoNotOptimize (pending);
    }
    // Counts both sides: 100 local and 500 online items make 600 for each pass.
    state.SetItemsProcessed (state.iterations() * (state.range (0) + 500));
}
BENCHMARK (MergeWithOnlineResults)->Arg (100)->Arg (2000)->Unit (benchmark::kMicrosecond);
} // namespace
