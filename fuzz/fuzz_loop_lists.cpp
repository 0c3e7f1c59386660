// The audition riff list ("Audition.xml") and the drum pattern list ("DrumPatterns.xml") as their
// players read them at start: the input is each list in turn, its menu built, the first entries
// chosen (their files resolved in the bundle, opened and decoded) and the list saved again.
#include "FuzzHome.h"

#include "audio/loop/CRFAuditionManager.h"
#include "audio/loop/DrumPlayer.h"

namespace
{
juce::File g_folder;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    g_folder = FuzzHome ("loop-lists").getChildFile ("lists");
    g_folder.createDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto riffs = g_folder.getChildFile ("Audition.xml");
    FuzzWrite (riffs, data, size);
    {
        CRFAuditionManager audition (riffs);
        for (int id = 0; id <= 3; ++id)
        {
            audition.SetRiffByMenuId (id, false);
            (void) audition.ConvertID (id);
        }
        audition.Save();
    }

    const auto patterns = g_folder.getChildFile ("DrumPatterns.xml");
    FuzzWrite (patterns, data, size);
    {
        DrumPlayer drums (patterns, juce::File (RIFFOLO_FUZZ_RESOURCE_DIR).getChildFile ("Rhythm Patterns"));
        for (int id = 0; id <= 3; ++id)
        {
            (void) drums.getFilePath (id);
            drums.setSong (id, false);
            (void) drums.getSelectedPatternBPM();
            (void) drums.getSelectedPatternName();
        }
        drums.save();
    }
    return 0;
}
