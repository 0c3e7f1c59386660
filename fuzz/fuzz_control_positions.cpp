// The user's "EffectControlPositions.xml" as the effect editor reads it: parsed when it changed,
// and every control of every model it names placed from it.
#include "FuzzHome.h"

#include "ui/effects/CRFEffectControlPositions.h"

namespace
{
juce::File g_file;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    g_file = FuzzHome ("control-positions").getChildFile ("EffectControlPositions.xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzWrite (g_file, data, size);
    CRFEffectControlPositions positions (g_file);
    const auto* document = positions.GetDocument();
    if (document == nullptr)
        return 0;
    for (auto* model : document->getChildIterator())
        for (int i = 0; i < model->getNumAttributes(); ++i)
            (void) positions.GetPosition (model->getTagName(), model->getAttributeName (i).upToLastOccurrenceOf ("_", false, false), { 1, 1 });
    for (const char* model : { "2 Tap Dly", "Amp'60s/Lead", "" })
        (void) positions.GetPosition (model, "Power1", { 1, 1 });
    return 0;
}
