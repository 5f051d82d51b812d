#include "ui/AccessKeys.h"

#include "RowName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

struct LevelCase
{
    const char* name;
    QStringList captions;
    QStringList expected;
};

class AccessKeysTest : public ::testing::TestWithParam<LevelCase>
{};

TEST_P(AccessKeysTest, EachCaptionTakesItsFirstFreeLetterOrDigit)
{
    EXPECT_EQ(withAccessKeys(GetParam().captions).join(u'|').toStdString(),
              GetParam().expected.join(u'|').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    MenuLevels, AccessKeysTest,
    ::testing::Values(
        LevelCase{"MainMenu", {"File", "Navigation", "Help"}, {"&File", "&Navigation", "&Help"}},
        LevelCase{"FileWithSeparator", {"Refresh Data", "", "Exit"}, {"&Refresh Data", "", "&Exit"}},
        LevelCase{"NavigationSkipsTakenLetters",
                  {"Previous Month", "Next Month", "", "Previous Week", "Next Week"},
                  {"&Previous Month", "&Next Month", "", "P&revious Week", "N&ext Week"}},
        LevelCase{"ContextMenu",
                  {"Increase Font Size", "Decrease Font Size"},
                  {"&Increase Font Size", "&Decrease Font Size"}},
        LevelCase{"CaseDoesNotMatter", {"abc", "Abc", "ABC"}, {"&abc", "A&bc", "AB&C"}},
        LevelCase{"BlanksAndPunctuationAreSkipped", {"...x", "2 x"}, {"...&x", "&2 x"}},
        LevelCase{"NothingLeftMeansNoKey", {"ab", "ba", "ab"}, {"&ab", "&ba", "ab"}},
        LevelCase{"OwnAmpersandStaysText", {"R&D", "D"}, {"&R&&D", "&D"}}),
    RowName());

} // namespace
} // namespace orvella
