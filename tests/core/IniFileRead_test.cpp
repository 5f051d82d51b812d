#include "RowName.h"
#include "WorkDir.h"
#include "core/IniFile.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

using testing::WorkDir;

struct ReadCase
{
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    QString expected; // "<default>" means the default came back
};

const QString kDefault = QStringLiteral("<default>");

class IniRead : public ::testing::TestWithParam<ReadCase>
{};

TEST_P(IniRead, FollowsTheProfileRules)
{
    const ReadCase& c = GetParam();
    WorkDir dir;
    WorkDir::writeBytes(QStringLiteral("Data/Data.prd"), c.file);
    const IniFile file(QStringLiteral("Data/Data.prd"));
    EXPECT_EQ(file.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), kDefault), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IniRead,
    ::testing::Values(
        ReadCase{"PlainEntry", "[S]\r\nk=v\r\n", "S", "k", "v"},
        ReadCase{"MissingSection", "[S]\r\nk=v\r\n", "T", "k", kDefault},
        ReadCase{"MissingKey", "[S]\r\nk=v\r\n", "S", "x", kDefault},
        ReadCase{"KeyOnlyInAnotherSection", "[A]\r\nk=1\r\n[B]\r\nj=2\r\n", "B", "k", kDefault},
        ReadCase{"NamesInAnyCase", "[webmdweek10]\r\nmonthdata=x\r\n", "WebMDWeek10", "MonthData", "x"},
        ReadCase{"NonAsciiNamesInAnyCase", "[\xC3\x89t\xC3\xA9]\nCl\xC3\xA9=1\n", "\xC3\xA9T\xC3\x89",
                 "CL\xC3\x89", "1"},
        ReadCase{"BlanksAroundNamesAndValue", " \t[ S \t]\r\n \t k \v= \t v w \t\r\n", "S", "k", "v w"},
        ReadCase{"DoubleQuotesRemovedBlanksInsideKept", "[S]\r\nk=  \"  v  \"  \r\n", "S", "k", "  v  "},
        ReadCase{"SingleQuotesRemoved", "[S]\r\nk='v'\r\n", "S", "k", "v"},
        ReadCase{"OnlyOnePairRemoved", "[S]\r\nk=\"\"v\"\"\r\n", "S", "k", "\"v\""},
        ReadCase{"MismatchedQuotesStay", "[S]\r\nk=\"v'\r\n", "S", "k", "\"v'"},
        ReadCase{"LoneQuoteStays", "[S]\r\nk=\"\r\n", "S", "k", "\""},
        ReadCase{"EmptyValueIsNotTheDefault", "[S]\r\nk=\r\n", "S", "k", ""},
        ReadCase{"ValueKeepsEqualsSemicolonHash", "[S]\r\nk=a=b;c#d\r\n", "S", "k", "a=b;c#d"},
        ReadCase{"CommentLineIsNoEntry", "[S]\r\n;k=v\r\n", "S", ";k", kDefault},
        ReadCase{"LineWithoutEqualsIsNoEntry", "[S]\r\nk\r\nk=v\r\n", "S", "k", "v"},
        ReadCase{"TextAfterClosingBracketIgnored", "[S] trailing\r\nk=v\r\n", "S", "k", "v"},
        ReadCase{"MissingClosingBracket", "[S\r\nk=v\r\n", "S", "k", "v"},
        ReadCase{"EmptySectionName", "[]\r\nk=v\r\n", "", "k", "v"},
        ReadCase{"EntriesBeforeAnySectionAreNotSeen", "k=v\r\n[S]\r\n", "S", "k", kDefault},
        // U+212A KELVIN SIGN folds to "k": a header spelt with it names the same section as "[k]".
        ReadCase{"NonAsciiHeaderMatchingAnAsciiNameComesFirst", "[\xE2\x84\xAA]\nk=1\n[k]\nk=2\n", "K", "k",
                 "1"},
        ReadCase{"AsciiHeaderComesBeforeANonAsciiOneOfTheSameName", "[k]\nk=1\n[\xE2\x84\xAA]\nk=2\n", "K",
                 "k", "1"},
        ReadCase{"OnlyANonAsciiHeaderMatches", "[a]\nk=0\n[\xE2\x84\xAA]\nk=1\n", "k", "k", "1"},
        ReadCase{"NonAsciiNameFindsTheAsciiHeader", "[a]\nk=0\n[k]\nk=1\n", "\xE2\x84\xAA", "k", "1"},
        ReadCase{"SectionAfterManyOthers", "[a]\nk=0\n[b]\n[c]\nk=2\n[B]\nk=3\n", "B", "k", kDefault},
        ReadCase{"FirstOfDuplicateSections", "[S]\r\na=1\r\n[T]\r\n[S]\r\na=2\r\nb=3\r\n", "S", "b",
                 kDefault},
        ReadCase{"FirstOfDuplicateKeys", "[S]\r\na=1\r\na=2\r\n", "S", "a", "1"},
        ReadCase{"LfLineEndings", "[S]\nk=v\n[T]\nk=w\n", "T", "k", "w"},
        ReadCase{"CrOnlyLineEndings", "[S]\rk=v\r[T]\rk=w\r", "T", "k", "w"},
        ReadCase{"NoFinalLineBreak", "[S]\r\nk=v", "S", "k", "v"},
        ReadCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF[S]\r\nk=caf\xC3\xA9\r\n", "S", "k", "caf\xC3\xA9"},
        ReadCase{"Windows1252WhenNotUtf8", "[S]\r\nk=caf\xE9 \x80\x93\r\n", "S", "k",
                 "caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x9C"},
        ReadCase{"NulBytesDoNotEndTheScan", QByteArray("[S]\r\nx=\0\r\nk=v\r\n", 14), "S", "k", "v"}),
    RowName());

TEST(IniFile, MissingFileOrFolderGivesTheDefaultUnchanged)
{
    WorkDir dir;
    const QString odd = QStringLiteral("  \"odd\" default ");
    EXPECT_EQ(IniFile(QStringLiteral("Data/Data.prd")).readString("S", "k", odd), odd);
    EXPECT_EQ(IniFile(QStringLiteral("Nowhere/Data.prd")).readString("S", "k", odd), odd);
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Data/Folder.prd")));
    EXPECT_EQ(IniFile(QStringLiteral("Data/Folder.prd")).readString("S", "k", odd), odd);
}

TEST(IniFile, LongValuesAreCutAt2047Characters)
{
    WorkDir dir;
    const QByteArray ascii(3000, 'x');
    // Two-byte characters in UTF-8 and a character outside the BMP right at the cut.
    const QByteArray accented = QString(3000, QChar(0xE9)).toUtf8();
    const QByteArray astral = QByteArray(2046, 'a') + "\xF0\x9F\x98\x80" + "bbb";
    WorkDir::writeBytes("Data/Data.prd",
                        "[S]\r\na=" + ascii + "\r\nb=" + accented + "\r\nc=" + astral + "\r\n");
    const IniFile file(QStringLiteral("Data/Data.prd"));

    EXPECT_EQ(file.readString("S", "a", ""), QString(2047, u'x'));
    EXPECT_EQ(file.readString("S", "b", ""), QString(2047, QChar(0xE9)));
    EXPECT_EQ(file.readString("S", "c", ""), QString(2046, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80"));
}

TEST(IniFile, LongValuesLoseTheirQuotesAndAreCutWhateverTheirCharacters)
{
    // Only the start of a long value is decoded; its quotes are at both ends of the whole.
    WorkDir dir;
    const QByteArray astral = "\xF0\x9F\x98\x80";
    WorkDir::writeBytes("Data/Data.prd", "[S]\r\na=\"" + astral.repeated(3000) + "\"\r\nb='" +
                                             QByteArray("\xC3\xA9").repeated(10000) + "'\r\nc=\"" +
                                             QByteArray(10000, 'x') + "'\r\n");
    const IniFile file(QStringLiteral("Data/Data.prd"));
    EXPECT_EQ(file.readString("S", "a", ""), QString::fromUtf8(astral.repeated(2047)));
    EXPECT_EQ(file.readString("S", "b", ""), QString(2047, QChar(0xE9)));
    EXPECT_EQ(file.readString("S", "c", ""), u'"' + QString(2046, u'x'));
}

TEST(IniFile, LookupTellsAMissingEntryFromAFileThatCannotBeRead)
{
    using Status = IniFile::Status;
    WorkDir dir;
    WorkDir::writeBytes("Data/Data.prd", "[S]\r\nk=\r\n");
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Data/Folder.prd")));
    const struct
    {
        const char* path;
        const char* key;
        IniFile::Status status;
    } rows[] = {{"Data/Data.prd", "k", Status::Found},
                {"Data/Data.prd", "j", Status::NoEntry},
                {"Data/Missing.prd", "k", Status::NoFile},
                {"Nowhere/Data.prd", "k", Status::NoFile},
                {"Data/Folder.prd", "k", Status::Unreadable}};
    for (const auto& row : rows) {
        const IniFile::Lookup found = IniFile(QString::fromLatin1(row.path)).lookup("S", row.key);
        EXPECT_EQ(found.status, row.status) << row.path << " " << row.key;
        EXPECT_EQ(found.value, "");
    }
}

TEST(IniFile, EveryReadGoesToTheDisk)
{
    WorkDir dir;
    const IniFile file(QStringLiteral("Data/Data.prd"));
    WorkDir::writeBytes("Data/Data.prd", "[S]\r\nk=1\r\n");
    EXPECT_EQ(file.readString("S", "k", ""), "1");
    WorkDir::writeBytes("Data/Data.prd", "[S]\r\nk=2\r\n");
    EXPECT_EQ(file.readString("S", "k", ""), "2");
}

} // namespace
} // namespace orvella
