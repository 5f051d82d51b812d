#include "RowName.h"
#include "WorkDir.h"
#include "core/Error.h"
#include "core/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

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
        WriteCase{"NewKeyBeforeAnEmptyLfLineInACrFile", "[S]\ra=1\n\n[T]\r", "S", "k",
                  "[S]\ra=1\nk=12/1/2026\r\n\n[T]\r"},
        WriteCase{"NewSectionAppendedWithoutBlankLine", "[S]\na=1\n", "T", "k",
                  "[S]\na=1\n[T]\nk=12/1/2026\n"},
        WriteCase{"NewSectionAfterMissingLineBreak", "[S]\ra=1", "T", "k", "[S]\ra=1\r[T]\rk=12/1/2026\r"},
        WriteCase{"EmptyFileGetsCrLf", "", "T", "k", "[T]\r\nk=12/1/2026\r\n"},
        WriteCase{"OnlyTheFirstOfDuplicateSections", "[S]\na=1\n[S]\nk=old\n", "S", "k",
                  "[S]\na=1\nk=12/1/2026\n[S]\nk=old\n"},
        WriteCase{"OnlyTheFirstOfDuplicateKeys", "[S]\nk=1\nk=2\n", "S", "k", "[S]\nk=12/1/2026\nk=2\n"},
        WriteCase{"Windows1252BytesKept", "[S]\r\nt=caf\xE9\r\nk=x\r\n", "S", "k",
                  "[S]\r\nt=caf\xE9\r\nk=12/1/2026\r\n"}),
    RowName());

using Changes = QList<IniFile::Change>;

struct ChangesCase
{
    const char* name;
    QByteArray before;
    Changes changes;
    QByteArray after;
};

class IniWriteChanges : public ::testing::TestWithParam<ChangesCase>
{};

TEST_P(IniWriteChanges, SetsAndRemovesKeysOfOneSectionInOneWrite)
{
    const ChangesCase& c = GetParam();
    WorkDir dir;
    if (!c.before.isNull())
        WorkDir::writeBytes(kPath, c.before);
    IniFile(kPath).write("S", c.changes);
    EXPECT_EQ(QFile::exists(kPath), !c.after.isNull());
    EXPECT_EQ(WorkDir::readBytes(kPath).toStdString(), c.after.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IniWriteChanges,
    ::testing::Values(
        ChangesCase{"SetInPlaceAddAfterTheLastEntryRemove",
                    "[s]\r\nV=old\r\nIso=x\r\nB=b\r\n\r\n[T]\r\nB=keep\r\n",
                    {{"v", "new"}, {"W", "new"}, {"ISO", "2026-10-07"}, {"b", std::nullopt}},
                    "[s]\r\nV=new\r\nIso=2026-10-07\r\nW=new\r\n\r\n[T]\r\nB=keep\r\n"},
        ChangesCase{"NewSectionWithEveryKeySet",
                    "[T]\nk=1\n",
                    {{"a", "1"}, {"b", std::nullopt}, {"c", "3"}},
                    "[T]\nk=1\n[S]\na=1\nc=3\n"},
        ChangesCase{"LaterChangeOfAKeyWins", "[S]\r\n", {{"k", "1"}, {"K", "2"}}, "[S]\r\nk=2\r\n"},
        ChangesCase{"RemovalTakesEveryLineOfTheKey",
                    "[S]\nk=1\na=2\n K =3\n[T]\nk=4\n",
                    {{"k", std::nullopt}},
                    "[S]\na=2\n[T]\nk=4\n"},
        ChangesCase{"RemovalOnlyInTheSectionThatIsRead",
                    "[S]\na=1\n[S]\nk=2\n",
                    {{"k", std::nullopt}},
                    "[S]\na=1\n[S]\nk=2\n"},
        ChangesCase{
            "RemovingTheLastLineWithoutABreak", "[S]\r\na=1\r\nk=2", {{"k", std::nullopt}}, "[S]\r\na=1\r\n"},
        // Taking "k=1\n" out alone would join the CR before it and the LF after it into one line break.
        ChangesCase{"RemovalKeepsTheEmptyLineAfterALoneCr",
                    "[S]\rk=1\n\na=2\r",
                    {{"k", std::nullopt}},
                    "[S]\r\r\na=2\r"},
        // The section's new lines take the file's first line break, which may come before the section.
        ChangesCase{"SectionAfterOthersTakesTheFilesFirstLineBreak",
                    "[A]\na=1\r\n[S]\r\nk=1\r\n[B]\r\nb=2\r\n",
                    {{"k", "2"}, {"n", "3"}, {"a", std::nullopt}},
                    "[A]\na=1\r\n[S]\r\nk=2\r\nn=3\n[B]\r\nb=2\r\n"},
        ChangesCase{"SectionFirstTakesItsOwnLineBreak",
                    "[S]\rk=1\r\n[B]\nb=2\n",
                    {{"n", "3"}},
                    "[S]\rk=1\r\nn=3\r[B]\nb=2\n"},
        ChangesCase{"SectionFirstWithoutALineBreakAnywhere",
                    "\xEF\xBB\xBF[S]",
                    {{"n", "3"}, {"m", "4"}},
                    "\xEF\xBB\xBF[S]\r\nn=3\r\nm=4"},
        ChangesCase{"RemovalAtTheEndOfASectionBeforeAnother",
                    "[A]\na=1\n[S]\nk=1\nj=2\n[B]\nj=3\n",
                    {{"j", std::nullopt}, {"k", std::nullopt}},
                    "[A]\na=1\n[S]\n[B]\nj=3\n"},
        ChangesCase{"RemovalOfWhatIsNotThere", "; c\n[S]\na=1", {{"k", std::nullopt}}, "; c\n[S]\na=1"},
        ChangesCase{"OnlyRemovalsCreateNoFile", QByteArray(), {{"k", std::nullopt}}, QByteArray()}),
    RowName());

struct HoldsCase
{
    const char* name;
    QByteArray file;
    Changes changes;
    bool holds;
};

void PrintTo(const HoldsCase& row, std::ostream* os)
{
    *os << row.name;
}

class IniDocumentHolds : public ::testing::TestWithParam<HoldsCase>
{};

// A document that holds the changes already is what the program does not write again; when it says so,
// applying them must give its bytes unchanged.
TEST_P(IniDocumentHolds, OnlyWhatTheChangesWouldLeaveAsItIs)
{
    const HoldsCase& c = GetParam();
    const IniDocument document(c.file);
    EXPECT_EQ(document.holds("S", c.changes), c.holds);
    if (c.holds)
        EXPECT_EQ(document.withChanges("S", c.changes).toStdString(), c.file.toStdString());
    else
        EXPECT_NE(document.withChanges("S", c.changes).toStdString(), c.file.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IniDocumentHolds,
    ::testing::Values(
        HoldsCase{"EveryValueInPlaceAndRemovedKeysAbsent",
                  "[A]\r\nv=0\r\n[S]\r\nv=1\r\nw=2\r\n",
                  {{"v", "1"}, {"w", "2"}, {"x", std::nullopt}},
                  true},
        HoldsCase{"KeysInAnyCaseWithBlanks", "[s]\n  V = 1 \n", {{"v", "1"}}, true},
        HoldsCase{"EmptyValue", "[S]\nv=\n", {{"v", ""}}, true},
        HoldsCase{"AValueDiffers", "[S]\nv=1\nw=2\n", {{"v", "1"}, {"w", "3"}}, false},
        HoldsCase{"QuotesReadTheSameButAreOtherBytes", "[S]\nv=\"1\"\n", {{"v", "1"}}, false},
        HoldsCase{"AKeyToSetIsMissing", "[S]\nv=1\n", {{"v", "1"}, {"w", "2"}}, false},
        HoldsCase{"AKeyToRemoveIsThere", "[S]\nv=1\nx=\n", {{"v", "1"}, {"x", std::nullopt}}, false},
        HoldsCase{"OnlyTheFirstOfDuplicateSections",
                  "[S]\nv=1\n[S]\nv=2\nx=3\n",
                  {{"v", "1"}, {"x", std::nullopt}},
                  true},
        HoldsCase{"ALaterLineOfAKeyToRemove", "[S]\nv=1\n[T]\n[S]\n", {{"v", std::nullopt}}, false},
        HoldsCase{"TheValueOfAnotherSection", "[T]\nv=1\n[S]\nw=2\n", {{"v", "1"}}, false},
        HoldsCase{"RemovalsFromAMissingSection", "[T]\nv=1\n", {{"v", std::nullopt}}, true},
        HoldsCase{"AValueForAMissingSection", "[T]\nv=1\n", {{"v", "1"}}, false},
        HoldsCase{"Windows1252ValueInTheFilesEncoding", "[S]\r\nv=caf\xE9\r\n", {{"v", "caf\u00e9"}}, true},
        HoldsCase{"SetThenRemoved", "[S]\nv=1\n", {{"v", "1"}, {"v", std::nullopt}}, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(IniDocumentHolds, NothingThatWasNotRead)
{
    EXPECT_FALSE(IniDocument::absent(IniDocument::Status::NoFile).holds("S", {{"v", std::nullopt}}));
    EXPECT_FALSE(IniDocument::absent(IniDocument::Status::Unreadable).holds("S", {{"v", std::nullopt}}));
}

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
    const QByteArray large = kOriginal + "[Big]\r\nText=" + QByteArray(qsizetype{64} * 1024, 'x') + "\r\n";
    WorkDir::writeBytes(kPath, large);

    // Room for half of the new file only.
    const auto [code, output] = runChild(
        {"--child-write-limited", dir.filePath(kPath), "2/2/2026", QString::number(large.size() / 2)});

    EXPECT_EQ(code, 3);
    EXPECT_TRUE(output.startsWith("Unable to write to ")) << output.toStdString();
    EXPECT_EQ(WorkDir::readBytes(kPath), large);
}

// A write killed at each step of the replace, by strace at the system call that begins the step: up
// to the rename the old file stays whole, from the rename on the new one is there whole.
struct KillPoint
{
    const char* name;
    const char* syscall;
    int occurrence; // which call of that kind
    bool replaced;  // the new file is in place
};

class KilledWrite : public ::testing::TestWithParam<KillPoint>
{
protected:
    static bool straceWorks()
    {
        QProcess probe;
        probe.start(QStringLiteral("strace"), {"-qq", "-o", "/dev/null", "-e", "trace=none", "true"});
        return probe.waitForFinished(30'000) && probe.exitStatus() == QProcess::NormalExit &&
               probe.exitCode() == 0;
    }
};

TEST_P(KilledWrite, LeavesTheOldOrTheNewFileWhole)
{
    if (!straceWorks())
        GTEST_SKIP() << "strace cannot trace here (not installed, or tracing is not allowed)";
    const KillPoint& point = GetParam();
    WorkDir dir;
    const QByteArray padding = "[Content]\r\nText=" + QByteArray(qsizetype{256} * 1024, 'c') + "\r\n";
    const QByteArray before = "[LastPeriodDate]\r\nValue=12/31/2025\r\n" + padding;
    const QByteArray after = "[LastPeriodDate]\r\nValue=1/2/2026\r\n" + padding;
    WorkDir::writeBytes(kPath, before);

    QProcess child;
    child.start(QStringLiteral("strace"), {"-f", "-qq", "-o", "/dev/null", "-e",
                                           QStringLiteral("trace=%1").arg(QLatin1String(point.syscall)), "-e",
                                           QStringLiteral("inject=%1:signal=SIGKILL:when=%2")
                                               .arg(QLatin1String(point.syscall))
                                               .arg(point.occurrence),
                                           QCoreApplication::applicationFilePath(), "--child-write-limited",
                                           dir.filePath(kPath), "1/2/2026", "100000000"});
    ASSERT_TRUE(child.waitForFinished(60'000));
    // strace ends itself with the signal that ended the write.
    ASSERT_TRUE(child.exitStatus() == QProcess::CrashExit || child.exitCode() == 128 + SIGKILL)
        << "the write ran to its end: no " << point.syscall;

    EXPECT_EQ(WorkDir::readBytes(kPath) == after, point.replaced);
    EXPECT_EQ(WorkDir::readBytes(kPath) == before, !point.replaced);
    // What a killed write leaves is hidden, private, and named so that start-up can tell it apart.
    for (const QFileInfo& left : QDir("Data").entryInfoList(QDir::Files | QDir::Hidden)) {
        if (left.fileName() == "Data.prd")
            continue;
        EXPECT_TRUE(left.fileName().startsWith(".Data.prd.orvella-tmp-")) << left.fileName().toStdString();
        EXPECT_EQ(left.fileName().size(), QStringLiteral(".Data.prd.orvella-tmp-").size() + 6);
        struct stat status = {};
        EXPECT_EQ(stat(qPrintable(left.filePath()), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, KilledWrite,
                         ::testing::Values(KillPoint{"TemporaryFileMade", "fchmod", 1, false},
                                           KillPoint{"BytesWrittenNotSynced", "fsync", 1, false},
                                           KillPoint{"BeforeTheRename", "renameat", 1, false},
                                           KillPoint{"AfterTheRename", "fsync", 2, true}),
                         RowName());

struct ModeCase
{
    const char* name;
    int modeBefore; // -1: no file yet
    mode_t umask;
};

class IniWriteMode : public ::testing::TestWithParam<ModeCase>
{};

TEST_P(IniWriteMode, LeavesTheFileToItsOwnerAlone)
{
    const ModeCase& c = GetParam();
    WorkDir dir;
    if (c.modeBefore >= 0) {
        WorkDir::writeBytes(kPath, kOriginal);
        ASSERT_EQ(chmod(qPrintable(kPath), static_cast<mode_t>(c.modeBefore)), 0);
    }
    const mode_t previousUmask = umask(c.umask);
    IniFile file(kPath);
    file.writeString("LastPeriodDate", "Value", "2/2/2026");
    struct stat status = {};
    EXPECT_EQ(stat(qPrintable(kPath), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    // Writable still: the next refresh must not fail on a file the last one wrote.
    EXPECT_NO_THROW(file.writeString("LastPeriodDate", "Value", "3/3/2026"));
    umask(previousUmask);
    EXPECT_EQ(file.readString("LastPeriodDate", "Value", {}), "3/3/2026");
}

INSTANTIATE_TEST_SUITE_P(Modes, IniWriteMode,
                         ::testing::Values(ModeCase{"Created", -1, 022},
                                           ModeCase{"RewrittenFrom0666", 0666, 0},
                                           ModeCase{"RewrittenFrom0640", 0640, 022},
                                           ModeCase{"CreatedUnderAStrictUmask", -1, 0277}),
                         RowName());

TEST(IniFileWrite, ThroughALinkChangesTheFileItNames)
{
    WorkDir dir;
    ASSERT_TRUE(QDir().mkdir("Elsewhere"));
    WorkDir::writeBytes("Elsewhere/Data.prd", kOriginal);
    ASSERT_TRUE(QFile::link("../Elsewhere/Data.prd", kPath));

    IniFile(kPath).writeString("LastPeriodDate", "Value", "2/2/2026");

    EXPECT_TRUE(QFileInfo(kPath).isSymLink());
    EXPECT_EQ(IniFile("Elsewhere/Data.prd").readString("LastPeriodDate", "Value", {}), "2/2/2026");
    EXPECT_EQ(QDir("Data").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Data.prd"});
}

} // namespace
} // namespace orvella
