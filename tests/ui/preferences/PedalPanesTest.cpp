// The foot switch and expression pedal pane on the real effect manager: target menus and what a
// choice hands over, LEDs and stomp switches from taps simulated on other threads (only recorded
// there, shown on the next refresh), Escape; and the calibration's steps with forward, reversed and
// degenerate pedal readings, opened from the pane; the hardware pane's microphone controls.
#include "app/CRFAppSettingsStore.h"
#include "app/Preferences.h"
#include "base/CHVLPath.h"
#include "base/CHVLResource.h"
#include "engine/CRFAudioDeviceManager.h"
#include "engine/CRFEffectManager.h"
#include "ui/preferences/CRFPedalCalibrationPane.h"
#include "ui/preferences/CRFPedalSettingsPane.h"
#include "ui/preferences/PreferencesHardware.h"
#include "ui/preferences/PreferencesHost.h"
#include "ui/preferences/RFLookAndFeelPrefs.h"
#include "ui/toolkit/CRFImageManager.h"
#include "ui/toolkit/CRFModalBasePane.h"

#include "support/GuiHarness.h"
#include "ui/preferences/PrefsScreenshots.h"
#include "support/ToolkitTestHost.h"
#include "testing/ui/preferences/CRFPedalSettingsPaneTestAccess.h"
#include "testing/ui/preferences/CRFPedalCalibrationPaneTestAccess.h"
#include "testing/ui/preferences/PreferencesHardwareTestAccess.h"

#include <gtest/gtest.h>

#include <thread>

using namespace riffolo::test;

namespace
{
// Keeps the position the pane hands over and gives it back when asked. A close request is only
// counted, so the pane stays usable after Escape.
struct PedalHost : Riffolo::PreferencesHost
{
    PedalHost() { Set (this); }
    ~PedalHost() override { Set (nullptr); }
    void alertDeviceError (const juce::String&) override {}
    void openLink (const juce::URL&) override {}
    juce::Point<int> getPedalPanePosition() override { return position; }
    void setPedalPanePosition (juce::Point<int> p) override { position = p; }
    void closePedalPane() override { ++closes; }
    juce::Point<int> position { 100, 100 };
    int closes = 0;
};

// A click's flash ends at the button's next paint and the timer tick after it; off the screen only
// a picture paints it, so one is drawn first.
void waitForTheClicksFlash (juce::Component& pane, juce::Button& button)
{
    Render (pane);
    WaitUntil ([&button] { return ! button.isDown(); }, 1000);
}

// Returns either the choices or the section headers, never both together. Entries with the id 0,
// such as separators, are left out of the choices, so the indexes the tests use count real choices
// only.
juce::StringArray itemTexts (const juce::PopupMenu& menu, bool withHeaders = false)
{
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        auto& item = it.getItem();
        if (withHeaders ? item.isSectionHeader : (! item.isSectionHeader && item.itemID != 0))
            texts.add (item.text);
    }
    return texts;
}

// The result points into the menu, or is null for an unknown id. A menu made within the same
// expression lives until that expression ends, so reading isTicked there works, but the pointer
// must not be kept.
const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, int id)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().itemID == id)
            return &it.getItem();
    return nullptr;
}

// Each test gets fresh singletons, created in order of need and destroyed in reverse. The settings
// store is a member, so it outlives the effect manager that was given its address.
class PedalPanes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings left by an earlier run would change the starting state, so the folder is
        // emptied before Preferences loads.
        juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo")).deleteRecursively();
        CHVLResource::CreateInstance();
        Preferences::CreateInstance()->Load();
        CRFImageManager::CreateInstance();
        effects = CRFEffectManager::CreateInstance();
        effects->SetSettingsStore (&settings);
        effects->initialize();
    }
    void TearDown() override
    {
        // Messages still waiting may use the singletons, so they are run while those exist.
        RunPendingMessages();
        CRFEffectManager::DestroyInstance();
        CRFImageManager::DestroyInstance();
        Preferences::DestroyInstance();
        CHVLResource::DestroyInstance();
    }
    // The view manager's next tick: the deferred refresh runs there.
    void refresh()
    {
        // What a click has posted must be applied first, so that the tick already shows its
        // result.
        RunPendingMessages();
        toolkit.Tick20();
    }
    CRFAppSettingsStore settings;
    ToolkitTestHost toolkit;
    PedalHost host;
    // Not owned here: the pointer is valid only between CreateInstance () and DestroyInstance ().
    CRFEffectManager* effects = nullptr;
};

// The name must belong to a CRFLabel of this pane, because the result of the cast is dereferenced
// as it is. The same holds for button () below.
CRFLabel& label (CRFPedalSettingsPane& pane, const char* name)
{
    return *dynamic_cast<CRFLabel*> (pane.FindChild (name));
}
CRFTextButton& button (CRFPedalSettingsPane& pane, const char* name)
{
    return *dynamic_cast<CRFTextButton*> (pane.FindChild (name));
}
} // namespace

TEST_F (PedalPanes, TargetMenusAndAssignments)
{
    CRFPedalSettingsPane pane;
    EXPECT_EQ (pane.getBounds().getWidth(), 396);
    EXPECT_EQ (pane.getBounds().getHeight(), 334);

    // Program up/down: the foot-switch labels are off and no choice reaches the program.
    effects->SetFootSWAssignment (0);
    refresh();
    // Assignment 0 is program up/down and 1 is effect parameters. The two buttons show it as their
    // state, but only after the deferred refresh.
    EXPECT_EQ (button (pane, "ButtonAssignProgUpDown").GetState(), 1);
    EXPECT_FALSE (label (pane, "MenuFootSW1Target").isEnabled());
    EXPECT_FALSE (label (pane, "MenuFootSW2Factor").isEnabled());
    SavePrefsScreenshots (pane, "preferences-pedal-programs");

    // triggerClick () only posts the click, so nothing has happened until the messages are run.
    button (pane, "ButtonAssignParameter").triggerClick();
    RunPendingMessages();
    EXPECT_EQ (effects->GetFootSWAssignment(), 1);
    refresh();
    EXPECT_EQ (button (pane, "ButtonAssignParameter").GetState(), 1);
    EXPECT_TRUE (label (pane, "MenuFootSW1Target").isEnabled());

    auto menu = pane.MakeFootSWTargetMenu (0);
    const auto headers = itemTexts (menu, true);
    EXPECT_EQ (headers, (juce::StringArray { "[BYPASS]", "[EFFECT PARAMETER]" }));
    const auto items = itemTexts (menu);
    ASSERT_EQ (items.size(), 16);
    EXPECT_EQ (items[0], "OFF");
    EXPECT_EQ (items[1], "GAIN");
    EXPECT_EQ (items[7], "NOISE REDUCTION");
    // The text in brackets depends on the loaded program, so only the start is fixed.
    EXPECT_TRUE (items[6].startsWith ("CABINET  (")) << items[6];
    EXPECT_TRUE (items[5].startsWith ("AMP & CABINET  (") && items[5].contains (" & ")) << items[5];
    EXPECT_EQ (items[5], items[5].toUpperCase());

    // Switch 2 takes switch 1's target: switch 1 falls back to OFF.
    pane.ChooseFootSWTarget (0, 10 + 1);
    refresh();
    EXPECT_EQ (label (pane, "TextFootSW1Target").getText(), "REVERB");
    EXPECT_TRUE (findItem (pane.MakeFootSWTargetMenu (0), 11)->isTicked);
    // Target ids are the target's number plus one, since a popup menu returns 0 when nothing is
    // chosen. Target 10 is therefore id 11, the one found ticked above. A target can sit on one
    // switch only, so giving it to the second has to clear the first.
    pane.ChooseFootSWTarget (1, 10 + 1);
    refresh();
    EXPECT_EQ (label (pane, "TextFootSW2Target").getText(), "REVERB");
    EXPECT_EQ (label (pane, "TextFootSW1Target").getText(), "OFF");
    // OFF has nothing to switch.
    EXPECT_FALSE (button (pane, "ButtonFootSW1").isEnabled());

    // A tap target opens its factors; a factor choice is stored.
    pane.ChooseFootSWTarget (0, 12 + 1);
    refresh();
    // Whether target 12 has factors is asked of the effect manager, so the label is checked
    // against its answer and not a fixed one.
    EXPECT_EQ (label (pane, "MenuFootSW1Factor").isEnabled(), effects->IsFootSWFactorActive (12));
    if (effects->IsFootSWFactorActive (12))
    {
        // The factor is given by its menu id as well: 4 shows as "1/2" and is then the ticked
        // entry.
        pane.ChooseFootSWFactor (0, 4);
        refresh();
        EXPECT_EQ (label (pane, "TextFootSW1Factor").getText(), "1/2");
        EXPECT_TRUE (findItem (pane.MakeFootSWFactorMenu (0), 4)->isTicked);
    }

    // The pedal: OFF first, then each module's parameters under a bracketed model header.
    auto pedal = pane.MakeExpPedalTargetMenu();
    const auto pedalItems = itemTexts (pedal);
    ASSERT_GT (pedalItems.size(), 1);
    EXPECT_EQ (pedalItems[0], "OFF");
    for (auto& header : itemTexts (pedal, true))
        EXPECT_TRUE (header.startsWith ("[") && header.endsWith ("]") && header == header.toUpperCase()) << header;
    // In this menu the id 1 is OFF. Choosing it leaves the range at 0 to 100 and the knobs
    // disabled, as there is no parameter for them to limit.
    pane.ChooseExpPedalTarget (1);
    refresh();
    EXPECT_EQ (label (pane, "TextExpPedalTarget").getText(), "OFF");
    EXPECT_EQ (effects->GetCurrentGuitarProgram().expMin, 0.0);
    EXPECT_EQ (effects->GetCurrentGuitarProgram().expMax, 100.0);
    EXPECT_FALSE (pane.FindChild ("KnobExpPedalMin")->isEnabled());
    EXPECT_TRUE (findItem (pane.MakeExpPedalTargetMenu(), 1)->isTicked);

    // A pedal target: its knobs take the parameter's range.
    int module = -1, param = -1;
    // Index 1 is the first entry after OFF, so the module and parameter found here must belong to
    // pedalItems[1], which the label is compared with below.
    pane.ConvertExpPedalTargetToModuleParam (1, module, param);
    ASSERT_GE (module, 1);
    // The id packs both numbers: module 3 with parameter 2 would be 302. As modules start at 1
    // here, no such id falls below 100, and so none can meet the 1 of OFF.
    pane.ChooseExpPedalTarget (module * 100 + param);
    refresh();
    EXPECT_EQ (effects->GetCurrentGuitarProgram().expTargetModule, module);
    EXPECT_EQ (label (pane, "TextExpPedalTarget").getText(), pedalItems[1]);
    EXPECT_TRUE (pane.FindChild ("KnobExpPedalMin")->isEnabled());
    SavePrefsScreenshots (pane, "preferences-pedal-targets");
}

TEST_F (PedalPanes, TapsAndLedsFromOtherThreadsOnlyReachTheLedsOnTheMessageThread)
{
    CRFPedalSettingsPane pane;
    effects->SetFootSWAssignment (1);
    pane.ChooseFootSWTarget (0, 11 + 1);
    refresh();
    ASSERT_EQ (pane.GetLedStrip (0), CRFPedalSettingsPane::kLedGreen);

    // The callbacks come from a thread that is not the message thread, as they do from a device.
    // Joining it before the checks means that its writes are finished and visible, so the picture
    // is unchanged because of the design and not because of timing.
    std::thread usb ([&] {
        pane.OnRFEffectFootSWTapStarted (effects, 0);
        pane.OnRFEffectFootSWProgramChanged (effects, 1);
    });
    usb.join();
    // Recorded only: the picture changes with the refresh.
    EXPECT_EQ (pane.GetLedStrip (0), CRFPedalSettingsPane::kLedGreen);
    // The count for the second switch is already set, since the callback stores it directly. Only
    // drawing waits for the message thread.
    EXPECT_EQ (pane.GetLedCounter (1), 10);
    refresh();
    EXPECT_EQ (pane.GetLedStrip (0), CRFPedalSettingsPane::kLedRed);
    SavePrefsScreenshots (pane, "preferences-pedal-tap");

    std::thread midi ([&] { pane.OnRFEffectFootSWTapCanceled (effects, 0); });
    midi.join();
    refresh();
    EXPECT_EQ (pane.GetLedStrip (0), CRFPedalSettingsPane::kLedGreen);

    // Program mode: a switch's program change lights its LED for ten 100-ms ticks.
    effects->SetFootSWAssignment (0);
    refresh();
    std::thread second ([&] { pane.OnRFEffectFootSWProgramChanged (effects, 1); });
    second.join();
    // The program change sets the count to 10. This first tick leaves the LED lit; the nine after
    // it bring the count to its end, and the LED goes out.
    pane.guiIdle100();
    EXPECT_TRUE (pane.IsLedLit (1));
    EXPECT_FALSE (pane.IsLedLit (0));
    for (int i = 0; i < 9; ++i)
        pane.guiIdle100();
    EXPECT_FALSE (pane.IsLedLit (1));

    // The stomp switch toggles the switch's state as the hardware does.
    effects->SetFootSWAssignment (1);
    pane.ChooseFootSWTarget (1, 9 + 1);
    refresh();
    // Target 9 acts on module 7, so its connected flag is what the click must flip. The program
    // decides the starting value, so the test compares with the value before and not with a fixed
    // one.
    const bool before = effects->GetCurrentGuitarProgram().modules[7].connected;
    button (pane, "ButtonFootSW2").triggerClick();
    RunPendingMessages();
    refresh();
    EXPECT_NE (effects->GetCurrentGuitarProgram().modules[7].connected, before);
    EXPECT_EQ (pane.IsLedLit (1), effects->GetCurrentGuitarProgram().modules[7].connected);

    // Escape closes; any key is left for the key mappings.
    EXPECT_FALSE (pane.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (host.closes, 1);
}

TEST_F (PedalPanes, CalibrationHandsOverOnlyARangeWiderThanTwiceTheMargin)
{
    auto* devices = CRFAudioDeviceManager::CreateInstance();
    // The stored range is the two readings moved inwards by a margin of 5: 220 and 30 become 215
    // and 35. In a reversed pedal the maximum position gives the lower reading, so 40 and 200
    // become 45 and 195, with polarity false. Readings of 130 and 120 differ by 10, exactly twice
    // the margin, which is not enough. A reading of -1 means that none is sent.
    struct Case
    {
        const char* what;
        int atMaximum, atMinimum;
        bool valid;
        bool polarity;
        int storedMin, storedMax;
    };
    const Case cases[] {
        { "forward", 220, 30, true, true, 35, 215 },
        { "reversed", 40, 200, true, false, 195, 45 },
        { "full travel at the ends", 255, 0, true, true, 5, 250 },
        { "degenerate: equal readings", 120, 120, false, false, 0, 0 },
        { "degenerate: within twice the margin", 130, 120, false, false, 0, 0 },
        { "never moved", -1, -1, false, false, 0, 0 },
    };
    for (const auto& c : cases)
    {
        // The presets 1 and 2 match no expected result, so they show whether a failed calibration
        // has written anything. Polarity starts as true, which makes the reversed case prove that
        // it is written.
        devices->SetExPedalCalibrationMinValue (1);
        devices->SetExPedalCalibrationMaxValue (2);
        devices->SetExPedalCalibrationPolarity (true);
        CRFPedalCalibrationPane pane;
        pane.initialize ({});
        EXPECT_FALSE (toolkit.m_bMenuBarEnabled) << c.what;
        EXPECT_EQ (pane.GetNextButton().getButtonText(), "Start");
        pane.GetNextButton().triggerClick();
        RunPendingMessages();
        ASSERT_EQ (CRFPedalCalibrationPaneTestAccess::step (pane), 1);
        // Readings come from the interface's thread.
        auto read = [&] (int raw) {
            // The reading is delivered on a thread of its own, which is joined before the next
            // click, so the step that is open now is the one that receives it.
            std::thread usb ([&] { pane.OnRFAudioDeviceExPedalChanged (devices, 0, (unsigned int) raw); });
            usb.join();
        };
        // The order is fixed: the first step takes the maximum position and the second the
        // minimum. Swapping them would make a forward pedal look reversed.
        if (c.atMaximum >= 0)
            read (c.atMaximum);
        pane.GetNextButton().triggerClick();
        RunPendingMessages();
        if (c.atMinimum >= 0)
            read (c.atMinimum);
        pane.GetNextButton().triggerClick();
        RunPendingMessages();
        refresh();
        // The third click ends the reading, and step 3 shows the result. Later checks would mean
        // nothing on another step, hence the ASSERT.
        ASSERT_EQ (CRFPedalCalibrationPaneTestAccess::step (pane), 3);
        EXPECT_EQ (pane.IsCalibrationValid(), c.valid) << c.what;
        EXPECT_EQ (pane.GetNote().getText(),
                   Riffolo::PrefsText (c.valid ? "Calibration_Message_Step4_Completed" : "Calibration_Message_Step4_Error"))
            << c.what;
        if (c.valid)
        {
            EXPECT_EQ (devices->GetExPedalCalibrationPolarity(), c.polarity) << c.what;
            EXPECT_EQ (devices->GetExPedalCalibrationMinValue(), c.storedMin) << c.what;
            EXPECT_EQ (devices->GetExPedalCalibrationMaxValue(), c.storedMax) << c.what;
            waitForTheClicksFlash (pane, pane.GetNextButton());
            SavePrefsScreenshots (pane, "preferences-calibration-done");
        }
        else
        {
            // Nothing handed over.
            EXPECT_EQ (devices->GetExPedalCalibrationMinValue(), 1) << c.what;
            EXPECT_EQ (devices->GetExPedalCalibrationMaxValue(), 2) << c.what;
            EXPECT_TRUE (devices->GetExPedalCalibrationPolarity()) << c.what;
            waitForTheClicksFlash (pane, pane.GetNextButton());
            SavePrefsScreenshots (pane, "preferences-calibration-error");
        }
        // Retry starts again from the introduction.
        CRFPedalCalibrationPaneTestAccess::retryButton (pane).triggerClick();
        RunPendingMessages();
        refresh();
        // Back at step 0 the retry button reads "Cancel" and the old result is forgotten, so the
        // next round cannot inherit a valid state.
        EXPECT_EQ (CRFPedalCalibrationPaneTestAccess::step (pane), 0);
        EXPECT_EQ (pane.GetNextButton().getButtonText(), "Start");
        EXPECT_EQ (CRFPedalCalibrationPaneTestAccess::retryButton (pane).getButtonText(), "Cancel");
        EXPECT_FALSE (pane.IsCalibrationValid());
    }
    // Checked outside the loop, because the last pane has to be destroyed before the menu bar is
    // given back for good.
    EXPECT_TRUE (toolkit.m_bMenuBarEnabled);
    CRFAudioDeviceManager::DestroyInstance();
}

TEST_F (PedalPanes, TheCalibrationOpensFromThePaneGoesThroughItsStepsAndClosesByItsPostedExit)
{
    auto* devices = CRFAudioDeviceManager::CreateInstance();
    juce::Component mainPane;
    mainPane.setSize (970, 680);
    CRFPedalSettingsPane pane;

    // Without a main pane there is nothing to show it over: nothing opens, nothing is hidden.
    button (pane, "ButtonCalib").triggerClick();
    RunPendingMessages();
    // Equal counts of hidden and shown panes mean that nothing is hidden at the moment. The totals
    // depend on what went before, so they are compared with each other only.
    EXPECT_EQ (CRFPedalSettingsPaneTestAccess::calibrationPane (pane), nullptr);
    EXPECT_EQ (toolkit.m_iPanesHidden, toolkit.m_iPanesShown);

    toolkit.m_pMainPane = &mainPane;
    button (pane, "ButtonCalib").triggerClick();
    RunPendingMessages();
    auto* calibration = CRFPedalSettingsPaneTestAccess::calibrationPane (pane);
    ASSERT_NE (calibration, nullptr);
    // The calibration sits in a modal base pane, which in turn is a child of the main pane. On
    // closing both have to go, which the child count of 0 checks later.
    ASSERT_NE (dynamic_cast<CRFModalBasePane*> (calibration->getParentComponent()), nullptr);
    EXPECT_EQ (calibration->getParentComponent()->getParentComponent(), &mainPane);
    EXPECT_EQ (toolkit.m_iPanesHidden, toolkit.m_iPanesShown + 1);
    EXPECT_FALSE (toolkit.m_bMenuBarEnabled);
    // A second click while it is open opens no second one.
    button (pane, "ButtonCalib").triggerClick();
    RunPendingMessages();
    // The same pointer and a single open pane show that the second click neither replaced the
    // first calibration nor stacked another on it.
    EXPECT_EQ (CRFPedalSettingsPaneTestAccess::calibrationPane (pane), calibration);
    EXPECT_EQ (CRFModalBasePane::GetNumOpenPanes(), 1);

    SavePrefsScreenshots (*calibration, "preferences-calibration-step1");
    const int readings[] { 230, 20 };
    // Each click enters the step whose number the loop has. Steps 1 and 2 each take one reading,
    // 230 and then 20, and the click into step 3 works out the range: 225 and 25 after the margin
    // of 5.
    for (int step = 1; step <= 3; ++step)
    {
        calibration->GetNextButton().triggerClick();
        RunPendingMessages();
        refresh();
        ASSERT_EQ (CRFPedalCalibrationPaneTestAccess::step (*calibration), step);
        if (step <= 2)
        {
            std::thread usb ([&] { calibration->OnRFAudioDeviceExPedalChanged (devices, 0, (unsigned int) readings[step - 1]); });
            usb.join();
        }
        waitForTheClicksFlash (*calibration, calibration->GetNextButton());
        SavePrefsScreenshots (*calibration, "preferences-calibration-step" + juce::String (step + 1));
    }
    EXPECT_EQ (calibration->GetNextButton().getButtonText(), Riffolo::PrefsText ("Common_Action_Quit"));
    EXPECT_EQ (devices->GetExPedalCalibrationMinValue(), 25);
    EXPECT_EQ (devices->GetExPedalCalibrationMaxValue(), 225);

    // Quit posts the exit: the pane that was clicked lives until its click is over.
    calibration->GetNextButton().triggerClick();
    // The pane disappears in a later message, so the owner's pointer is polled for up to 200 ms.
    // The local calibration pointer is dangling from then on and must not be used again.
    WaitUntil ([&] { return CRFPedalSettingsPaneTestAccess::calibrationPane (pane) == nullptr; }, 200);
    EXPECT_EQ (CRFPedalSettingsPaneTestAccess::calibrationPane (pane), nullptr);
    EXPECT_EQ (mainPane.getNumChildComponents(), 0);
    EXPECT_EQ (CRFModalBasePane::GetNumOpenPanes(), 0);
    EXPECT_EQ (toolkit.m_iPanesHidden, toolkit.m_iPanesShown);
    EXPECT_TRUE (toolkit.m_bMenuBarEnabled);

    // Opened again and closed by Escape.
    button (pane, "ButtonCalib").triggerClick();
    RunPendingMessages();
    ASSERT_NE (CRFPedalSettingsPaneTestAccess::calibrationPane (pane), nullptr);
    // Escape does not consume the key either, and the pane must still exist when keyPressed ()
    // returns, since it is the object whose method is running. Only the posted exit removes it.
    EXPECT_FALSE (CRFPedalSettingsPaneTestAccess::calibrationPane (pane)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_NE (CRFPedalSettingsPaneTestAccess::calibrationPane (pane), nullptr);
    WaitUntil ([&] { return CRFPedalSettingsPaneTestAccess::calibrationPane (pane) == nullptr; }, 200);
    EXPECT_EQ (CRFPedalSettingsPaneTestAccess::calibrationPane (pane), nullptr);
    EXPECT_EQ (mainPane.getNumChildComponents(), 0);
    // mainPane is a local of this test while toolkit belongs to the fixture, so the pointer is
    // cleared before mainPane goes out of scope.
    toolkit.m_pMainPane = nullptr;
    CRFAudioDeviceManager::DestroyInstance();
}

TEST_F (PedalPanes, TheAssignmentLabelsChooseByClickAndMoveThePaneByDrag)
{
    // Floating on the desktop as the view manager shows it; the pointer goes through its window.
    CRFPedalSettingsPane pane;
    pane.setTopLeftPosition (100, 100);
    pane.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    pane.setVisible (true);
    effects->SetFootSWAssignment (0);
    refresh();
    auto& parameter = label (pane, "LabelAssignParameter");
    auto& programs = label (pane, "LabelAssignProgUpDown");
    // Created after addToDesktop (), because the pointer events go through the window that the
    // call makes.
    PeerMouse mouse (pane);
    // A pointer at a fixed place on the screen, wherever the pane is now.
    auto at = [] (juce::Component& c, juce::Point<int> screen) { return c.getLocalPoint (nullptr, screen); };

    const auto onParameter = parameter.getScreenPosition() + juce::Point<int> (20, 5);
    mouse.Down (parameter, at (parameter, onParameter));
    mouse.Up (parameter, at (parameter, onParameter));
    // The assignment has changed without messages being run, so the label acts directly on the
    // mouse event. The buttons need the refresh to follow.
    EXPECT_EQ (effects->GetFootSWAssignment(), 1);
    refresh();
    EXPECT_EQ (button (pane, "ButtonAssignParameter").GetState(), 1);
    EXPECT_EQ (button (pane, "ButtonAssignProgUpDown").GetState(), 0);

    // A drag that starts on a label moves the pane with the pointer, step by step; the host keeps
    // where it went.
    const auto start = programs.getScreenPosition() + juce::Point<int> (20, 5);
    mouse.Down (programs, at (programs, start));
    // Pressing the label already chooses, before any release, so a drag that starts on a label
    // changes the assignment as well.
    EXPECT_EQ (effects->GetFootSWAssignment(), 0);
    mouse.Drag (programs, at (programs, start + juce::Point<int> (40, 30)));
    EXPECT_EQ (pane.getPosition(), juce::Point<int> (140, 130));
    // The offset counts from where the drag began, not from the previous step: 100 + 50 and 100 +
    // 40 give 150, 140. Adding the steps up would have given 190, 170.
    mouse.Drag (programs, at (programs, start + juce::Point<int> (50, 40)));
    mouse.Up (programs, at (programs, start + juce::Point<int> (50, 40)));
    EXPECT_EQ (pane.getPosition(), juce::Point<int> (150, 140));
    EXPECT_EQ (host.position, juce::Point<int> (150, 140));

    // The next drag starts from there.
    const auto again = programs.getScreenPosition() + juce::Point<int> (20, 5);
    mouse.Down (programs, at (programs, again));
    mouse.Drag (programs, at (programs, again + juce::Point<int> (-10, 0)));
    mouse.Up (programs, at (programs, again + juce::Point<int> (-10, 0)));
    // Only 10 to the left of 150, 140, so the new drag has taken the pane's present position as
    // its origin and not the first one.
    EXPECT_EQ (host.position, juce::Point<int> (140, 140));
    pane.removeFromDesktop();
}

TEST_F (PedalPanes, EachHardwareKnobResetsToItsOwnParametersDefaultAndTheMicToggleMutes)
{
    PreferencesHardware pane;
    pane.setSize (610, pane.getHeight());
    struct Case
    {
        const char* what;
        CRFKnob& knob;
        int chain, param, row;
    };
    const Case cases[] {
        { "mic level", PreferencesHardwareTestAccess::micLevelKnob (pane), PreferencesHardware::kMixerChain, PreferencesHardware::kMicLevelParam,
          PreferencesHardware::kMicRow },
        { "mic echo", PreferencesHardwareTestAccess::echoKnob (pane), PreferencesHardware::kEchoChain, PreferencesHardware::kEchoParam, -1 },
    };
    for (const auto& c : cases)
    {
        const double initial = effects->GetInitValue (c.chain, c.param, c.row, -1);
        // Picks an end of the range that differs from the default: the minimum, or the maximum
        // when the minimum is the default itself. Otherwise the reset could pass without having
        // moved anything.
        const double away = c.knob.getMinimum() == initial ? c.knob.getMaximum() : c.knob.getMinimum();
        c.knob.setValue (away, true, true);
        // Confirms that the knob is wired to this very parameter before the reset is tried; the
        // reset is then checked on the knob and in the effect.
        ASSERT_DOUBLE_EQ (effects->GetParameter (c.chain, c.param, c.row), away) << c.what;
        // Alt and a double click return the knob to its parameter's default, which reaches the effect.
        MouseGesture reset (c.knob, juce::ModifierKeys::altModifier);
        reset.DoubleClick ({ 20, 20 });
        // The knob moves in steps, so the default may be met only to within one interval.
        EXPECT_NEAR (c.knob.getValue(), initial, c.knob.getInterval()) << c.what;
        EXPECT_NEAR (effects->GetParameter (c.chain, c.param, c.row), initial, c.knob.getInterval()) << c.what;
    }
    // The two defaults differ, so a shared reset value would fail one of the cases.
    EXPECT_NE (effects->GetInitValue (PreferencesHardware::kMixerChain, PreferencesHardware::kMicLevelParam,
                                      PreferencesHardware::kMicRow, -1),
               effects->GetInitValue (PreferencesHardware::kEchoChain, PreferencesHardware::kEchoParam, -1, -1));

    // Ticked means muted, and the label says so.
    auto& toggle = PreferencesHardwareTestAccess::micToggle (pane);
    EXPECT_EQ (toggle.getButtonText(), "Mute microphone");
    // Reads the effect's parameter anew at each call, so the box is compared with the effect's
    // actual state before and after the click.
    const auto muted = [&] {
        return effects->GetParameter (PreferencesHardware::kMixerChain, PreferencesHardware::kMicMuteParam,
                                      PreferencesHardware::kMicRow);
    };
    EXPECT_EQ (toggle.getToggleState(), muted() != 0.0);
    const bool before = toggle.getToggleState();
    toggle.triggerClick();
    RunPendingMessages();
    EXPECT_NE (toggle.getToggleState(), before);
    EXPECT_EQ (muted() != 0.0, toggle.getToggleState());
    SavePrefsScreenshots (pane, "preferences-hardware-mic");
}

// The microphone knobs are the same knob as the pedal pane's, not a bare arc of their own.
TEST_F (PedalPanes, TheMicKnobsAreDrawnAsThePreferencesOtherKnobs)
{
    // Declared before the panes, so that it outlives them: components only refer to a look and
    // feel and do not own it.
    RFLookAndFeelPrefs lookAndFeel;
    PreferencesHardware hardware;
    hardware.setLookAndFeel (&lookAndFeel);
    hardware.setSize (610, hardware.getHeight());
    CRFPedalSettingsPane pedal;
    pedal.setLookAndFeel (&lookAndFeel);
    auto* reference = dynamic_cast<CRFKnob*> (pedal.FindChild ("KnobExpPedalMin"));
    ASSERT_NE (reference, nullptr);

    for (auto* knob : { &PreferencesHardwareTestAccess::micLevelKnob (hardware), &PreferencesHardwareTestAccess::echoKnob (hardware) })
    {
        const double proportion = 0.3;
        // The knobs may have different ranges, so the same proportion is turned into a value for
        // each. At 0.3 of its own range each one has to show the same arc. Nothing is sent, as
        // only the drawing matters.
        knob->setValue (knob->proportionOfLengthToValue (proportion), false, false);
        reference->setValue (reference->proportionOfLengthToValue (proportion), false, false);
        // Equal sizes come first, since the loop below walks both pictures with the bounds of one.
        ASSERT_EQ (knob->getBounds().getWidth(), reference->getWidth());
        ASSERT_EQ (knob->getBounds().getHeight(), reference->getHeight());
        const auto mine = Render (*knob), theirs = Render (*reference);
        int differing = 0;
        for (int y = 0; y < mine.getHeight(); ++y)
            for (int x = 0; x < mine.getWidth(); ++x)
                differing += mine.getPixelAt (x, y) != theirs.getPixelAt (x, y) ? 1 : 0;
        // There is no tolerance: a single pixel that differs fails the test.
        EXPECT_EQ (differing, 0);
    }
    // On the preferences window's ground, as the user sees the pane.
    SaveScreenshots ("mic-knobs", [&hardware] (float scale) {
        auto picture = Render (hardware, scale);
        juce::Image shot (juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true);
        juce::Graphics g (shot);
        // The ground is painted before the pane, so it shows wherever the rendered picture is
        // transparent.
        g.fillAll (juce::Colour (0xff3c3c3c));
        g.drawImageAt (picture, 0, 0);
        return shot;
    });
    // Detached while the look and feel still exists, so neither pane refers to it during the
    // clean-up.
    hardware.setLookAndFeel (nullptr);
    pedal.setLookAndFeel (nullptr);
}
