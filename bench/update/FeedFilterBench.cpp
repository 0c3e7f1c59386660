// The update list's filter and indexed reads over a feed of many small items (a 4 MB feed holds
// about 20 000): both must stay linear in the number of items.
#include "base/CHVLXml.h"
#include "update/checker/CRssDataSource.h"
#include "update/checker/CVersion.h"

#include <benchmark/benchmark.h>

namespace
{
std::unique_ptr<juce::XmlElement> makeFeed (int items)
{
    juce::MemoryOutputStream text; // appending to a juce::String copies it each time
    text << "<rss version=\"2.0\"><channel><title>Releases</title>";
    for (int i = 0; i < items; ++i)
        text << "<item><title>Riffolo</title><category>" << (i % 3 == 0 ? "Mac" : "Linux")
             << "</category><pubDate>2026-12-01</pubDate><description lang=\"en\">r" << i
             << "</description><enclosure url=\"https://example.org/" << i << ".zip\" length=\"10\" sparkle:version=\"3."
             << (i % 20) << "\"/></item>";
    text << "</channel></rss>";
    return CHVLXml::Parse (text.getData(), text.getDataSize());
}

void FilterAndReadEveryItem (benchmark::State& state)
{
    const auto feed = makeFeed ((int) state.range (0));
    auto* version = CVersion::CreateInstance();
    version->Load(); // no file: an empty document in memory
    version->SetAttribute ("Riffolo", "3.9");
    auto* source = CRssDataSource::CreateInstance();

    for (auto _ : state)
    {
        source->setDataSource (feed.get());
        size_t characters = 0;
        for (int i = 0; i < source->getNumItems(); ++i)
            characters += (size_t) source->getItemContentAt ("url", i).length()
                          + (size_t) source->getItemAttributeAt ("ticked", i).length();
        benchmark::DoNotOptimize (characters);
    }
    state.SetItemsProcessed (state.iterations() * state.range (0));

    CRssDataSource::DestroyInstance();
    CVersion::DestroyInstance();
}
} // namespace

BENCHMARK (FilterAndReadEveryItem)->Arg (1000)->Arg (20000)->Unit (benchmark::kMillisecond);
