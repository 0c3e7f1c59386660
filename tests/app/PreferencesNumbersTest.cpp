// Hostile numbers in the preferences file: every real number the program takes from it at start is
// finite and inside its parameter's range, whatever the file holds.
#include "app/CRFAppSettingsStore.h"
#include "app/Preferences.h"
#include "base/CHVLPath.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "engine/CRFUnitCommands.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using M = CRFEffectManager;

// Every attribute the effect manager reads as a real number, section by section.
juce::String preferencesWith (const juce::String& v)
{
    // Gives Param1 to Param16; the mixer below gets CH1 to CH5, each with the value as both level
    // and pan.
    juce::String metronome;
    for (int i = 1; i <= 16; ++i)
        metronome << " Param" << i << "=\"" << v << "\"";
    juce::String mixer;
    for (int n = 1; n <= 5; ++n)
        mixer << "<CH" << n << " Level=\"" << v << "\" Pan=\"" << v << "\" Mute=\"0\" Rec=\"0\"/>";
    return "<Preferences>"
           "<Recording3><Settings Threhold=\"" + v + "\"/></Recording3>"
           "<Tuner><Settings Calibration=\"" + v + "\"/></Tuner>"
           "<PickupSelector><Settings Type=\"" + v + "\" Tone=\"" + v + "\"/></PickupSelector>"
           "<Metronome><Settings" + metronome + "/></Metronome>"
           "<VocalEcho><Settings Send=\"" + v + "\"/></VocalEcho>"
           "<Mixer3>" + mixer + "</Mixer3>"
           "</Preferences>";
}
} // namespace

// Each value goes through a whole start: file written, preferences loaded, effects initialized
// from them, and everything destroyed again.
TEST (PreferencesNumbers, NaNInfinitiesAndHugeValuesStayInsideEveryParametersRange)
{
    const auto folder = juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo"));
    // The exponent has 304 digits, too many for any built-in integer type, so code that adds the
    // digits up in one would overflow.
    const juce::String longExponent = "-121e3222" + juce::String::repeatedString ("2", 300);
    // 1e308 still fits a double but not a float, whose largest value is about 3.4e38; 1e400 fits
    // neither. The list holds plain character pointers, so longExponent has to outlive the loop.
    for (const juce::String value : { "nan", "-nan", "inf", "-inf", "1e308", "-1e308", "1e400", longExponent.toRawUTF8() })
    {
        SCOPED_TRACE (value.substring (0, 20));
        ASSERT_TRUE (folder.getChildFile ("Preferences3.xml").replaceWithText (preferencesWith (value)));
        CHVLResource::CreateInstance();
        Preferences::CreateInstance()->Load();
        CRFAppSettingsStore store;

        const double threshold = Preferences::GetInstance()->getCountingStartThreshold();
        EXPECT_TRUE (std::isfinite (threshold) && threshold >= 0.0 && threshold <= 1.0) << threshold;

        auto* effects = M::CreateInstance();
        // The store is set before initialize(), so that the units start with the numbers loaded
        // above.
        effects->SetSettingsStore (&store);
        effects->initialize();
        for (int unit : { M::kUnitTuner, M::kUnitPickup, M::kUnitMetronome, M::kUnitVocalEcho, M::kUnit5chMixer })
        {
            auto* vst = effects->GetVstInstance (unit, 0, 0);
            ASSERT_NE (vst, nullptr);
            for (int param = 0; param < CRFUnitCommands::NumParams (vst, 1); ++param)
            {
                const float v = CRFUnitCommands::GetParam (vst, param);
                // The limits come from the parameter's own description, so a changed range needs
                // no change here.
                const float lo = CRFUnitCommands::DescFloat (vst, param, CRFUnitCommands::kMin);
                const float hi = CRFUnitCommands::DescFloat (vst, param, CRFUnitCommands::kMax);
                EXPECT_TRUE (std::isfinite (v)) << "unit " << unit << " parameter " << param;
                // Where the description gives no real range, with both limits equal for example,
                // only finiteness is checked.
                if (lo < hi)
                {
                    EXPECT_TRUE (v >= lo && v <= hi) << "unit " << unit << " parameter " << param << ": " << v;
                }
            }
        }
        // The effect manager goes first, while the local store it was given and the preferences
        // still exist. The next value then starts with new instances.
        M::DestroyInstance();
        Preferences::DestroyInstance();
        CHVLResource::DestroyInstance();
    }
}
