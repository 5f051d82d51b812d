#include "WorkDir.h"
#include "core/Error.h"
#include "core/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace orvella {
namespace {

using testing::WorkDir;

const QString kPath = QStringLiteral("Data/Data.prd");

struct WriteCase
{
    const char* name;
    QByteArray before;
    const char* section;
    const char* key;
    QByteArray after;
};

void PrintTo(const WriteCase& row, std::ostream* os)
{
    *os << row.name;
}

class IniWrite : public ::testing::TestWithParam<WriteCase>
{};

TEST_P(IniWrite, ChangesOnlyTheOneEntry)
{
    const WriteCase& c = GetParam();
    WorkDir dir;
    WorkDir::writeBytes(kPath, c.before);
    IniFile(kPath).writeString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                               QStringLiteral("12/1/2026"));
    EXPECT_EQ(WorkDir::readBytes(kPath).toStdString(), c.after.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IniWrite,
    ::testing::Values(
        WriteCase{"ValueInPlaceSpellingKept", "; c\r\n[lastperioddate]\r\n  VALUE = \"old\"  \r\nz=1\r\n",
                  "LastPeriodDate", "Value", "; c\r\n[lastperioddate]\r\n  VALUE = 12/1/2026  \r\nz=1\r\n"},
        WriteCase{"EmptyValueFilled", "[LastPeriodDate]\r\nValue=\r\n", "LastPeriodDate", "Value",
                  "[LastPeriodDate]\r\nValue=12/1/2026\r\n"},
        WriteCase{"NewKeyAfterLastEntryBeforeBlankAndComment", "[S]\r\na=1\r\n\r\n; next\r\n[T]\r\n", "S",
                  "k", "[S]\r\na=1\r\nk=12/1/2026\r\n\r\n; next\r\n[T]\r\n"},
        WriteCase{"NewKeyInEmptySection", "[S]\n[T]\n", "S", "k", "[S]\nk=12/1/2026\n[T]\n"},
        WriteCase{"NewKeyAtEndWithoutLineBreak", "[S]\r\na=1", "S", "k", "[S]\r\na=1\r\nk=12/1/2026"},
        WriteCase{"NewSectionAppendedWithoutBlankLine", "[S]\na=1\n", "T", "k",
                  "[S]\na=1\n[T]\nk=12/1/2026\n"},
        WriteCase{"NewSectionAfterMissingLineBreak", "[S]\ra=1", "T", "k", "[S]\ra=1\r[T]\rk=12/1/2026\r"},
        WriteCase{"EmptyFileGetsCrLf", "", "T", "k", "[T]\r\nk=12/1/2026\r\n"},
        WriteCase{"OnlyTheFirstOfDuplicateSections", "[S]\na=1\n[S]\nk=old\n", "S", "k",
                  "[S]\na=1\nk=12/1/2026\n[S]\nk=old\n"},
        WriteCase{"OnlyTheFirstOfDuplicateKeys", "[S]\nk=1\nk=2\n", "S", "k", "[S]\nk=12/1/2026\nk=2\n"},
        WriteCase{"Windows1252BytesKept", "[S]\r\nt=caf\xE9\r\nk=x\r\n", "S", "k",
                  "[S]\r\nt=caf\xE9\r\nk=12/1/2026\r\n"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(IniFileWrite, FirstWriteCreatesTheFile)
{
    WorkDir dir;
    IniFile(kPath).writeString("LastPeriodDate", "Value", "3/4/2026");
    EXPECT_EQ(WorkDir::readBytes(kPath), QByteArray("[LastPeriodDate]\r\nValue=3/4/2026\r\n"));
}

TEST(IniFileWrite, LargeContentFileKeepsEveryOtherByte)
{
    WorkDir dir;
    QByteArray content = "\xEF\xBB\xBF; Orvella content\r\n[LastPeriodDate]\r\nValue=1/1/2020\r\n\r\n";
    for (int week = 1; week <= 42; ++week) {
        content += "[WebMDWeek" + QByteArray::number(week) + "]\r\n";
        for (const char* key : {"MonthData", "BabyData", "MomData", "WeekTipData"})
            content += QByteArray(key) + "=" + QByteArray(1500, char('a' + week % 26)) + " caf\xC3\xA9\r\n";
        content += "\r\n";
    }
    WorkDir::writeBytes(kPath, content);

    IniFile(kPath).writeString("LastPeriodDate", "Value", "12/25/2026");

    QByteArray expected = content;
    const qsizetype at = expected.indexOf("1/1/2020");
    expected.replace(at, 8, "12/25/2026");
    EXPECT_EQ(WorkDir::readBytes(kPath), expected);
}

TEST(IniFileWrite, MissingFolderRaisesTheWriteError)
{
    WorkDir dir;
    ASSERT_TRUE(QDir(QStringLiteral("Data")).removeRecursively());
    try {
        IniFile(kPath).writeString("LastPeriodDate", "Value", "1/2/2026");
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(kPath));
    }
    EXPECT_FALSE(QFile::exists(kPath));
}

// Runs this test program again as a child doing one job; returns its exit code and output.
std::pair<int, QString> runChild(const QStringList& arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    EXPECT_TRUE(child.waitForFinished(60'000));
    return {child.exitCode(), QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed()};
}

const QByteArray kOriginal = "[LastPeriodDate]\r\nValue=1/1/2020\r\n[WebMDWeek1]\r\nMonthData=text\r\n";

// Read-only is only read-only for a user without root's override, so the write runs as "nobody".
class ReadOnlyWrite : public ::testing::TestWithParam<bool>
{};

TEST_P(ReadOnlyWrite, GivesTheWriteErrorAndLeavesTheFileWhole)
{
    const bool readOnlyFolder = GetParam();
    WorkDir dir;
    WorkDir::writeBytes(kPath, kOriginal);
    ASSERT_EQ(chmod(qPrintable(dir.path()), 0755), 0);
    ASSERT_EQ(chmod("Data", readOnlyFolder ? 0555 : 0777), 0);
    ASSERT_EQ(chmod(qPrintable(kPath), readOnlyFolder ? 0666 : 0444), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(qPrintable(kPath), 65534, 65534), 0);
    }

    const auto [code, output] = runChild({"--child-write-as-nobody", dir.filePath(kPath), "2/2/2026"});

    EXPECT_EQ(code, 3);
    EXPECT_EQ(output, "Unable to write to " + QDir::toNativeSeparators(dir.filePath(kPath)));
    EXPECT_EQ(WorkDir::readBytes(kPath), kOriginal);
    chmod("Data", 0755);
}

INSTANTIATE_TEST_SUITE_P(Permissions, ReadOnlyWrite, ::testing::Values(false, true),
                         [](const auto& row) { return row.param ? "ReadOnlyFolder" : "ReadOnlyFile"; });

TEST(IniFileWrite, FullDiskGivesTheWriteErrorAndLeavesTheFileWhole)
{
    WorkDir dir;
    const QByteArray large = kOriginal + "[Big]\r\nText=" + QByteArray(64 * 1024, 'x') + "\r\n";
    WorkDir::writeBytes(kPath, large);

    // Room for half of the new file only.
    const auto [code, output] = runChild(
        {"--child-write-limited", dir.filePath(kPath), "2/2/2026", QString::number(large.size() / 2)});

    EXPECT_EQ(code, 3);
    EXPECT_TRUE(output.startsWith("Unable to write to ")) << output.toStdString();
    EXPECT_EQ(WorkDir::readBytes(kPath), large);
}

TEST(IniFileWrite, KilledWritesLeaveTheOldOrTheNewFile)
{
    WorkDir dir;
    const QByteArray padding = "[Content]\r\nText=" + QByteArray(256 * 1024, 'c') + "\r\n";
    WorkDir::writeBytes(kPath, "[LastPeriodDate]\r\nValue=12/31/2025\r\n" + padding);
    const QByteArray first = "[LastPeriodDate]\r\nValue=12/31/2025\r\n" + padding;
    const QByteArray second = "[LastPeriodDate]\r\nValue=1/2/2026\r\n" + padding;

    for (int round = 0; round < 25; ++round) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child-write-loop", dir.filePath(kPath)});
        ASSERT_TRUE(child.waitForStarted());
        QThread::usleep(QRandomGenerator::global()->bounded(5'000, 60'000));
        child.kill();
        child.waitForFinished();

        const QByteArray now = WorkDir::readBytes(kPath);
        ASSERT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
    }
}

} // namespace
} // namespace orvella
