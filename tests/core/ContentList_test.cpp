// The launcher's reader of checksum lists: only a checksum and a plain file name in Data/ get through,
// since the launcher builds paths from the names and splits lists of them at blanks.

#include "ContentList.h"

#include "RowName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

const QByteArray kSum = QByteArray(64, 'a');

struct LineCase
{
    const char* name;
    QByteArray line;
    QByteArray readAs; // the name read from it, or nothing
};

class ContentListLine : public ::testing::TestWithParam<LineCase>
{};

TEST_P(ContentListLine, IsReadOnlyWithAChecksumAndAPlainName)
{
    const LineCase& c = GetParam();
    const QList<ContentEntry> entries = readContentList("0123456789abcdef" + kSum.left(48) + "  first.jpg\n" +
                                                        c.line + "\nffff" + kSum.left(60) + "  last.jpg");
    QByteArrayList names;
    for (const ContentEntry& entry : entries)
        names << entry.name;
    EXPECT_EQ(names, c.readAs.isEmpty() ? QByteArrayList({"first.jpg", "last.jpg"})
                                        : QByteArrayList({"first.jpg", c.readAs, "last.jpg"}));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ContentListLine,
    ::testing::Values(
        LineCase{"AsSha256sumWritesIt", kSum + "  week10@2x.jpg", "week10@2x.jpg"},
        LineCase{"BinaryMode", kSum + " *week10@2x.jpg", "week10@2x.jpg"},
        LineCase{"CrLf", kSum + "  week10@2x.jpg\r", "week10@2x.jpg"},
        LineCase{"UpperCaseChecksum", QByteArray(64, 'A') + "  week10@2x.jpg", {}},
        LineCase{"ShortChecksum", kSum.left(63) + "  week10@2x.jpg", {}},
        LineCase{"LongChecksum", kSum + "a  week10@2x.jpg", {}},
        LineCase{"OneBlank", kSum + " week10@2x.jpg", {}},
        LineCase{"ThreeBlanks", kSum + "   week10@2x.jpg", {}},
        LineCase{"TrailingBlank", kSum + "  week10@2x.jpg ", {}},
        LineCase{"Tab", kSum + "\t week10@2x.jpg", {}}, LineCase{"Folder", kSum + "  ../week10@2x.jpg", {}},
        LineCase{"AbsolutePath", kSum + "  /etc/passwd", {}},
        LineCase{"Hidden", kSum + "  .week10@2x.jpg", {}}, LineCase{"Dots", kSum + "  ..", {}},
        LineCase{"Blank", kSum + "  week 10.jpg", {}}, LineCase{"Wildcard", kSum + "  week*.jpg", {}},
        LineCase{"Quote", kSum + "  week'10.jpg", {}},
        LineCase{"Escaped", "\\" + kSum + "  week\\n10.jpg", {}},
        LineCase{"Nul", kSum + "  week10" + QByteArray(1, '\0') + ".jpg", {}},
        LineCase{"NonAscii", kSum + "  w\xC3\xA9\x65k10.jpg", {}},
        LineCase{"LongestName", kSum + "  " + QByteArray(255, 'w'), QByteArray(255, 'w')},
        LineCase{"NameTooLong", kSum + "  " + QByteArray(256, 'w'), {}}, LineCase{"NoName", kSum + "  ", {}}),
    RowName());

TEST(ContentList, TheFirstLineForANameCountsAndTheListWritesBackAsItWasRead)
{
    const QByteArray text = kSum + "  a.jpg\n" + QByteArray(64, 'b') + "  b.jpg\n" + QByteArray(64, 'c') +
                            "  a.jpg\n" + QByteArray(64, 'd') + " *c.jpg";
    const QList<ContentEntry> entries = readContentList(text);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0], (ContentEntry{kSum, "a.jpg"}));
    EXPECT_EQ(entries[1], (ContentEntry{QByteArray(64, 'b'), "b.jpg"}));
    EXPECT_EQ(entries[2], (ContentEntry{QByteArray(64, 'd'), "c.jpg"}));
    const QByteArray written = writeContentList(entries);
    EXPECT_EQ(written,
              kSum + "  a.jpg\n" + QByteArray(64, 'b') + "  b.jpg\n" + QByteArray(64, 'd') + "  c.jpg\n");
    EXPECT_EQ(readContentList(written), entries);
}

} // namespace
} // namespace orvella
