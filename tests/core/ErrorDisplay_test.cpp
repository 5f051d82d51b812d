#include "core/ErrorDisplay.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(ErrorDisplay, FullStopOnlyAfterCharactersThatSortAfterIt)
{
    EXPECT_EQ(errorDisplayText("Unable to write to Data/Data.prd"), "Unable to write to Data/Data.prd.");
    EXPECT_EQ(errorDisplayText("'x' is not a valid date and time"), "'x' is not a valid date and time.");
    EXPECT_EQ(errorDisplayText("Done."), "Done.");
    EXPECT_EQ(errorDisplayText("Really!"), "Really!"); // '!' sorts before '.'
    EXPECT_EQ(errorDisplayText("Why?"), "Why?.");      // '?' sorts after '.'
    EXPECT_EQ(errorDisplayText("'x'"), "'x'");
    EXPECT_EQ(errorDisplayText(""), "");
}

TEST(ErrorDisplay, ApplicationTitleFromTheExecutable)
{
    EXPECT_EQ(applicationTitle("/usr/bin/orvella"), "orvella");
    EXPECT_EQ(applicationTitle("C:/Program Files/Orvella/ORVELLA.EXE"), "Orvella");
    EXPECT_EQ(applicationTitle("/opt/x/My.App.bin"), "My");
    EXPECT_EQ(applicationTitle("/build/tests/orvella_ui_tests"), "orvella_ui_tests");
}

} // namespace
} // namespace orvella
