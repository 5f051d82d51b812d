#include "ui/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace orvella {
namespace {

struct FaceCase
{
    const char* name;
    std::function<QFont()> font;
};

void PrintTo(const FaceCase& row, std::ostream* os)
{
    *os << row.name;
}

class WindowFace : public ::testing::TestWithParam<FaceCase>
{};

// Each face is asked for by the one family that is installed, so that no size or weight of it, and no text
// laid out in it, searches the Windows names again; it is the face Qt draws with.
TEST_P(WindowFace, IsAskedForByOneInstalledFamily)
{
    const QFont font = GetParam().font();
    const QStringList families = font.families();
    ASSERT_EQ(families.size(), 1) << families.join(u',').toStdString();
    EXPECT_TRUE(QFontDatabase::hasFamily(families.front())) << families.front().toStdString();
    EXPECT_EQ(QFontInfo(font).family(), families.front());
}

INSTANTIATE_TEST_SUITE_P(Faces, WindowFace,
                         ::testing::Values(FaceCase{"Window", [] { return windowFont(); }},
                                           FaceCase{"Summary", [] { return windowFont(9); }},
                                           FaceCase{"Heading", [] { return headingFont(); }},
                                           FaceCase{"PlainHeading", [] { return headingFont(8, false); }},
                                           FaceCase{"Pane", [] { return paneFont(); }},
                                           FaceCase{"LargePane", [] { return paneFont(20); }}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace orvella
