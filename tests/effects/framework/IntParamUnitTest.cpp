/*
 * Tests CDWFXIntParamVst through IntUnit, a small subclass that hands it a parameter table and
 * records what comes back. Values arrive either as raw floats from the GUI or as 0 to 1 from the
 * host; both become integers that are stored and can be read back. Texts combine the table's names
 * and units with what the subclass formats. The last tests cover the clear request, which waits
 * for the next processed block, and the bounds on table size and panel count.
 */
#include "effects/framework/CDWFXIntParamVst.h"
#include "support/EffectUnitRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

using riffolo::test::rig::NoHost;

namespace
{
// Rows with an offset minimum, a unit and a list, so mapping and texts cannot pass by accident.
const tagParamDesc kRows[] = {
    { kParamKindNumber, "LEVEL", "", 101, 1.0f, 0.0f, 100.0f, 50.0f, kParamFlagExpPedal },
    { kParamKindTenthDecibel, "TRIM", "dB", 25, 1.0f, -12.0f, 12.0f, -3.0f, kParamFlagExpPedal },
    { kParamKindList, "MODE", "", 3, 1.0f, 0.0f, 2.0f, 1.0f, 0 },
};

// Records what the base hands down; the values read as "<index>:<value><unit>", the dB row's as
// its figure alone, which the base writes as a level.
class IntUnit final : public CDWFXIntParamVst
{
public:
    // The table must be set before ApplyDefaults, which takes its values from it. Calling both in
    // this body, not in the base constructor, means that the applied list already exists and the
    // ApplyParameter override is reached.
    IntUnit (const tagParamDesc* rows, int numRows, int numPanelRows, const char* product = nullptr)
        : CDWFXIntParamVst (&NoHost, "INT UNIT", product)
    {
        SetParamTable (rows, numRows, numPanelRows);
        ApplyDefaults();
    }

    void Process (float**, float**, int) override {}
    // TakeClearRequest reports a pending request and withdraws it in one call, so the counter goes
    // up once per request taken.
    void ProcessReplacing (float**, float**, int) override { clearsTaken += TakeClearRequest() ? 1 : 0; }

    std::vector<std::pair<int, int>> applied;
    int clearsTaken = 0;

private:
    void ApplyParameter (int index, int value) override { applied.emplace_back (index, value); }
    // The unit may be null, as it is when no unit is wanted; passing that straight to %s would be
    // undefined.
    void FormatValue (int index, int value, const char* unit, char* text) const override
    {
        if (index == 1)
            std::snprintf (text, kTextSize, "%d%s", value, unit != nullptr ? unit : "");
        else
            std::snprintf (text, kTextSize, "%d:%d%s", index, value, unit != nullptr ? unit : "");
    }
};

// Three rows with two of them on the panel.
IntUnit DefaultUnit() { return IntUnit (kRows, 3, 2); }

std::string Text (void (CDWFXIntParamVst::*get) (int, char*), CDWFXIntParamVst& unit, int index)
{
    char text[64];
    // Filling the buffer with x first shows that the getter writes both the text and its
    // terminator, even for an empty text.
    std::fill (std::begin (text), std::end (text), 'x');
    (unit.*get) (index, text);
    return text;
}

float FromGui (CDWFXIntParamVst& unit, int index)
{
    // GetParameterFromGui leaves the output alone for an index outside the table, so -99 coming
    // back means that nothing was written.
    float v = -99.0f;
    unit.GetParameterFromGui (index, &v);
    return v;
}
} // namespace

TEST (CDWFXIntParamVst, DefaultsAreStoredAndHandedToTheUnit)
{
    IntUnit unit (kRows, 3, 3);
    // One call per row, in table order, with the default as an integer.
    const std::vector<std::pair<int, int>> defaults { { 0, 50 }, { 1, -3 }, { 2, 1 } };
    EXPECT_EQ (defaults, unit.applied);
    for (const auto& [index, value] : defaults)
        EXPECT_EQ (static_cast<float> (value), FromGui (unit, index));
}

TEST (CDWFXIntParamVst, GuiValuesAreTruncatedAndIndicesOutsideTheTableIgnored)
{
    IntUnit unit = DefaultUnit();
    // The constructor has already logged the three defaults.
    unit.applied.clear();
    struct Case { float value; int stored; };
    // The row's own range of -12 to 12 plays no part here: 42 is stored for TRIM as it is. Values
    // beyond int stop at its ends, where a plain cast would be undefined.
    const Case cases[] = {
        { 42.9f, 42 },
        { -7.9f, -7 }, // toward zero, not floor
        { std::numeric_limits<float>::quiet_NaN(), 0 },
        { 1.0e12f, std::numeric_limits<int>::max() },
        { -1.0e12f, std::numeric_limits<int>::min() },
    };
    for (const Case& c : cases)
    {
        unit.applied.clear();
        unit.SetParameterFromGui (1, c.value);
        ASSERT_EQ (1u, unit.applied.size()) << c.value;
        EXPECT_EQ (std::make_pair (1, c.stored), unit.applied[0]) << c.value;
        // Both sides are converted to float, so the largest int compares as 2147483648 on each.
        EXPECT_EQ (static_cast<float> (c.stored), FromGui (unit, 1)) << c.value;
    }

    unit.applied.clear();
    // 3 is the first index past this table, 39 the last one a full table could have, and 40 the
    // first beyond any table.
    for (int index : { -1, 3, 39, 40, 1000 })
    {
        unit.SetParameterFromGui (index, 5.0f);
        EXPECT_EQ (-99.0f, FromGui (unit, index)) << index;
    }
    EXPECT_TRUE (unit.applied.empty());
}

TEST (CDWFXIntParamVst, HostValuesMapOntoStepsFromTheRowMinimum)
{
    IntUnit unit = DefaultUnit();
    struct Case { int index; float normalised; int value; };
    // TRIM has 25 steps counted from -12, so 0.5 is step 12 and gives 0. Host values outside 0 to
    // 1 end at the first or last step. In the three-step list 0.34 still gives 0, although 0.34 *
    // 3 is 1.02: a step begins slightly later than an even split would put it.
    const Case cases[] = {
        { 1, 0.0f, -12 }, { 1, 1.0f, 12 }, { 1, 0.5f, 0 }, { 1, -3.0f, -12 }, { 1, 7.0f, 12 },
        { 0, 0.5f, 50 },  { 0, 0.99f, 99 }, { 2, 0.34f, 0 }, { 2, 0.5f, 1 }, { 2, 1.0f, 2 },
    };
    for (const Case& c : cases)
    {
        unit.setParameter (c.index, c.normalised);
        EXPECT_EQ (static_cast<float> (c.value), FromGui (unit, c.index)) << c.index << " " << c.normalised;
    }

    // Reading back counts from the minimum too, and a stored value outside the row clamps.
    unit.SetParameterFromGui (1, -6.0f);
    // -6 lies 6 above the minimum in a range of 24, hence 0.25.
    EXPECT_FLOAT_EQ (0.25f, unit.getParameter (1));
    // 40 is stored unclamped, and the limit applies when the value is reported to the host.
    unit.SetParameterFromGui (1, 40.0f);
    EXPECT_FLOAT_EQ (1.0f, unit.getParameter (1));
    EXPECT_EQ (0.0f, unit.getParameter (3));
    EXPECT_EQ (0.0f, unit.getParameter (-1));
}

TEST (CDWFXIntParamVst, TextsComeFromTheTableAndTheUnit)
{
    IntUnit unit = DefaultUnit();
    unit.SetParameterFromGui (1, 4.0f);

    // The unit's formatter returns just "4" for this row; the sign, the decimal and the space
    // before dB are added by the base.
    EXPECT_EQ ("+4.0 dB", Text (&CDWFXIntParamVst::GetParameterString, unit, 1));
    EXPECT_EQ ("4", Text (&CDWFXIntParamVst::GetParameterDisplay, unit, 1)); // the display has no unit
    EXPECT_EQ ("TRIM", Text (&CDWFXIntParamVst::GetParameterName, unit, 1));
    EXPECT_EQ ("dB", Text (&CDWFXIntParamVst::GetParameterLabel, unit, 1));

    char text[64] = {};
    // Formats the value passed in rather than the stored 4, with the same truncation as a GUI
    // value: -9.7 becomes -9.
    unit.GetParameterValueString (1, -9.7f, text);
    // The three bytes are the UTF-8 minus sign U+2212, not a hyphen. The literal is split because
    // a hex escape would otherwise take in the 9 that follows it.
    EXPECT_STREQ ("\xe2\x88\x92" "9.0 dB", text);
    unit.GetParameterValueString (0, std::numeric_limits<float>::quiet_NaN(), text);
    EXPECT_STREQ ("0:0", text);

    // Outside the table every text is empty rather than left as it was.
    for (int index : { -1, 3, 40 })
    {
        EXPECT_EQ ("", Text (&CDWFXIntParamVst::GetParameterString, unit, index)) << index;
        EXPECT_EQ ("", Text (&CDWFXIntParamVst::GetParameterDisplay, unit, index)) << index;
        EXPECT_EQ ("", Text (&CDWFXIntParamVst::GetParameterName, unit, index)) << index;
        EXPECT_EQ ("", Text (&CDWFXIntParamVst::GetParameterLabel, unit, index)) << index;
        std::fill (std::begin (text), std::end (text), 'x');
        // The buffer is filled again for each index, so an earlier empty text cannot make this
        // check pass.
        unit.GetParameterValueString (index, 1.0f, text);
        EXPECT_STREQ ("", text) << index;
    }

    char name[64];
    EXPECT_TRUE (unit.getEffectName (name));
    EXPECT_STREQ ("INT UNIT", name);
    EXPECT_TRUE (unit.getProductString (name));
    EXPECT_STREQ ("INT UNIT", name); // no product string: the effect name
    EXPECT_EQ (CDWFXVst::kVendorVersion, unit.getVendorVersion());
    EXPECT_EQ (0, unit.GetUniqueId());

    IntUnit named (kRows, 3, 3, "PRODUCT");
    EXPECT_TRUE (named.getProductString (name));
    EXPECT_STREQ ("PRODUCT", name);
}

TEST (CDWFXIntParamVst, ClearIsTakenOnceByTheNextBlock)
{
    IntUnit unit = DefaultUnit();
    // Null buffers and a length of 0 are enough, since IntUnit reads no samples and just looks for
    // a request.
    unit.processReplacing (nullptr, nullptr, 0);
    EXPECT_EQ (0, unit.clearsTaken);

    // The host opcode and the direct call raise the same request, and neither clears by itself:
    // the count stays at 0 until a block is processed.
    unit.vendorSpecific (kDWFXClearDspRam, 0, nullptr, 0.0f);
    unit.ClearDspRam(); // two requests before a block are one clear
    EXPECT_EQ (0, unit.clearsTaken);
    unit.processReplacing (nullptr, nullptr, 0);
    EXPECT_EQ (1, unit.clearsTaken);
    unit.processReplacing (nullptr, nullptr, 0);
    EXPECT_EQ (1, unit.clearsTaken);
}

TEST (CDWFXIntParamVst, TableAndPanelCountsAreBounded)
{
    // A table longer than the host's parameter count is cut there.
    std::vector<tagParamDesc> rows (45, kRows[0]);
    // The names mark both sides of the cut: index 39 must still be there and index 40 must be
    // gone.
    std::snprintf (rows[39].szName, tagParamDesc::kNameSize, "LAST");
    std::snprintf (rows[40].szName, tagParamDesc::kNameSize, "CUT");
    IntUnit longUnit (rows.data(), 45, 45);
    longUnit.applied.clear();

    int count = -1;
    longUnit.GetNumParameters (1, &count);
    EXPECT_EQ (CDWFXIntParamVst::kMaxParams, count);
    // The panel count of 45 is brought down along with the table, so it cannot point past the last
    // kept row.
    longUnit.GetNumParameters (0, &count);
    EXPECT_EQ (CDWFXIntParamVst::kMaxParams, count);
    EXPECT_EQ ("LAST", Text (&CDWFXIntParamVst::GetParameterName, longUnit, 39));
    EXPECT_EQ ("", Text (&CDWFXIntParamVst::GetParameterName, longUnit, 40));
    // Rows that were cut behave like any index outside the table, although the caller's array
    // still holds them.
    longUnit.SetParameterFromGui (40, 3.0f);
    longUnit.SetParameterFromGui (44, 3.0f);
    EXPECT_TRUE (longUnit.applied.empty());

    // The panel count stays within the table; a `which` other than 0 or 1 writes nothing.
    struct Case { int numRows, numPanelRows, panel, all; };
    // The panel count is held between 0 and the number of rows: 10 becomes 3, -4 becomes 0, and an
    // empty table leaves 0 for both.
    const Case cases[] = { { 3, 2, 2, 3 }, { 3, 10, 3, 3 }, { 3, -4, 0, 3 }, { 0, 1, 0, 0 } };
    for (const Case& c : cases)
    {
        IntUnit unit (kRows, c.numRows, c.numPanelRows);
        int panel = -1, all = -1, other = -1;
        // The same query by the host's route, with `which` passed as the index and the answer
        // written through the pointer. Starting from -1 separates an answer of 0 from no answer.
        unit.vendorSpecific (kDWFXGetNumParameters, 0, &panel, 0.0f);
        unit.vendorSpecific (kDWFXGetNumParameters, 1, &all, 0.0f);
        unit.vendorSpecific (kDWFXGetNumParameters, 2, &other, 0.0f);
        EXPECT_EQ (c.panel, panel) << c.numRows << " " << c.numPanelRows;
        EXPECT_EQ (c.all, all) << c.numRows << " " << c.numPanelRows;
        EXPECT_EQ (-1, other);
    }
}
