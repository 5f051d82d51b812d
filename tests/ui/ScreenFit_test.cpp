#include "ui/ScreenFit.h"

#include "RowName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

constexpr QSize kClient{790, 520};
constexpr int kBar = 15;

struct FitCase
{
    const char* name;
    QSize room;
    QSize area;
    bool horizontalBar;
    bool verticalBar;
};

class ClientFitTest : public ::testing::TestWithParam<FitCase>
{};

TEST_P(ClientFitTest, AreaAndBarsForTheRoomGiven)
{
    const FitCase& row = GetParam();
    const ClientFit fit = fitClientArea(kClient, row.room, kBar);
    EXPECT_EQ(fit.area.width(), row.area.width());
    EXPECT_EQ(fit.area.height(), row.area.height());
    EXPECT_EQ(fit.horizontalBar, row.horizontalBar);
    EXPECT_EQ(fit.verticalBar, row.verticalBar);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, ClientFitTest,
    ::testing::Values(FitCase{"RoomToSpare", {1920, 1000}, kClient, false, false},
                      FitCase{"ExactlyTheClientArea", kClient, kClient, false, false},
                      // 1366 x 768 at 150 % leaves 910 x 512, less a panel and the title and menu bars.
                      FitCase{"LaptopAt150Percent", {910, 420}, {805, 420}, false, true},
                      FitCase{"OnePixelShort", {790, 519}, {790, 519}, true, true},
                      FitCase{"NarrowOnly", {700, 900}, {700, 535}, true, false},
                      FitCase{"HorizontalBarTakesTheLastRows", {700, 530}, {700, 530}, true, true},
                      FitCase{"VerticalBarTakesTheLastColumns", {800, 500}, {800, 500}, true, true},
                      FitCase{"VerticalBarStillFitsBeside", {805, 500}, {805, 500}, false, true},
                      FitCase{"BothTooSmall", {600, 400}, {600, 400}, true, true},
                      FitCase{"NeverBelowTheSmallestArea", {100, -30}, kSmallestClientArea, true, true}),
    RowName());

} // namespace
} // namespace orvella
