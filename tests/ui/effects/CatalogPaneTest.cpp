// The model catalogs against the real effect manager and view manager: the cell tables, the
// highlight of the current model, clicks, double clicks, keys and the switches, events from other
// threads, and a screenshot of each catalog at both scales.
#include "ui/effects/catalog/CRFCatalogPanes.h"

#include "app/Preferences.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "support/GuiHarness.h"
#include "testing/ui/effects/CRFCatalogBasePaneTestAccess.h"
#include "ui/core/GuiManager.h"
#include "ui/toolkit/CRFTextButton.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using M = CRFEffectManager;

// Remembers the catalog state the view manager announces.
struct CatalogLog : public GuiManagerListener
{
    void catalogChanged (int kind, bool shown) override { events.push_back ({ kind, shown }); }
    // Kept in the order heard, so back() is the latest announcement.
    std::vector<std::pair<int, bool>> events;
};

// Each test gets fresh singletons and a bare host component. The pane that open() returns belongs
// to the test body, so it is gone before TearDown() destroys the managers it works with.
class CatalogPaneTest : public ::testing::Test
{
protected:
    // The managers are created here and destroyed in exactly the reverse order in TearDown(). The
    // log joins last, once the view manager exists.
    void SetUp() override
    {
        CHVLResource::CreateInstance();
        prefs = Preferences::CreateInstance();
        prefs->Load();
        views = GuiManager::CreateInstance();
        effects = M::CreateInstance();
        effects->initialize();
        views->AddListener (&log);
    }
    void TearDown() override
    {
        // The window shows host without owning it and goes first, while the singletons still
        // exist. The log must leave the view manager before that is destroyed.
        window.reset();
        views->RemoveListener (&log);
        M::DestroyInstance();
        GuiManager::DestroyInstance();
        Preferences::DestroyInstance();
        CHVLResource::DestroyInstance();
    }

    // As the effect edit view makes it: added, built, settings on, hidden; then shown.
    std::unique_ptr<CRFCatalogBasePane> open (int kind, bool onDesktop = false)
    {
        // The pane is hidden and shown again at the end because addAndMakeVisible() has already
        // made it visible: without the hiding, the last setVisible (true) would change nothing,
        // and showing is what derives the highlight.
        auto pane = CRFCatalogBasePane::createForKind (kind);
        host.addAndMakeVisible (*pane);
        pane->init();
        pane->setStoreSettingsEnabled (true);
        pane->setVisible (false);
        if (onDesktop)
        {
            // Keyboard focus needs a real window, which host alone does not have. The host gets
            // its size first because the window fits itself to its content.
            window = std::make_unique<juce::DocumentWindow> ("catalog", juce::Colours::black, 0, true);
            host.setSize (770, 215);
            window->setContentNonOwned (&host, true);
            window->setVisible (true);
            window->toFront (true);
        }
        pane->setVisible (true);
        return pane;
    }

    int model (int module) const { return effects->GetCurrentGuitarProgram().modules[(size_t) module].model; }
    // The model number and the place in the catalog are different numberings. This turns the
    // module's current model into its place, which is also the cell number.
    int position (int module) const { return effects->GetOrderOfModelByActualModel (module, model (module)); }
    // Takes a catalog position, not a model number. Calls in these tests that pass a raw model
    // number have false as the last argument instead.
    void setPosition (int module, int p) { effects->SetSelectedModel (p, module, true, true, true, true, true); }

    Preferences* prefs = nullptr;
    GuiManager* views = nullptr;
    M* effects = nullptr;
    CatalogLog log;
    juce::Component host;
    // Declared after host, so it is also destroyed before the component it shows.
    std::unique_ptr<juce::DocumentWindow> window;
};

TEST_F (CatalogPaneTest, CellsRunDownEachColumnAndTheLastOnesOfTheLastColumnAreEmpty)
{
    struct Kind
    {
        // The number of cells that hold a model is used; x and y are the grid's top left corner, w
        // and h the size of one cell. Five columns of 154 fill the 770 pixels, four of 192
        // starting at 1 reach 769.
        int kind, rows, columns, used, x, y, w, h;
        const char* picture;
    };
    const Kind kinds[] {
        { 0, 4, 5, 18, 0, 1, 154, 53, "CatalogPedal" },      { 1, 4, 5, 18, 0, 1, 154, 53, "CatalogPedal" },
        { 2, 4, 5, 20, 0, 26, 154, 47, "CatalogCombination" }, { 3, 4, 5, 19, 0, 26, 154, 47, "CatalogAmp" },
        { 4, 3, 4, 12, 1, 26, 192, 63, "CatalogCabinet" },   { 5, 3, 4, 12, 1, 1, 192, 71, "CatalogModulation" },
        { 6, 3, 4, 11, 1, 1, 192, 71, "CatalogDelay" },      { 7, 3, 5, 15, 0, 1, 154, 71, "CatalogReverb" },
    };
    for (const auto& k : kinds)
    {
        auto pane = CRFCatalogBasePane::createForKind (k.kind);
        host.addAndMakeVisible (*pane);
        pane->init();
        EXPECT_EQ (pane->getBounds().getWidth(), 770);
        EXPECT_EQ (pane->getBounds().getHeight(), 215);
        EXPECT_EQ (pane->getName(), "RFCatalogPane");
        EXPECT_STREQ (pane->getCatalogTypeAttrs().backgroundImage, k.picture);
        // Fatal, as are the column count and the null check below, because the loops index the
        // grid and dereference the cells by these numbers.
        ASSERT_EQ (pane->getNumRows(), k.rows);
        ASSERT_EQ (pane->getNumColumns(), k.columns);
        int used = 0;
        for (int r = 0; r < k.rows; ++r)
            for (int c = 0; c < k.columns; ++c)
            {
                // Cells are numbered down the columns. With 4 rows and 18 used, row 1 of column 4
                // is 4 * 4 + 1 = 17, the last model; row 2 would be 18, so it must be -1, hidden
                // and disabled.
                const int expected = c * k.rows + r < k.used ? c * k.rows + r : -1;
                EXPECT_EQ (pane->getCatalogCellAttrs (r, c).value, expected) << "kind " << k.kind << " (" << r << ", " << c << ")";
                auto* cell = CRFCatalogBasePaneTestAccess::cell (*pane, r, c);
                ASSERT_NE (cell, nullptr);
                EXPECT_EQ (cell->isVisible(), expected != -1);
                EXPECT_EQ (cell->isEnabled(), expected != -1);
                EXPECT_EQ (cell->getBounds(), juce::Rectangle<int> (k.x + c * k.w, k.y + r * k.h, k.w, k.h));
                used += expected != -1;
            }
        // Checks the table above as well: the count would fall short if used were larger than rows
        // times columns.
        EXPECT_EQ (used, k.used) << "kind " << k.kind;
        // The three switches appear only on the combination, amplifier and cabinet catalogs, kinds
        // 2 to 4.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (CRFCatalogBasePaneTestAccess::switchButton (*pane, i)->isVisible(), k.kind >= 2 && k.kind <= 4);
        // One row past the end must answer -1, like an empty cell.
        EXPECT_EQ (pane->getCatalogCellAttrs (k.rows, 0).value, -1);
    }
    // The combination catalog is the kind that stands for two modules, amplifier and cabinet.
    // Kinds outside 0 to 7 give an empty list or a null pane.
    EXPECT_EQ (CRFCatalogBasePane::getModuleByCatalogKind (2), juce::Array<int> ({ 3, 4 }));
    EXPECT_TRUE (CRFCatalogBasePane::getModuleByCatalogKind (8).isEmpty());
    EXPECT_EQ (CRFCatalogBasePane::createForKind (-1), nullptr);
    EXPECT_EQ (Catalog::kMessageGuitarProgramChanged, 0x99275619u);
}

TEST_F (CatalogPaneTest, TheCurrentModelsCellIsHighlighted)
{
    // With three rows, position 7 is 2 * 3 + 1: column 2, row 1. It is set before the pane opens,
    // so the first highlight comes from showing the pane and not from an event.
    setPosition (M::kModuleReverb, 7);
    auto pane = open (7);
    EXPECT_EQ (CRFCatalogBasePaneTestAccess::selectedRow (*pane), 1);
    EXPECT_EQ (CRFCatalogBasePaneTestAccess::selectedColumn (*pane), 2);
    EXPECT_TRUE (CRFCatalogBasePaneTestAccess::cell (*pane, 1, 2)->isSelected());
    EXPECT_FALSE (CRFCatalogBasePaneTestAccess::cell (*pane, 0, 0)->isSelected());

    // The model changed elsewhere, from another thread: the highlight follows once the message runs.
    effects->SetSelectedModel (12, M::kModuleReverb, true, true, true, false, true);
    std::thread ([&] { pane->OnRFEffectSelectedModelChanged (effects, M::kModuleReverb, model (M::kModuleReverb)); }).join();
    // The listener call has returned, as the thread is joined, but no message has run here yet, so
    // the old column must still stand.
    EXPECT_EQ (CRFCatalogBasePaneTestAccess::selectedColumn (*pane), 2) << "only posted";
    ASSERT_TRUE (riffolo::test::WaitUntil ([&] { return CRFCatalogBasePaneTestAccess::selectedColumn (*pane) == 4; }));
    EXPECT_EQ (CRFCatalogBasePaneTestAccess::selectedRow (*pane), 0);
    EXPECT_TRUE (CRFCatalogBasePaneTestAccess::cell (*pane, 0, 4)->isSelected());
    EXPECT_FALSE (CRFCatalogBasePaneTestAccess::cell (*pane, 1, 2)->isSelected());

    // Hidden and shown again: derived afresh; hidden panes do not follow.
    pane->setVisible (false);
    // Position 3 is column 1, row 0. The row stays the same as before, so it is the column, going
    // from 4 to 1, that shows the new derivation.
    setPosition (M::kModuleReverb, 3);
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (CRFCatalogBasePaneTestAccess::selectedRow (*pane), 0);
    pane->setVisible (true);
    EXPECT_EQ (CRFCatalogBasePaneTestAccess::selectedRow (*pane), 0);
    EXPECT_EQ (CRFCatalogBasePaneTestAccess::selectedColumn (*pane), 1);
}

TEST_F (CatalogPaneTest, ClicksApplyTheCellToTheKindsModuleOnly)
{
    // The selected module is neither pedal, so a click that also changed the selection would show.
    // The first pedal's model is kept for comparison because kinds 0 and 1 have the same grid and
    // could be mixed up.
    effects->SetSelectedModule (M::kModuleDelay, false);
    const int first = model (M::kModulePedalFx1);
    auto pane = open (1);
    auto* cell = CRFCatalogBasePaneTestAccess::cell (*pane, 2, 3); // position 14
    // Pressing alone applies the model; no release is sent.
    riffolo::test::MouseGesture (*cell).Down ({ 10, 10 });
    EXPECT_EQ (position (M::kModulePedalFx2), 14);
    EXPECT_EQ (model (M::kModulePedalFx1), first);
    EXPECT_EQ (effects->GetCurrentGuitarProgram().selectedModule, M::kModuleDelay);
    EXPECT_TRUE (cell->isSelected());
    EXPECT_EQ (CRFCatalogBasePaneTestAccess::selectedRow (*pane), 2);

    // A call from something that is not the cell at that place is ignored.
    pane->mouseDownByOtherComponent (pane.get(), 0, 0);
    // A real cell, but named with the place of its neighbour. Had either call been accepted, the
    // position would have become 0 instead of staying 14.
    pane->mouseDownByOtherComponent (CRFCatalogBasePaneTestAccess::cell (*pane, 0, 1), 0, 0);
    EXPECT_EQ (position (M::kModulePedalFx2), 14);

    // A double click leaves the model applied and closes the catalog.
    views->setCatalogShown (1, true);
    riffolo::test::MouseGesture (*CRFCatalogBasePaneTestAccess::cell (*pane, 1, 0)).DoubleClick ({ 5, 5 });
    EXPECT_EQ (position (M::kModulePedalFx2), 1);
    EXPECT_EQ (views->getCatalogShown(), -1);
    EXPECT_EQ (log.events.back(), std::make_pair (1, false));
}

TEST_F (CatalogPaneTest, TheCombinationPaneShowsNoCellForAPairThatIsNoCombination)
{
    int amp = 0, cabinet = 0;
    // Fills both models of combination 6, which is 1 * 4 + 2 in a grid of four rows. Both modules
    // must be set, since the highlighted cell stands for the pair.
    effects->GetAmpCabCombination (6, amp, cabinet); // row 2, column 1
    effects->SetSelectedModel (amp, M::kModuleAmp, true, true, false, true, false);
    effects->SetSelectedModel (cabinet, M::kModuleCabinet, true, true, false, true, false);
    auto pane = open (2);
    EXPECT_EQ (CRFCatalogBasePaneTestAccess::selectedRow (*pane), 2);
    EXPECT_EQ (CRFCatalogBasePaneTestAccess::selectedColumn (*pane), 1);
    // The switch of the catalog on show is on and the next one off.
    EXPECT_EQ (CRFCatalogBasePaneTestAccess::switchButton (*pane, 0)->GetState(), 1);
    EXPECT_EQ (CRFCatalogBasePaneTestAccess::switchButton (*pane, 1)->GetState(), 0);
    EXPECT_EQ (CRFCatalogBasePaneTestAccess::switchButton (*pane, 1)->getX(), CRFCatalogBasePaneTestAccess::switchButton (*pane, 0)->getRight() + 15);

    // Picked apart: no combination, nothing highlighted; an arrow then takes the first cell.
    for (int c = 0; c < M::kNumCabinetModels; ++c)
        if (! effects->IsAmpCabCombination (amp, c))
        {
            // The first cabinet that forms no combination with this amplifier is enough. The pane
            // is visible here, so it hears of the change through a message, which is run before
            // the checks.
            effects->SetSelectedModel (c, M::kModuleCabinet, true, true, false, true, false);
            break;
        }
    riffolo::test::RunPendingMessages();
    // No row is -1, and no cell of the whole grid may keep an old highlight.
    EXPECT_EQ (CRFCatalogBasePaneTestAccess::selectedRow (*pane), -1);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_FALSE (CRFCatalogBasePaneTestAccess::cell (*pane, r, c)->isSelected());

    // This time the cell and its place agree, so the call is accepted although nothing was
    // highlighted, and it sets both modules to combination 0.
    pane->mouseDownByOtherComponent (CRFCatalogBasePaneTestAccess::cell (*pane, 0, 0), 0, 0);
    effects->GetAmpCabCombination (0, amp, cabinet);
    EXPECT_EQ (model (M::kModuleAmp), amp);
    EXPECT_EQ (model (M::kModuleCabinet), cabinet);

    // The amplifier switch opens the amplifier catalog.
    CRFCatalogBasePaneTestAccess::switchButton (*pane, 1)->triggerClick();
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (views->getCatalogShown(), 3);
}

TEST_F (CatalogPaneTest, AProgramChangeClosesTheCatalog)
{
    auto pane = open (6);
    views->setCatalogShown (6, true);
    // Joining makes sure the event has been delivered, so the next check proves that the closing
    // does not happen on the reporting thread.
    std::thread ([&] { pane->OnRFEffectGuitarProgramChanged (effects); }).join();
    EXPECT_EQ (views->getCatalogShown(), 6) << "only posted";
    ASSERT_TRUE (riffolo::test::WaitUntil ([&] { return views->getCatalogShown() == -1; }));
}

// Keys need the pane to hold the display's keyboard focus.
TEST_F (CatalogPaneTest, ArrowsMoveWithinTheGridReturnAndSpaceClose)
{
    setPosition (M::kModuleDelay, 7); // row 1, column 2
    auto pane = open (6, true);
    // Some displays never make a test window active. The test is then skipped, because the pane
    // refuses keys without focus.
    if (! riffolo::test::WaitUntil ([&] { return window->isActiveWindow(); }, 3000))
        GTEST_SKIP() << "the display grants no focus";
    pane->grabKeyboardFocus();
    ASSERT_TRUE (riffolo::test::WaitUntil ([&] { return pane->hasKeyboardFocus (true); }));

    const juce::KeyPress up (juce::KeyPress::upKey), down (juce::KeyPress::downKey), left (juce::KeyPress::leftKey),
        right (juce::KeyPress::rightKey);
    struct Step
    {
        juce::KeyPress key;
        int row, column; // the selection after the key
    };
    // Starting from (1, 2), a step past an edge or onto the missing cell leaves the selection
    // where it was. From (1, 3), position 10 and the last of 11 models, down would reach 11, so it
    // stays. The walk ends at (2, 0), position 2, which the closing keys below must preserve.
    const Step steps[] {
        { right, 1, 3 }, { down, 1, 3 },  // (2, 3) is the missing cell
        { up, 0, 3 },    { up, 0, 3 },    { right, 0, 3 }, // edges
        { left, 0, 2 },  { down, 1, 2 },  { down, 2, 2 }, { right, 2, 2 }, { down, 2, 2 },
        { left, 2, 1 },  { left, 2, 0 },  { left, 2, 0 },
    };
    for (const auto& step : steps)
    {
        EXPECT_TRUE (pane->keyPressed (step.key)) << "used even when refused";
        EXPECT_EQ (CRFCatalogBasePaneTestAccess::selectedRow (*pane), step.row);
        EXPECT_EQ (CRFCatalogBasePaneTestAccess::selectedColumn (*pane), step.column);
        // Each accepted arrow also applies the model at once: (0, 3) is position 3 * 3 + 0 = 9.
        EXPECT_EQ (position (M::kModuleDelay), step.column * 3 + step.row);
    }
    // A key the pane has no use for is reported as unused.
    EXPECT_FALSE (pane->keyPressed (juce::KeyPress ('a')));

    for (const auto& key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::spaceKey) })
    {
        // Shown again on each round, since the key before has closed it.
        views->setCatalogShown (6, true);
        EXPECT_TRUE (pane->keyPressed (key));
        EXPECT_EQ (views->getCatalogShown(), -1);
        EXPECT_EQ (position (M::kModuleDelay), 2);
    }

    // Without the focus the pane uses no key.
    pane->giveAwayKeyboardFocus();
    // The same key was used above, even when it could not move, so only the lost focus makes the
    // difference.
    EXPECT_FALSE (pane->keyPressed (down));
}

TEST_F (CatalogPaneTest, Screenshots)
{
    // The second number is a catalog position; -1 leaves the program's models alone. The
    // combination kind needs that, because setting a position on its first module would change
    // only half of the pair.
    const std::pair<int, int> selections[] { { 0, 5 }, { 2, -1 }, { 3, 9 }, { 4, 4 }, { 5, 8 }, { 6, 0 }, { 7, 7 } };
    for (const auto& [kind, p] : selections)
    {
        if (p >= 0)
            setPosition (CRFCatalogBasePane::getModuleByCatalogKind (kind).getFirst(), p);
        auto pane = open (kind);
        juce::Component frame;
        frame.setSize (770, 215);
        juce::ImageComponent ground;
        ground.setImage (CHVLResource::GetInstance()->LoadImage ("BackgroundEffectEdit", "png"));
        ground.setBounds (frame.getLocalBounds());
        frame.addAndMakeVisible (ground);
        // Moves the pane from host to the frame, over the background picture, so both are drawn in
        // one snapshot.
        frame.addAndMakeVisible (*pane);
        pane->setTopLeftPosition (0, 0);
        // Puts the mouse over a cell that none of the positions set above selects.
        riffolo::test::MouseGesture (*CRFCatalogBasePaneTestAccess::cell (*pane, 0, 1)).Enter ({ 5, 5 });
        for (const float scale : { 1.0f, 1.405f })
        {
            const auto shot = frame.createComponentSnapshot (frame.getLocalBounds(), true, scale);
            const auto file = riffolo::test::ScreenshotFolder().getChildFile ("catalog-" + juce::String (kind) + (scale == 1.0f ? "-1.png" : "-1.405.png"));
            // A file output stream appends to an existing file, so an old picture has to go first.
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (shot, out);
        }
        // The pane is taken out before the frame goes out of scope.
        frame.removeChildComponent (pane.get());
    }
}
} // namespace
