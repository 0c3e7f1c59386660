// The mediator between the editor's controls and the facade, with recording colleagues in the
// slots laid out as the editor panel lays out its pictures (tracks 0 to 570, the L&R switch 0 to 727).
#include "PSRModelFixture.h"

#include "ui/extraction/PSRTextEditMediator.h"

using namespace psrtest;
using M = Riffolo::PSRMediator;

namespace
{
class PSRModelMediatorTest : public PSRModelTest
{
protected:
    void SetUp() override
    {
        PSRModelTest::SetUp();
        facade->setDelegate (nullptr);
        mediator = std::make_unique<M>();
        std::vector<M::RegistInfo> rows;
        for (int slot = 0; slot < M::kNumModules; ++slot)
        {
            if (slot == 29)
                continue;
            colleagues.push_back (std::make_unique<RecordingColleague> (slot, log, 0.0, slot == 8 ? 727.0 : 570.0));
            rows.push_back ({ slot, colleagues.back().get() });
        }
        // Selectors that show another instrument than the program's.
        for (int slot : { 9, 10, 11 })
            at (slot).values[0] = 5.0;
        mediator->registerColleagues (rows.data(), (int) rows.size());
        facade->setDelegate (mediator.get());
        for (auto* label : { &widthLabel, &directionLabel })
            mediator->addLabelComponent (label);
        mediator->initialize();
        log.clear();
    }
    void TearDown() override
    {
        mediator.reset();
        EXPECT_EQ (facade->getDelegate(), nullptr);
        PSRModelTest::TearDown();
    }

    RecordingColleague& at (int slot) { return *colleagues[(size_t) (slot < 29 ? slot : slot - 1)]; }
    double direction() { return facade->getParameter (F::BeamDirection); }
    int position() { return (int) facade->getParameter (F::Position); }
    std::vector<std::tuple<int, int, double>> pushesTo (int slot) const
    {
        std::vector<std::tuple<int, int, double>> found;
        for (const auto& entry : log)
            if (std::get<0> (entry) == slot)
                found.push_back (entry);
        return found;
    }

    RecordingColleague::Log log;
    std::vector<std::unique_ptr<RecordingColleague>> colleagues;
    std::unique_ptr<M> mediator;
    juce::Label widthLabel { "TextEditWidth" }, directionLabel { "TextEditEasyDirection" };
};
} // namespace

TEST_F (PSRModelMediatorTest, InitializePushesThePanelsPixelEdges)
{
    struct Edge
    {
        int slot, parameter;
        double value;
    };
    const Edge edges[] = {
        { 2, 1, 95 },  { 2, 2, 161 }, { 3, 1, 256 },   { 3, 2, 313 },   { 4, 1, 408 },   { 4, 2, 474 },
        { 8, 1, 327 }, { 8, 2, 399 }, { 8, 0, 363 },   { 5, 1, 95 },    { 5, 2, 475 },   { 6, 1, 95 },
        { 6, 2, 237 }, { 7, 2, 474 }, { 33, 4, 195 },  { 33, 5, 337.5 }, { 33, 6, 432.5 }, { 33, 7, 575 },
    };
    for (const auto& e : edges)
        EXPECT_NEAR (at (e.slot).values[(size_t) e.parameter], e.value, 0.01) << "slot " << e.slot << " parameter " << e.parameter;

    // The centre picture sits in the middle of its edges at direction 0; the bar spans L to R.
    EXPECT_NEAR (at (3).values[0], 285.0, 0.01);
    EXPECT_EQ (at (31).values[0], at (2).values[0] + 100.0);
    EXPECT_EQ (at (31).values[3], at (4).values[0] + 100.0);
    // The instrument comes from the program, not from the selectors registered with 5.
    EXPECT_EQ (at (32).values[0], 0.0);
    EXPECT_EQ (at (10).values[0], 0.0);
    // Every text field shows the unit's text.
    EXPECT_EQ (widthLabel.getText(), facade->getParameterString (F::BeamWidth));
    EXPECT_EQ (directionLabel.getText(), facade->getParameterString (F::BeamDirection));
    Riffolo::PSR::PSRTextEditMediator::getInstance()->removeComponent (&widthLabel);
}

TEST_F (PSRModelMediatorTest, RangesGoWithTheirStepBeforeTheValue)
{
    facade->setParameter (F::BandMin, 50.0);
    using Pushes = std::vector<std::tuple<int, int, double>>;
    EXPECT_EQ (pushesTo (23), (Pushes { { 23, 1, 1.0 }, { 23, 2, 200.0 }, { 23, 3, 1.0 }, { 23, 0, 50.0 } }));
    EXPECT_EQ (pushesTo (16), (Pushes { { 16, 1, 1.0 }, { 16, 2, 200.0 }, { 16, 3, 1.0 }, { 16, 0, 50.0 } }));
    EXPECT_EQ (std::get<2> (pushesTo (18).back()), 50.0);

    log.clear();
    facade->setParameter (F::BeamDirection, 0.05);
    const auto easy = pushesTo (1);
    ASSERT_EQ (easy.size(), 4u);
    EXPECT_NEAR (std::get<2> (easy[0]), -0.1, 1e-9); // the centre's part of the range
    EXPECT_NEAR (std::get<2> (easy[1]), 0.1, 1e-9);
    EXPECT_EQ (std::get<1> (easy[2]), 3);
    EXPECT_EQ (easy[3], std::make_tuple (1, 0, 0.05));
}

TEST_F (PSRModelMediatorTest, TheSwitchTogglesTheModeWhateverItReports)
{
    at (0).report (0, 0.0);
    EXPECT_EQ (facade->getParameter (F::ReduceExtract), 1.0);
    EXPECT_EQ (at (0).values[0], 1.0);
    EXPECT_EQ (at (18).values[5], 1.0);
    at (0).report (0, 0.0);
    EXPECT_EQ (facade->getParameter (F::ReduceExtract), 0.0);
}

TEST_F (PSRModelMediatorTest, ChoosingASideMovesThePositionAndLoadsItsPreset)
{
    facade->setParameter (F::Instrument, 8.0);
    facade->setParameter (F::BeamWidth, 0.77);
    at (9).report (1, 1.0); // a click on the L picture
    EXPECT_EQ (position(), 0);
    EXPECT_NEAR (facade->getParameter (F::BeamWidth), presetValue (8, 0, 3), 1e-6);
    EXPECT_EQ (facade->getParameter (F::Instrument), 8.0);

    // In L&R a click on either side keeps L&R and loads nothing; C leaves it.
    facade->setParameter (F::Position, 3.0);
    facade->setParameter (F::BeamWidth, 0.77);
    at (11).report (1, 1.0);
    EXPECT_EQ (position(), 3);
    EXPECT_NEAR (facade->getParameter (F::BeamWidth), 0.77, 1e-6);
    at (10).report (1, 1.0);
    EXPECT_EQ (position(), 1);
    EXPECT_NEAR (facade->getParameter (F::BeamWidth), presetValue (8, 1, 3), 1e-6);

    // A choice in a picture's type list takes the instrument, out-of-range ones become 6.
    at (10).report (0, 12.0);
    EXPECT_EQ (facade->getParameter (F::Instrument), 6.0);
    EXPECT_NEAR (facade->getParameter (F::BeamWidth), presetValue (6, 1, 3), 1e-6);
}

TEST_F (PSRModelMediatorTest, TheTypeStripIgnoresNineAndMapsOutOfRangeToSix)
{
    facade->setParameter (F::Instrument, 2.0);
    at (32).report (0, 9.0);
    EXPECT_EQ (facade->getParameter (F::Instrument), 2.0);
    at (32).report (0, 7.0);
    EXPECT_EQ (facade->getParameter (F::Instrument), 7.0);
    EXPECT_NEAR (facade->getParameter (F::BandMax), presetValue (7, 1, 7), 1e-6);
    at (32).report (0, 10.0);
    EXPECT_EQ (facade->getParameter (F::Instrument), 6.0);
    EXPECT_EQ (at (13).values[0], 6.0);
}

TEST_F (PSRModelMediatorTest, TheLandRSwitchKeepsTheDirectionsPlaceInItsRange)
{
    // L's range is -0.3 to 0, its middle -0.15; L&R's is -0.33 to 0.33.
    facade->setParameter (F::Position, 0.0);
    facade->setParameter (F::BeamDirection, -0.15);
    at (12).report (0, 1.0);
    EXPECT_EQ (position(), 3);
    EXPECT_NEAR (direction(), 0.0, 1e-6);
    EXPECT_EQ (at (12).values[0], 1.0);
    EXPECT_EQ (at (13).values[3], 0.0);
    EXPECT_EQ (at (14).values[3], 1.0);

    facade->setParameter (F::BeamDirection, 0.1);
    at (12).report (0, 0.0);
    EXPECT_EQ (position(), 0) << "back to the last single position";
    EXPECT_NEAR (direction(), -0.3 + 0.3 * (0.1 + 0.33) / 0.66, 1e-6);

    // From C the switch maps from the last side (L here).
    facade->setParameter (F::Position, 1.0);
    facade->setParameter (F::BeamDirection, -0.3);
    at (12).report (0, 1.0);
    EXPECT_NEAR (direction(), -0.33, 1e-6);
}

TEST_F (PSRModelMediatorTest, TheFreePictureSwitchesPositionAtTheSectionEnds)
{
    facade->setParameter (F::Instrument, 4.0);
    // Track 0 to 570: the sections end where n = (x / 570 - 1/6) / (2/3) is 0.375 and 0.625.
    const std::pair<double, int> moves[] = { { 171.0, 0 }, { 237.0, 0 }, { 238.0, 1 }, { 332.0, 1 }, { 333.0, 2 }, { 474.0, 2 } };
    int loads = 0;
    for (const auto& [x, expected] : moves)
    {
        facade->setParameter (F::BeamWidth, 0.77);
        const int before = position();
        at (5).report (0, x);
        EXPECT_EQ (position(), expected) << x;
        if (expected != before)
        {
            ++loads;
            EXPECT_NEAR (facade->getParameter (F::BeamWidth), presetValue (4, expected, 3), 1e-6) << x;
        }
        else
            EXPECT_NEAR (facade->getParameter (F::BeamWidth), 0.77, 1e-6) << x;
    }
    EXPECT_EQ (loads, 3);
    // The right end of the stage is the right end of the direction range (to a pixel).
    EXPECT_NEAR (direction(), facade->getMaxValue (F::BeamDirection), 0.02);
}

TEST_F (PSRModelMediatorTest, PicturesMapTheirPlaceOntoTheirPartOfTheDirection)
{
    facade->setParameter (F::Position, 2.0);
    at (4).report (0, 408.0);
    EXPECT_NEAR (direction(), 0.0, 1e-6);
    at (4).report (0, 474.0);
    EXPECT_NEAR (direction(), 0.3, 1e-6);

    // An L&R picture dragged beyond its half stops at the end of the L&R range.
    facade->setParameter (F::Position, 3.0);
    at (6).report (0, 400.0);
    EXPECT_NEAR (direction(), 0.33, 1e-6);
    at (7).report (0, -50.0);
    EXPECT_NEAR (direction(), -0.33, 1e-6);
}

TEST_F (PSRModelMediatorTest, MaskStateGoesToAllFourMasksAndNotToTheFacade)
{
    const double bandMin = facade->getParameter (F::BandMin);
    at (18).report (4, 2.7);
    using Pushes = std::vector<std::tuple<int, int, double>>;
    EXPECT_EQ (log, (Pushes { { 20, 4, 2.0 }, { 18, 4, 2.0 }, { 21, 4, 2.0 }, { 19, 4, 2.0 } }));
    EXPECT_EQ (facade->getParameter (F::BandMin), bandMin);

    at (21).report (0, 700.0);
    EXPECT_EQ (facade->getParameter (F::BandMax), 700.0);
    // Reports of slots that show state only change nothing.
    log.clear();
    for (int slot : { 8, 13, 14, 15, 30, 31, 33 })
        at (slot).report (0, 1.0);
    EXPECT_TRUE (log.empty());
}

// The free picture and the lit column stand where the beam points, whatever moved it: a direction
// typed or slid to the end of the range, a preset's direction, or a drag of the picture itself.
TEST_F (PSRModelMediatorTest, ThePictureAndTheLitColumnStandWhereTheBeamPoints)
{
    // Track 0 to 570: the stage runs from 95 to 475, its middle (the C mark) at 285.
    struct Case
    {
        const char* readout;
        double direction;
        double picture; // slot 5's place
        int lit;        // 0 L, 1 C, 2 R
    };
    const Case cases[] {
        { "L200", -2.0, 95.0, 0 },   { "L025", -0.25, 226.25, 0 }, { "L011", -0.11, 236.75, 0 }, { "C000", 0.0, 285.0, 1 },
        { "R009", 0.09, 327.75, 1 }, { "R025", 0.25, 343.75, 2 },  { "R200", 2.0, 475.0, 2 },
    };
    for (const auto& c : cases)
    {
        facade->setParameter (F::Position, 1.0);
        facade->setParameter (F::BeamDirection, c.direction);
        EXPECT_NEAR (at (5).values[0], c.picture, 0.01) << c.readout;
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ (at (33).values[(size_t) column], column == c.lit ? 1.0 : 0.0) << c.readout << " column " << column;
        EXPECT_EQ (directionLabel.getText(), c.readout);
    }
    // The picture's middle is the C column's middle at C000, also with a side's preset loaded.
    for (double side : { 0.0, 2.0 })
    {
        facade->setParameter (F::Position, side);
        facade->setParameter (F::BeamDirection, 0.0);
        EXPECT_NEAR (at (5).values[0] + 100.0, (at (33).values[5] + at (33).values[6]) / 2.0, 0.01) << side;
        EXPECT_EQ (at (33).values[1], 1.0) << side;
        EXPECT_EQ (directionLabel.getText(), "C000");
    }
    facade->setParameter (F::Position, 1.0);

    // Dragging the picture to the right end loads the R preset and points the beam to the right end.
    facade->setParameter (F::Instrument, 4.0);
    at (5).report (0, at (5).values[2]);
    EXPECT_EQ (position(), 2);
    EXPECT_EQ (directionLabel.getText(), "R200");
    EXPECT_NEAR (at (5).values[0], 475.0, 0.01);
    EXPECT_EQ (at (33).values[2], 1.0);
    // Back to the C mark: the centre preset, direction 0, the picture in the middle.
    at (5).report (0, 285.0);
    EXPECT_EQ (position(), 1);
    EXPECT_NEAR (direction(), 0.0, 0.01);
    EXPECT_EQ (at (33).values[1], 1.0);
}
