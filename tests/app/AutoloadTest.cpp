// The autoload manager over the real preferences store, library and effect manager: a first start,
// the fallback to the first program, an edited program coming back, and stored values the chain
// cannot take.
#include "support/EngineWithLibrary.h"
#include "support/TempFolder.h"

#include "app/CRFAppItemChecker.h"
#include "app/CRFAppSettingsStore.h"
#include "app/CRFAutoloadManager.h"
#include "app/Preferences.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFLibraryProgramHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Gives each test its own managers over one temporary folder. The tests create the autoload
// manager themselves, because what it restores on creation depends on the preferences and programs
// they set up first.
class AutoloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CHVLResource::CreateInstance();
        prefs = Preferences::CreateInstance();
        prefs->Load();
        const auto started = riffolo::test::StartEngineWithLibrary (host, checker, settings, folder.get());
        effects = started.effects;
        library = started.library;
    }
    void TearDown() override
    {
        // The autoload manager goes first: destroying it saves the current programs into the
        // preferences, so the effect manager, the library and the preferences must still exist.
        CRFAutoloadManager::DestroyInstance();
        CRFLibraryManager::DestroyInstance();
        CRFEffectManager::DestroyInstance();
        Preferences::DestroyInstance();
        CHVLResource::DestroyInstance();
    }

    // Gives the entry at index 1, so the list needs at least two children. The result is null when
    // the list is missing or shorter, or when the entry is no CRFItemData.
    CRFItemData* firstProgram()
    {
        auto* list = library->GetMasterSourceList ("Effect", nullptr);
        return list != nullptr && list->GetNumChildren() > 1 ? dynamic_cast<CRFItemData*> (list->GetChild (1)) : nullptr;
    }

    // Null until the section has been stored. It is looked up on every call, so no test holds on
    // to an element from before a save.
    juce::XmlElement* autoloadSection() { return prefs->GetSection ("Autoload", false); }

    // Members are destroyed in reverse order and only after TearDown, so the folder, the settings,
    // the checker and the host all outlive the managers.
    riffolo::test::TempFolder folder;
    CRFAppSettingsStore settings;
    CRFAppItemChecker checker;
    CRFLibraryProgramHost host;
    Preferences* prefs = nullptr;
    CRFEffectManager* effects = nullptr;
    CRFLibraryManager* library = nullptr;
};
} // namespace

TEST_F (AutoloadTest, AFirstStartRestoresNothingAndTheExitWritesTheWholeSection)
{
    ASSERT_EQ (autoloadSection(), nullptr);
    // The order of the chain serves as the sign of a restore: it must be the same before and after
    // the manager is created.
    const auto before = effects->GetCurrentGuitarProgram().order;
    auto* autoload = CRFAutoloadManager::CreateInstance();
    EXPECT_EQ (effects->GetCurrentGuitarProgram().order, before);
    autoload->saveItemsToPrefs();

    const auto* section = autoloadSection();
    ASSERT_NE (section, nullptr);
    // The default of -1 tells a missing switch from one stored as 0.
    for (auto* name : { "CanMusicLoad", "CanEffectLoad", "CanPSRLoad" })
        EXPECT_EQ (section->getIntAttribute (name, -1), 1) << name;
    // A missing attribute would read as an empty string, which differs from the null id's text, so
    // this also proves that the attribute was written.
    EXPECT_EQ (section->getStringAttribute ("SongSourceListID"), juce::Uuid::null().toString());
}

TEST_F (AutoloadTest, AnEditedProgramComesBackWithItsEditsAndOddValuesAreLeftOut)
{
    auto* program = firstProgram();
    ASSERT_NE (program, nullptr);
    ASSERT_TRUE (effects->SetGuitarProgram (program, true));

    // Edit the current program, quit, start again.
    effects->SetParameter (0, 0, 0.25, CRFEffectManager::kModuleDelay, true);
    int from = 0, to = 0;
    // Moves a module as well as changing a value, so the restore has to bring back both the order
    // and the parameters.
    effects->ChangeChain (CRFEffectManager::kModuleReverb, 1, from, to, true, true);
    const auto edited = effects->GetCurrentGuitarProgram();
    auto* autoload = CRFAutoloadManager::CreateInstance();
    CRFAutoloadManager::DestroyInstance(); // saves
    ASSERT_NE (autoloadSection(), nullptr);
    ASSERT_NE (autoloadSection()->getChildByName ("EditedState"), nullptr);

    // Loading the default program takes the edited order away. The check on the next line makes
    // sure of that, since otherwise the comparison after the restart could pass without a restore.
    effects->LoadDefaultGuitarProgram (true);
    ASSERT_NE (effects->GetCurrentGuitarProgram().order, edited.order);
    autoload = CRFAutoloadManager::CreateInstance();
    EXPECT_EQ (effects->GetCurrentGuitarProgram().order, edited.order);
    EXPECT_DOUBLE_EQ (effects->GetCurrentGuitarProgram().modules[CRFEffectManager::kModuleDelay].params[0], 0.25);

    // A stored copy with an order that is no permutation, a model and a count out of range.
    juce::XmlElement odd ("Item");
    odd.setAttribute ("Type", "Effect_300");
    auto* routing = odd.createNewChildElement ("Routing");
    // The stored orders read 0 1 2 3 2 5 6 7 8, because k = 3 and k = 5 both write 2.
    for (int k = 1; k <= 9; ++k)
        routing->setAttribute ("Order" + juce::String (k), k == 5 ? 2 : k - 1); // 2 twice, 4 missing
    auto* amp = odd.createNewChildElement ("Amp");
    amp->setAttribute ("Model", 999);
    amp->setAttribute ("IsConnected", 1);
    amp->setAttribute ("NumParams", 99);
    const auto orderBefore = effects->GetCurrentGuitarProgram().order;
    const int ampModelBefore = effects->GetCurrentGuitarProgram().modules[CRFEffectManager::kModuleAmp].model;
    // Calls the loader directly, without a restart, so the state just before the call is what a
    // refused value must leave in place.
    autoload->loadEditedGuitarProgram (&odd);
    EXPECT_EQ (effects->GetCurrentGuitarProgram().order, orderBefore);
    EXPECT_EQ (effects->GetCurrentGuitarProgram().modules[CRFEffectManager::kModuleAmp].model, ampModelBefore);
    // Only the upper limit is checked, so the loader may either cap the 99 or ignore it.
    EXPECT_LE (effects->GetCurrentGuitarProgram().modules[CRFEffectManager::kModuleAmp].numParams, CRFModuleProgram::kNumParams);

    // Values that are no finite number, in the chain and on the pedal.
    juce::XmlElement hostile ("Item");
    hostile.setAttribute ("Type", "Effect_300");
    auto* delay = hostile.createNewChildElement ("Delay");
    delay->setAttribute ("NumParams", 3);
    delay->setAttribute ("Param1", "nan");
    delay->setAttribute ("Param2", "-inf");
    // The exponent has 304 digits, the four of 3222 and 300 more, so it fits no integer type, and
    // the value is far beyond the range of a double.
    delay->setAttribute ("Param3", "-121e3222" + juce::String::repeatedString ("2", 300));
    auto* pedal = hostile.createNewChildElement ("ExpPedal");
    pedal->setAttribute ("Min", "nan");
    pedal->setAttribute ("Max", "inf");
    autoload->loadEditedGuitarProgram (&hostile);
    const auto& restored = effects->GetCurrentGuitarProgram();
    // NumParams is 3, so Param1 to Param3 land in params[0] to params[2]. The test asks only for
    // finite values, not for particular ones.
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE (std::isfinite (restored.modules[CRFEffectManager::kModuleDelay].params[(size_t) k])) << k;
    EXPECT_TRUE (std::isfinite (restored.expMin) && std::isfinite (restored.expMax));
}

TEST_F (AutoloadTest, WithTheGuitarProgramSwitchOffTheFirstProgramOfTheLibraryIsLoaded)
{
    juce::XmlElement section ("Autoload");
    section.setAttribute ("CanMusicLoad", 1);
    section.setAttribute ("CanEffectLoad", 0);
    section.setAttribute ("CanPSRLoad", 1);
    // The section must be in place before CreateInstance, as the switches are read while the
    // manager is created.
    prefs->ReplaceSection (&section);

    auto* master = library->GetMasterSourceList ("Effect", nullptr);
    ASSERT_NE (master, nullptr);
    ASSERT_GT (master->GetNumChildren(), 0);
    // Index 0 here, the very first child, and not the entry that firstProgram() gives.
    auto* first = dynamic_cast<CRFLibData*> (master->GetChild (0));
    CRFAutoloadManager::CreateInstance();
    auto* current = dynamic_cast<CRFLibData*> (effects->GetCurrentGuitarProgramItem());
    ASSERT_NE (current, nullptr);
    EXPECT_EQ (current->GetName (false), first->GetName (false));
}

// The programs a first start plays (the templates, which the library does not hold) come back at
// the next start as they were at quit, edits included, instead of the library's first programs.
TEST_F (AutoloadTest, ProgramsTheLibraryDoesNotHoldComeBackFromTheirStoredCopies)
{
    effects->LoadDefaultGuitarProgram (true);
    effects->LoadDefaultPSRProgram (true);
    // A generic lambda, as the guitar and PSR items may be of different types. An item that is
    // null or no CRFLibData gives an empty name.
    const auto name = [] (auto* item) {
        auto* data = dynamic_cast<CRFLibData*> (item);
        return data != nullptr ? data->GetName (false) : juce::String();
    };
    const auto guitarName = name (effects->GetCurrentGuitarProgramItem());
    const auto psrName = name (effects->GetCurrentPSRProgramItem());
    auto* first = firstProgram();
    ASSERT_NE (first, nullptr);
    // If the library's program had the template's name, the name checks at the end could not tell
    // which of the two came back.
    ASSERT_NE (first->GetName (false), guitarName);

    effects->SetParameter (0, 0, 0.25, CRFEffectManager::kModuleDelay, true);
    // A second edit outside the delay module, read back at the end through GetParameter with the
    // same three selectors.
    effects->SetParameter (4, 2, 0.75, -1, true);
    const auto edited = effects->GetCurrentGuitarProgram();
    CRFAutoloadManager::CreateInstance();
    CRFAutoloadManager::DestroyInstance(); // saves
    ASSERT_NE (autoloadSection(), nullptr);
    // The template has no entry in the library to point to, so the id is null and the program can
    // only return from a copy stored in the section.
    EXPECT_EQ (autoloadSection()->getStringAttribute ("EffectID"), juce::Uuid::null().toString());
    EXPECT_EQ (autoloadSection()->getNumChildElements(), 2);

    // The next start: the effect manager starts on its templates again.
    ASSERT_TRUE (effects->SetGuitarProgram (first, true));
    // Another program was loaded just before, so the running chain is no longer the edited one,
    // and the 0.25 checked below has to come from the stored copy.
    effects->LoadDefaultGuitarProgram (true);
    effects->LoadDefaultPSRProgram (true);
    CRFAutoloadManager::CreateInstance();
    EXPECT_EQ (name (effects->GetCurrentGuitarProgramItem()), guitarName);
    EXPECT_EQ (name (effects->GetCurrentPSRProgramItem()), psrName);
    EXPECT_EQ (effects->GetCurrentGuitarProgram().order, edited.order);
    EXPECT_DOUBLE_EQ (effects->GetCurrentGuitarProgram().modules[CRFEffectManager::kModuleDelay].params[0], 0.25);
    EXPECT_NEAR (effects->GetParameter (4, 2, -1), 0.75, 1e-6);
}
