// Files a user, a broken disk or another program may leave in Data/: the week view must still come up,
// with "N/A" wherever nothing matches, and never crash or hang on them.

#include "JpegFixtures.h"
#include "RowName.h"
#include "WorkDir.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "core/JpegPicture.h"
#include "core/MainState.h"
#include "core/SavedDate.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <random>
#include <sys/stat.h>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

using testing::WorkDir;

const QDate kToday(2026, 12, 12);
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
constexpr int kDaysIntoWeek10 = 66;
const QString kNa = QStringLiteral("N/A");

// Runs start-up and a refresh for week 10 on whatever Data/ holds.
WeekView refreshWeek10()
{
    MainState state(kUs);
    state.startUp();
    const Refresh refresh = state.refresh(toDateValue(kToday.addDays(-kDaysIntoWeek10), kLastPeriodTimeOfDay),
                                          toDateValue(kToday, kTodayTimeOfDay));
    EXPECT_FALSE(refresh.refused());
    EXPECT_EQ(refresh.view.weekNumber, 10);
    return refresh.view;
}

// Just below the size limit, with room for the saved date: read whole, and written.
QByteArray nearTheSizeLimit()
{
    const qsizetype size = IniFile::kMaxFileSize - 1024;
    const QByteArray tail = "[WebMDWeek10]\r\nMonthData=found after 16 MB\r\n";
    QByteArray file;
    file.reserve(size);
    const QByteArray text(1000, 'x');
    for (int i = 0; file.size() + 2 * text.size() + 100 < size - tail.size(); ++i)
        file += "[Filler" + QByteArray::number(i) + "]\r\nText=" + text + "\r\nMonthData=" + text + "\r\n";
    file += "; " + QByteArray(size - tail.size() - file.size() - 4, '-') + "\r\n";
    return file + tail;
}

QByteArray nulBytes()
{
    const char nul = '\0';
    return QByteArray(1000, nul) + "\r\n[WebMDWeek10]\r\nMonthData=a" + nul + "b\r\n" +
           QByteArray(100'000, nul) + "\r\n[KidsHealthWeek10]" + nul + "\r\nBabyData=" + nul + "\r\n";
}

QByteArray veryLongLines()
{
    const qsizetype five = qsizetype{3} * 1024 * 1024;
    // A section line without its ']', a line without '=', a value far past the limit, an entry without a
    // key, and a value of blanks only.
    return QByteArray(five, '[') + "\r\n[WebMDWeek10]\r\n" + QByteArray(five, 'a') +
           "\r\nMonthData=" + QByteArray(five, 'v') + "\r\n" + QByteArray(five, '=') +
           "\r\nWeekTipData=" + QByteArray(five, ' ') + "\r\n";
}

QByteArray binary()
{
    std::mt19937 random(20261212);
    QByteArray file(qsizetype{1024} * 1024, Qt::Uninitialized);
    for (char& byte : file)
        byte = static_cast<char>(random() & 0xFF);
    return file;
}

struct HostileData
{
    const char* name;
    QByteArray (*make)();
    std::map<WeekPane, QString> found; // the week 10 panes that find a text; every other one shows "N/A"
};

class HostileDataFile : public ::testing::TestWithParam<HostileData>
{};

TEST_P(HostileDataFile, ReadsWithNaWhereNothingMatchesAndKeepsItsBytes)
{
    const HostileData& c = GetParam();
    WorkDir dir;
    const QByteArray original = c.make();
    WorkDir::writeBytes("Data/Data.prd", original);

    const WeekView view = refreshWeek10();

    for (const WeekPane pane : {WeekPane::MonthData, WeekPane::BabyData, WeekPane::MomData, WeekPane::TipData,
                                WeekPane::BabyDev, WeekPane::MomDev}) {
        const auto found = c.found.find(pane);
        EXPECT_EQ(view.text(pane), found == c.found.end() ? kNa : found->second) << static_cast<int>(pane);
    }

    // The saved date went in as a new section after the file's own bytes.
    const QByteArray now = WorkDir::readBytes("Data/Data.prd");
    EXPECT_TRUE(now.startsWith(original));
    EXPECT_EQ(IniFile("Data/Data.prd").readString("LastPeriodDate", "Value", {}), "10/7/2026");
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileDataFile,
    ::testing::Values(
        HostileData{"NearTheSizeLimit", nearTheSizeLimit, {{WeekPane::MonthData, "found after 16 MB"}}},
        HostileData{"NulBytes",
                    nulBytes,
                    {{WeekPane::MonthData, QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
                     {WeekPane::BabyDev, QString(QChar(0))}}},
        HostileData{"VeryLongLines",
                    veryLongLines,
                    {{WeekPane::MonthData, QString(2047, u'v')}, {WeekPane::TipData, QString()}}},
        HostileData{"NoFinalLineBreak",
                    [] { return QByteArray("[KidsHealthWeek10]\r\nBabyData=last"); },
                    {{WeekPane::BabyDev, "last"}}},
        HostileData{
            "CrOnlyLineEndings",
            [] { return QByteArray("[WebMDWeek10]\rMonthData=cr\r[KidsHealthWeek10]\rBabyData=dev\r"); },
            {{WeekPane::MonthData, "cr"}, {WeekPane::BabyDev, "dev"}}},
        HostileData{"Binary", binary, {}}),
    RowName());

TEST(HostileDataFile, NamesAndValuesKeepALeadingZeroWidthNoBreakSpace)
{
    // U+FEFF is the byte-order mark only at the very start of the file; elsewhere it is a character.
    WorkDir dir;
    WorkDir::writeBytes(
        "Data/Data.prd",
        "\xEF\xBB\xBF[S]\r\nk=\xEF\xBB\xBFv\r\n[\xEF\xBB\xBFT]\r\nk=t\r\n\xEF\xBB\xBFj=x\r\n");
    const IniFile file("Data/Data.prd");
    EXPECT_EQ(file.readString("S", "k", kNa), QStringLiteral("\uFEFFv"));
    EXPECT_EQ(file.readString("T", "k", kNa), kNa);
    EXPECT_EQ(file.readString(QStringLiteral("\uFEFFT"), "k", kNa), "t");
    EXPECT_EQ(file.readString(QStringLiteral("\uFEFFT"), "j", kNa), kNa);
    EXPECT_EQ(file.readString(QStringLiteral("\uFEFFT"), QStringLiteral("\uFEFFj"), kNa), "x");
}

// What must not be read as a data file at all: waiting on a FIFO or reading a device forever would freeze
// start-up, and a huge file would cost every refresh seconds and gigabytes.
struct UnreadableData
{
    const char* name;
    void (*place)(const QString& path);
};

class UnreadableDataFile : public ::testing::TestWithParam<UnreadableData>
{};

// Type, size, time and link target: what a write that left it alone keeps.
QString describe(const QString& path)
{
    struct stat status = {};
    if (lstat(qPrintable(path), &status) != 0)
        return QStringLiteral("nothing");
    return QStringLiteral("mode %1 size %2 changed %3.%4 link '%5'")
        .arg(status.st_mode, 0, 8)
        .arg(status.st_size)
        .arg(status.st_mtim.tv_sec)
        .arg(status.st_mtim.tv_nsec)
        .arg(QFileInfo(path).symLinkTarget());
}

// A saved date and a week text at the start, then `size` bytes in all.
void writeLargeFile(const QString& path, qint64 size)
{
    WorkDir::writeBytes(path, "[LastPeriodDate]\r\nValue=10/7/2026\r\n[WebMDWeek10]\r\nMonthData=found\r\n"
                              "[KidsHealthWeek10]\r\nBabyData=");
    QFile file(path);
    ASSERT_TRUE(file.resize(size)); // the rest is NUL bytes, on one line
}

TEST_P(UnreadableDataFile, HoldsNoSavedDateAndRefusesTheWrite)
{
    WorkDir dir;
    const QString path = QStringLiteral("Data/Data.prd");
    GetParam().place(path);
    const QString before = describe(path);

    MainState state(kUs);
    RestoredDate restored;
    ASSERT_NO_THROW(restored = state.startUp());
    EXPECT_FALSE(restored.day.has_value());
    EXPECT_EQ(state.LastPeriodText(), "");

    const IniFile file(path);
    EXPECT_EQ(file.lookup("WebMDWeek10", "MonthData").status, IniFile::Status::Unreadable);
    EXPECT_EQ(file.readString("WebMDWeek10", "MonthData", kNa), kNa);

    try {
        state.refresh(toDateValue(kToday.addDays(-kDaysIntoWeek10), kLastPeriodTimeOfDay),
                      toDateValue(kToday, kTodayTimeOfDay));
        ADD_FAILURE() << "no error raised";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Unable to write to Data/Data.prd");
    }
    EXPECT_THROW(state.forgetSavedDate(), Error);

    IniFile target(QStringLiteral("Data/New.prd"));
    EXPECT_EQ(carrySavedDate(file, target), CarryResult::Unreadable);
    EXPECT_FALSE(QFile::exists(QStringLiteral("Data/New.prd")));

    EXPECT_EQ(describe(path), before);
    EXPECT_EQ(QDir(QStringLiteral("Data"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"Data.prd"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableDataFile,
    ::testing::Values(
        UnreadableData{"Fifo", [](const QString& path) { ASSERT_EQ(mkfifo(qPrintable(path), 0600), 0); }},
        UnreadableData{"DevZeroThroughALink",
                       [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); }},
        UnreadableData{"Folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }},
        UnreadableData{"OneByteOverTheSizeLimit",
                       [](const QString& path) { writeLargeFile(path, IniFile::kMaxFileSize + 1); }},
        UnreadableData{"OneLineOf100Megabytes",
                       [](const QString& path) { writeLargeFile(path, qint64{100} * 1024 * 1024); }}),
    RowName());

enum class Outcome
{
    Refused,          // the load fails and the refresh clears the picture
    ClearedWhenDrawn, // the header loads, the image data do not decode: the area stays empty
    Shown,            // decoded at a scale that covers the box
};

struct HostilePicture
{
    const char* name;
    void (*place)(); // puts the hostile Data/week10.jpg in place
    Outcome outcome;
    QSize decodedAs; // when shown
};

class HostileWeekPicture : public ::testing::TestWithParam<HostilePicture>
{};

const QSize kPictureBox(374, 348);

// Every one silently: the refresh goes on with the texts whatever the picture does.
TEST_P(HostileWeekPicture, GivesItsOutcomeWithoutAWord)
{
    const HostilePicture& c = GetParam();
    WorkDir dir;
    WorkDir::writeBytes("Data/Data.prd", "[WebMDWeek10]\r\nMonthData=text\r\n");
    c.place();

    const WeekView view = refreshWeek10();
    EXPECT_EQ(view.text(WeekPane::MonthData), "text");
    EXPECT_TRUE(view.showsPicture);
    EXPECT_EQ(view.picturePath, "Data/week10.jpg");

    QString why;
    const auto picture = JpegPicture::load("Data/week10.jpg", &why);
    if (c.outcome == Outcome::Refused) {
        EXPECT_FALSE(picture.has_value());
        EXPECT_FALSE(why.isEmpty());
        return;
    }
    ASSERT_TRUE(picture.has_value()) << why.toStdString();
    testing::PixelBuffer pixels;
    const bool decoded = picture->decode(pixels, picture->scaleToCover(kPictureBox), &why);
    EXPECT_EQ(decoded, c.outcome == Outcome::Shown) << why.toStdString();
    if (c.outcome == Outcome::Shown) {
        EXPECT_EQ(pixels.size, c.decodedAs);
    } else {
        EXPECT_FALSE(why.isEmpty());
    }
}

void place(const QByteArray& bytes)
{
    WorkDir::writeBytes("Data/week10.jpg", bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, HostileWeekPicture,
    ::testing::Values(
        HostilePicture{"Claims65535By65535",
                       [] {
                           place(testing::withClaimedSize(
                               testing::makeJpeg(16, 16, testing::FixtureKind::Baseline), 65535, 65535));
                       },
                       Outcome::Refused,
                       {}},
        // The shapes found by the security review, at the size they came in.
        HostilePicture{"ArithmeticUniform16384x4096",
                       [] { place(testing::arithmeticUniform(16384, 4096)); },
                       Outcome::Refused,
                       {}},
        HostilePicture{
            "ArithmeticProgressive100Scans16384x4096",
            [] { place(testing::withClaimedSize(testing::uniformProgressive(16, 16, 100), 16384, 4096)); },
            Outcome::Refused,
            {}},
        HostilePicture{"CoefficientWalk16384x4096",
                       [] { place(testing::withClaimedSize(testing::coefficientWalk(16, 16), 16384, 4096)); },
                       Outcome::Refused,
                       {}},
        HostilePicture{"TruncatedProgressive16384x4096",
                       [] { place(testing::truncatedProgressive(16384, 4096)); },
                       Outcome::Refused,
                       {}},
        HostilePicture{"ArithmeticCmyk16384x4096",
                       [] { place(testing::arithmeticCmyk(16384, 4096)); },
                       Outcome::Refused,
                       {}},
        HostilePicture{"ProgressiveWith631Scans",
                       [] { place(testing::progressiveWithManyScans(512, 512)); },
                       Outcome::ClearedWhenDrawn,
                       {}},
        // The costliest pictures of the size once accepted: every sample noise (12.8 MB), and five passes
        // over every coefficient of four components, both arithmetic-coded.
        HostilePicture{"ArithmeticYcckNoise2048x2048",
                       [] { place(testing::noise(2048, 2048, testing::Coding::Arithmetic)); },
                       Outcome::Refused,
                       {}},
        HostilePicture{"ArithmeticCmykFivePasses2048x2048",
                       [] { place(testing::coefficientWalk(2048, 2048, 4, testing::Coding::Arithmetic, 4)); },
                       Outcome::Refused,
                       {}},
        HostilePicture{"ArithmeticUniform2048x2048",
                       [] { place(testing::arithmeticUniform(2048, 2048)); },
                       Outcome::Refused,
                       {}},
        // Arithmetic coding at any size.
        HostilePicture{"ArithmeticCmykFivePasses256x256",
                       [] { place(testing::coefficientWalk(256, 256, 4, testing::Coding::Arithmetic, 4)); },
                       Outcome::Refused,
                       {}},
        HostilePicture{"ArithmeticProgressive100Scans",
                       [] { place(testing::uniformProgressive(512, 512, 100)); },
                       Outcome::Refused,
                       {}},
        // The same shapes with Huffman codes within the size limit: shown at the scale the box needs, or
        // cleared once they would cost more than any real picture.
        HostilePicture{"HuffmanCmykNoiseAtTheLimit",
                       [] { place(testing::noise(1024, 1024, testing::Coding::Huffman)); },
                       Outcome::Shown,
                       {384, 384}},
        HostilePicture{"HuffmanCmykFivePassesAtTheLimit",
                       [] { place(testing::coefficientWalk(1024, 1024, 4, testing::Coding::Huffman, 4)); },
                       Outcome::Shown,
                       {384, 384}},
        HostilePicture{"TruncatedProgressiveAtTheLimit",
                       [] { place(testing::truncatedProgressive(1024, 1024)); },
                       Outcome::ClearedWhenDrawn,
                       {}},
        HostilePicture{"HuffmanProgressive100Scans",
                       [] { place(testing::uniformProgressive(512, 512, 100, testing::Coding::Huffman)); },
                       Outcome::Shown,
                       {384, 384}},
        HostilePicture{"HuffmanProgressive101Scans",
                       [] { place(testing::uniformProgressive(512, 512, 101, testing::Coding::Huffman)); },
                       Outcome::ClearedWhenDrawn,
                       {}},
        HostilePicture{"CoefficientWalk",
                       [] { place(testing::coefficientWalk(256, 256, 10, testing::Coding::Huffman)); },
                       Outcome::ClearedWhenDrawn,
                       {}},
        HostilePicture{"EveryCoefficientRefinedFiveTimes",
                       [] { place(testing::coefficientWalk(256, 256, 5, testing::Coding::Huffman, 4)); },
                       Outcome::ClearedWhenDrawn,
                       {}},
        HostilePicture{"EveryCoefficientRefinedFourTimes",
                       [] { place(testing::coefficientWalk(256, 256, 4, testing::Coding::Huffman, 4)); },
                       Outcome::Shown,
                       {256, 256}},
        HostilePicture{"ZeroBytes", [] { place({}); }, Outcome::Refused, {}},
        HostilePicture{"DirectoryNamedWeek10",
                       [] { ASSERT_TRUE(QDir().mkdir("Data/week10.jpg")); },
                       Outcome::Refused,
                       {}}),
    RowName());

} // namespace
} // namespace orvella
