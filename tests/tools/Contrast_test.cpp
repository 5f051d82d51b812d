#include "tools/common/Contrast.h"

#include "RowName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orvella::tools {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

struct ContrastCase
{
    const char* name;
    QRgb a;
    QRgb b;
    double ratio;
};

class ContrastTest : public ::testing::TestWithParam<ContrastCase>
{};

// Reference values from the WCAG 2 definition: black on white is 21:1, and #767676 is the lightest grey
// that still passes 4.5:1 on white while #777777 just fails.
TEST_P(ContrastTest, MatchesTheWcagDefinitionEitherWayRound)
{
    const ContrastCase& row = GetParam();
    EXPECT_NEAR(contrastRatio(row.a, row.b), row.ratio, 0.005);
    EXPECT_DOUBLE_EQ(contrastRatio(row.a, row.b), contrastRatio(row.b, row.a));
}

INSTANTIATE_TEST_SUITE_P(KnownPairs, ContrastTest,
                         ::testing::Values(ContrastCase{"BlackOnWhite", 0x000000, 0xffffff, 21.0},
                                           ContrastCase{"SameColour", 0x8899aa, 0x8899aa, 1.0},
                                           ContrastCase{"LightestPassingGrey", 0x767676, 0xffffff, 4.54},
                                           ContrastCase{"FirstFailingGrey", 0x777777, 0xffffff, 4.48},
                                           ContrastCase{"PureRedOnWhite", 0xff0000, 0xffffff, 4.0},
                                           ContrastCase{"PureGreenOnBlack", 0x00ff00, 0x000000, 15.3}),
                         orvella::testing::RowName());

TEST(Contrast, TheThresholdSitsBetweenTheTwoGreys)
{
    EXPECT_GE(contrastRatio(0x767676, 0xffffff), kMinTextContrast);
    EXPECT_LT(contrastRatio(0x777777, 0xffffff), kMinTextContrast);
}

} // namespace
} // namespace orvella::tools
