// The table-driven parameter set of the editor's controls.
#include "ui/extraction/GenericParameter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using Riffolo::GenericParameter;
using Description = Riffolo::IParameter::ParameterDescription;

namespace
{
std::unique_ptr<GenericParameter> withFour()
{
    // The names live on the stack of this function only.
    char names[4][8] = { "Value", "Min", "Max", "Step" };
    // The fourth value of each entry is its starting value, so parameter 0 first reads 0.25.
    // Entries 1 and 2 start exactly on their lower and upper limits.
    const Description table[] = { { names[0], 0, 1, 0.25 }, { names[1], -5, 5, -5 }, { names[2], -5, 5, 5 }, { names[3], 0, 1, 1 } };
    auto p = std::make_unique<GenericParameter>();
    p->addParameterDescriptions (table, 4);
    // Overwriting the names once they are handed over shows up any pointer kept into this array: a
    // later name check would then not find "Step".
    std::memset (names, 'x', sizeof (names));
    return p;
}
} // namespace

TEST (PSRModelParameter, OutOfRangeIndicesAndValuesAndCopiedNames)
{
    auto p = withFour();
    ASSERT_EQ (p->getNumParameter(), 4);
    EXPECT_EQ (p->getParameter (0), 0.25);
    EXPECT_STREQ (p->getParameterDescription (3)->name, "Step") << "the name outlives the caller's table";

    // The valid indices are 0 to 3, so these two lie directly outside each end. The write is
    // ignored and the read gives 0.0.
    for (int index : { -1, 4 })
    {
        double v = 7.0;
        p->setParameter (index, v);
        EXPECT_EQ (p->getParameter (index), 0.0);
    }
    // 7.0 is none of the starting values (0.25, -5, 5, 1), so finding it here would mean a
    // rejected write had landed on a neighbour.
    for (int i = 0; i < 4; ++i)
        EXPECT_NE (p->getParameter (i), 7.0);

    double outside = 42.5;
    p->setParameter (1, outside);
    EXPECT_EQ (p->getParameter (1), 42.5) << "no clamping";

    // A bad index gets a placeholder description instead of null, and the same object serves both
    // ends of the range.
    const auto* none = p->getParameterDescription (99);
    ASSERT_NE (none, nullptr);
    EXPECT_STREQ (none->name, "----");
    EXPECT_EQ (none->maximum, 0.0);
    EXPECT_EQ (p->getParameterDescription (-1), none);
}

TEST (PSRModelParameter, ValueTextsAndRedefinedRanges)
{
    auto p = withFour();
    EXPECT_EQ (p->getValueExpression (0, 0.5), " 0.5");
    // -12.25 lies exactly between two one-decimal results; the expected text takes the even digit,
    // -12.2, not -12.3.
    EXPECT_EQ (p->getValueExpression (3, -12.25), "-12.2");
    EXPECT_EQ (p->getValueExpression (0, 123456789.0), "123456789");

    // Clearing resets the count, so the next table fills from index 0 again with its own starting
    // values.
    p->clearParameterDescriptions();
    EXPECT_EQ (p->getNumParameter(), 0);
    const Description table[] = { { "Gain", 0, 2, 1.5 }, { "Pan", 0, 127, 64 } };
    p->addParameterDescriptions (table, 2);
    EXPECT_EQ (p->getParameter (0), 1.5);
    EXPECT_EQ (p->getParameter (1), 64.0);
    EXPECT_STREQ (p->getParameterDescription (1)->name, "Pan");
}
