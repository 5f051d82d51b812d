#include "core/MainState.h"

#include "JpegFixtures.h"
#include "RecordingWindow.h"
#include "WorkDir.h"
#include "core/Error.h"
#include "core/ShortDate.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orvella {
namespace {

using testing::RecordingWindow;
using testing::WorkDir;

const QDate kToday(2026, 12, 12);
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QString kRefused = QStringLiteral("Last period date must be before today!");

QByteArray weekSections(int week, const QByteArray& tag)
{
    const QByteArray n = QByteArray::number(week);
    return "[WebMDWeek" + n + "]\r\nMonthData=month " + tag + "\r\nBabyData=baby " + tag +
           "\r\nMomData=mom " + tag + "\r\n[KidsHealthWeek" + n + "]\r\nBabyData=dev " + tag + "\r\n";
}

// The content a test needs: weeks 2 and 10 (without their WeekTipData and KidsHealth MomData), and a
// picture for week 10.
void writeContent(const QByteArray& savedDate = {})
{
    QByteArray file = "[LastPeriodDate]\r\nValue=" + savedDate + "\r\n";
    file += weekSections(2, "w2") + weekSections(10, "w10");
    WorkDir::writeBytes("Data/Data.prd", file);
    WorkDir::writeBytes("Data/week10.jpg", testing::makeJpeg(40, 30, testing::FixtureKind::Baseline));
}

struct Started
{
    WorkDir dir;
    RecordingWindow window;
    MainState state{kUs};

    explicit Started(const QByteArray& savedDate = {})
    {
        writeContent(savedDate);
        state.startUp(window, kToday);
    }

    void setLastPeriodDaysBefore(int days) { window.setDate(DateField::LastPeriod, kToday.addDays(-days)); }
    QString savedDate() const { return state.DataFile().readString("LastPeriodDate", "Value", "<none>"); }
};

TEST(StartUp, WithoutSavedDateBothFieldsShowToday)
{
    Started s;
    EXPECT_EQ(toDate(s.window.today), kToday);
    EXPECT_EQ(toDate(s.window.lastPeriod), kToday);
    EXPECT_NEAR(timeOfDay(s.window.lastPeriod), kLastPeriodTimeOfDay, 1e-9);
    EXPECT_NEAR(timeOfDay(s.window.today), kTodayTimeOfDay, 1e-9);
    EXPECT_EQ(s.window.page, Page::Details);
    EXPECT_TRUE(s.window.texts.empty());
    EXPECT_EQ(s.window.log.first(), "date Today 2026-12-12");
}

TEST(StartUp, RestoresTheSavedDate)
{
    Started s("10/7/2026");
    EXPECT_EQ(toDate(s.window.lastPeriod), QDate(2026, 10, 7));
    EXPECT_NEAR(timeOfDay(s.window.lastPeriod), kLastPeriodTimeOfDay, 1e-9);
    EXPECT_EQ(s.state.LastPeriodText(), "10/7/2026");
    EXPECT_TRUE(s.window.texts.empty()) << "start-up must not refresh";
}

TEST(StartUp, UnreadableSavedDateRaisesAfterTodayAndTheDataFileAreSetUp)
{
    // A text that is no date, and one that is a date the field cannot hold.
    for (const auto& [text, locale] : {std::pair{"someday", kUs}, std::pair{"1 Jan 1800", QLocale::c()}}) {
        WorkDir dir;
        writeContent(text);
        RecordingWindow window;
        MainState state(locale);
        try {
            state.startUp(window, kToday);
            ADD_FAILURE() << "no error raised for " << text;
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), QStringLiteral("'%1' is not a valid date and time").arg(text));
        }
        EXPECT_EQ(toDate(window.today), kToday);
        EXPECT_EQ(toDate(window.lastPeriod), QDate(1899, 12, 30));
        EXPECT_TRUE(state.isDataFileOpen());
        EXPECT_EQ(state.LastPeriodText(), text);
    }
}

struct LocaleChange
{
    const char* name;
    const char* writer;
    const char* reader;
};

void PrintTo(const LocaleChange& row, std::ostream* os)
{
    *os << row.name;
}

class SavedDateAcrossLocales : public ::testing::TestWithParam<LocaleChange>
{};

TEST_P(SavedDateAcrossLocales, ComesBackAsTheSameDay)
{
    const LocaleChange& c = GetParam();
    const QDate day(2026, 10, 7);
    WorkDir dir;
    writeContent();
    {
        RecordingWindow window;
        MainState writer{QLocale(QLatin1String(c.writer))};
        writer.startUp(window, kToday);
        window.setDate(DateField::LastPeriod, day);
        writer.setDatingBasis("dated by scan");
        writer.refresh(window);
    }
    const QString text = IniFile("Data/Data.prd").readString("LastPeriodDate", "Value", {});
    // The short date text alone would not bring this day back under the reader's locale.
    const QLocale readerLocale{QLatin1String(c.reader)};
    const auto plainRules = [&]() -> std::optional<QDate> {
        try {
            return toDate(parseDateTime(text, readerLocale));
        } catch (const Error&) {
            return std::nullopt;
        }
    };
    ASSERT_NE(plainRules(), day) << "the row tests nothing: '" << text.toStdString() << "' reads fine";

    RecordingWindow window;
    MainState reader(readerLocale);
    ASSERT_NO_THROW(reader.startUp(window, kToday));
    EXPECT_EQ(toDate(window.lastPeriod), day);
    EXPECT_EQ(reader.LastPeriodText(), text);
    EXPECT_EQ(reader.datingBasis(), "dated by scan");
}

INSTANTIATE_TEST_SUITE_P(Pairs, SavedDateAcrossLocales,
                         ::testing::Values(LocaleChange{"BritishToUs", "en_GB", "en_US"},
                                           LocaleChange{"UsToBritish", "en_US", "en_GB"},
                                           LocaleChange{"CToGerman", "C", "de_DE"},
                                           LocaleChange{"GermanToArabic", "de_DE", "ar_SA"},
                                           LocaleChange{"PersianToUs", "fa_IR", "en_US"},
                                           LocaleChange{"KoreanToFrench", "ko_KR", "fr_FR"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(StartUp, HandChangedValueWinsOverTheKeptCopyAndDropsTheBasis)
{
    Started s;
    s.setLastPeriodDaysBefore(66);
    s.state.setDatingBasis("dated by scan");
    s.state.refresh(s.window);
    // Another program, or an older Orvella, knows only Value.
    IniFile(s.state.DataFile().path()).writeString("LastPeriodDate", "Value", "1/2/2026");

    RecordingWindow window;
    MainState state(kUs);
    state.startUp(window, kToday);
    EXPECT_EQ(toDate(window.lastPeriod), QDate(2026, 1, 2));
    EXPECT_EQ(state.datingBasis(), "");
}

TEST(StartUp, RemovesOnlyStaleTemporaryFilesOfTheDataFile)
{
    struct Leftover
    {
        const char* name;
        enum Kind
        {
            File,
            Folder,
            Link,
            OtherUsersFile
        } kind;
        int ageSeconds;
        bool removed;
    };
    const Leftover leftovers[] = {
        {".Data.prd.orvella-tmp-a1B2c3", Leftover::File, 120, true},
        {".Data.prd.orvella-tmp-d4E5f6", Leftover::File, 5, false}, // a write may still be busy with it
        {"Data.prd.orvella-tmp-a1B2c3", Leftover::File, 120, false},
        {".Data.prd.orvella-tmp-a1B2c", Leftover::File, 120, false},
        {".Data.prd.orvella-tmp-a1B2c3d", Leftover::File, 120, false},
        {".Data.prd.orvella-tmp-a1_2c3", Leftover::File, 120, false},
        {".Notes.prd.orvella-tmp-a1B2c3", Leftover::File, 120, false},
        {".Data.prd.orvella-tmp-folder", Leftover::Folder, 120, false},
        {".Data.prd.orvella-tmp-link12", Leftover::Link, 120, false},
        {".Data.prd.orvella-tmp-other1", Leftover::OtherUsersFile, 120, false},
    };
    WorkDir dir;
    writeContent("10/7/2026");
    WorkDir::writeBytes("Data/notes.txt", "mine");
    for (const Leftover& leftover : leftovers) {
        const QString path = QStringLiteral("Data/") + QLatin1String(leftover.name);
        switch (leftover.kind) {
        case Leftover::Folder:
            ASSERT_TRUE(QDir().mkdir(path));
            break;
        case Leftover::Link:
            ASSERT_TRUE(QFile::link("notes.txt", path));
            break;
        default:
            WorkDir::writeBytes(path, "half a file");
        }
        if (leftover.kind == Leftover::OtherUsersFile && geteuid() == 0) {
            ASSERT_EQ(lchown(qPrintable(path), 65534, 65534), 0);
        }
        const timespec age{time(nullptr) - leftover.ageSeconds, 0};
        const timespec times[2] = {age, age};
        ASSERT_EQ(utimensat(AT_FDCWD, qPrintable(path), times, AT_SYMLINK_NOFOLLOW), 0);
    }

    RecordingWindow window;
    MainState state(kUs);
    state.startUp(window, kToday);

    for (const Leftover& leftover : leftovers) {
        const QFileInfo info(QStringLiteral("Data/") + QLatin1String(leftover.name));
        if (leftover.kind == Leftover::OtherUsersFile && geteuid() != 0)
            continue; // every file is this user's own without root to give one away
        EXPECT_EQ(!info.exists() && !info.isSymLink(), leftover.removed) << leftover.name;
    }
    EXPECT_EQ(WorkDir::readBytes("Data/notes.txt"), "mine");
    EXPECT_EQ(toDate(window.lastPeriod), QDate(2026, 10, 7));
}

TEST(Refresh, TypicalEventFillsTheWholeView)
{
    Started s;
    s.setLastPeriodDaysBefore(66);
    s.window.log.clear();

    s.state.refresh(s.window);

    EXPECT_EQ(s.state.DayCount(), 67);
    EXPECT_EQ(s.state.WeekNumber(), 10);
    EXPECT_EQ(s.state.MonthNumber(), 3);
    EXPECT_EQ(s.state.WeekText(), "10");
    EXPECT_EQ(s.state.PicturePath(), "Data/week10.jpg");
    EXPECT_EQ(s.window.picture, "Data/week10.jpg");
    EXPECT_EQ(s.window.texts[TextSlot::Status], " You are now in week 10 - Month 3");
    EXPECT_EQ(s.window.texts[TextSlot::MonthData], "month w10");
    EXPECT_EQ(s.window.texts[TextSlot::BabyData], "baby w10");
    EXPECT_EQ(s.window.texts[TextSlot::MomData], "mom w10");
    EXPECT_EQ(s.window.texts[TextSlot::TipData], "N/A");
    EXPECT_EQ(s.window.texts[TextSlot::BabyDev], "dev w10");
    EXPECT_EQ(s.window.texts[TextSlot::MomDev], "N/A");
    EXPECT_EQ(s.savedDate(), formatShortDate(toDateValue(kToday.addDays(-66)), kUs));
    EXPECT_EQ(s.state.LastPeriodText(), "10/7/2026");
    EXPECT_EQ(s.window.log,
              (QStringList{"button 0 on", "button 1 on", "button 2 on", "button 3 on", "load Data/week10.jpg",
                           "text 0", "facts", "text 1", "text 2", "text 3", "text 4", "text 5", "text 6"}));
    ASSERT_TRUE(s.window.facts.has_value());
    EXPECT_EQ(s.window.facts->age.totalDays(), 66);
    EXPECT_EQ(s.window.facts->dueDate, kToday.addDays(-66 + 280));
}

struct PictureCase
{
    const char* name;
    int daysBefore;
    bool loadAttempted;
    const char* status;
};

void PrintTo(const PictureCase& row, std::ostream* os)
{
    *os << row.name;
}

class RefreshPicture : public ::testing::TestWithParam<PictureCase>
{};

TEST_P(RefreshPicture, LoadsOnlyForWeeks2To40AndClearsOtherwise)
{
    const PictureCase& c = GetParam();
    Started s;
    s.window.picture = "stale";
    s.setLastPeriodDaysBefore(c.daysBefore);
    s.state.refresh(s.window);
    EXPECT_EQ(s.window.log.contains("load " + s.state.PicturePath()), c.loadAttempted);
    EXPECT_EQ(s.window.texts[TextSlot::Status], QString::fromLatin1(c.status));
    // Week 10 has a picture; week 2 points at a file that does not exist in this folder.
    EXPECT_EQ(s.window.picture.isEmpty(), s.state.WeekNumber() != 10);
}

INSTANTIATE_TEST_SUITE_P(
    Weeks, RefreshPicture,
    ::testing::Values(PictureCase{"Week1", 3, false, " You are now in week 1 - Month 1"},
                      PictureCase{"Week2", 7, true, " You are now in week 2 - Month 1"},
                      PictureCase{"Week10", 66, true, " You are now in week 10 - Month 3"},
                      PictureCase{"Week41", 280, false, " You are now in week 41 - Month 9"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Refresh, PictureThatFailsToLoadIsCleared)
{
    Started s;
    s.setLastPeriodDaysBefore(66);
    s.window.picture = "stale";
    s.window.pictureLoads = false;
    s.state.refresh(s.window);
    EXPECT_TRUE(s.window.picture.isEmpty());
    EXPECT_TRUE(s.window.errorBoxes.isEmpty());
}

TEST(Refresh, PastWeek40DisablesForwardButtonsUntilBackInRange)
{
    Started s;
    s.setLastPeriodDaysBefore(300);
    s.state.refresh(s.window);
    EXPECT_EQ(s.state.WeekNumber(), 43);
    EXPECT_EQ(s.window.texts[TextSlot::Status], " You are now in week 43 - Month 9");
    EXPECT_TRUE(s.window.enabled[NavButton::PrevM]);
    EXPECT_FALSE(s.window.enabled[NavButton::NextM]);
    EXPECT_TRUE(s.window.enabled[NavButton::PrevW]);
    EXPECT_FALSE(s.window.enabled[NavButton::NextW]);
    EXPECT_EQ(s.window.texts[TextSlot::MonthData], "N/A");

    s.state.navigate(s.window, NavigationTag::PreviousMonth); // back 30 days: week 39
    EXPECT_EQ(s.state.WeekNumber(), 39);
    EXPECT_TRUE(s.window.enabled[NavButton::NextM]);
    EXPECT_TRUE(s.window.enabled[NavButton::NextW]);
}

TEST(Refresh, RefusedPairShowsTheMessageAndChangesNothingElse)
{
    Started s;
    s.setLastPeriodDaysBefore(7);
    s.state.refresh(s.window); // week 2
    const auto texts = s.window.texts;
    const QString saved = s.savedDate();
    const QByteArray fileBefore = WorkDir::readBytes("Data/Data.prd");

    s.state.navigate(
        s.window, NavigationTag::PreviousMonth); // previous month from week 2: today before the last period

    EXPECT_EQ(toDate(s.window.today), kToday.addDays(-30)) << "the move stays";
    EXPECT_EQ(s.window.errorBoxes, QStringList{kRefused});
    EXPECT_EQ(s.window.texts, texts);
    EXPECT_EQ(s.state.WeekNumber(), 2);
    EXPECT_EQ(WorkDir::readBytes("Data/Data.prd"), fileBefore);
    for (const auto& [button, on] : s.window.enabled)
        EXPECT_TRUE(on);
}

TEST(Refresh, EqualDatesAreRefused)
{
    Started s;
    s.state.refresh(s.window);
    EXPECT_EQ(s.window.errorBoxes, QStringList{kRefused});
    EXPECT_EQ(s.savedDate(), "");
}

TEST(Refresh, EverySuccessfulRefreshRewritesTheSavedDate)
{
    Started s;
    s.setLastPeriodDaysBefore(66);
    s.state.refresh(s.window);
    // Someone else changes the file between refreshes; the next refresh writes the date again.
    IniFile(s.state.DataFile().path()).writeString("LastPeriodDate", "Value", "tampered");
    s.state.refresh(s.window);
    EXPECT_EQ(s.savedDate(), "10/7/2026");
}

TEST(Refresh, NoDataFileShowsNaAndCreatesTheFile)
{
    WorkDir dir;
    RecordingWindow window;
    MainState state(kUs);
    state.startUp(window, kToday);
    window.setDate(DateField::LastPeriod, kToday.addDays(-66));
    state.refresh(window);
    EXPECT_EQ(window.texts[TextSlot::MonthData], "N/A");
    EXPECT_EQ(window.texts[TextSlot::MomDev], "N/A");
    EXPECT_EQ(
        WorkDir::readBytes("Data/Data.prd").toStdString(),
        "[LastPeriodDate]\r\nValue=10/7/2026\r\nValueAsWritten=10/7/2026\r\nValueIsoDate=2026-10-07\r\n");
}

TEST(Refresh, FailedWriteRaisesAndLeavesTheViewAsItWas)
{
    Started s;
    s.setLastPeriodDaysBefore(7);
    s.state.refresh(s.window);
    s.window.setButtonEnabled(NavButton::NextM, false); // as if it had been off
    const auto texts = s.window.texts;
    const QString picture = s.window.picture;
    ASSERT_TRUE(QDir(QStringLiteral("Data")).removeRecursively());
    s.setLastPeriodDaysBefore(66);

    try {
        s.state.refresh(s.window);
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Unable to write to Data/Data.prd");
    }
    EXPECT_EQ(s.state.LastPeriodText(), "10/7/2026");
    EXPECT_EQ(s.state.WeekNumber(), 2);
    EXPECT_EQ(s.window.texts, texts);
    EXPECT_EQ(s.window.picture, picture);
    EXPECT_TRUE(s.window.enabled[NavButton::NextM]);
}

TEST(Navigate, StepsMoveTodayOnlyAndKeepItsTime)
{
    struct Step
    {
        NavigationTag tag;
        QDate from, to;
    };
    using enum NavigationTag;
    for (const Step step :
         {Step{NextMonth, {2026, 1, 10}, {2026, 2, 9}}, Step{NextMonth, {2025, 3, 31}, {2025, 4, 30}},
          Step{PreviousMonth, {2025, 3, 31}, {2025, 3, 1}}, Step{PreviousWeek, {2026, 3, 1}, {2026, 2, 22}},
          Step{NextWeek, {2026, 2, 22}, {2026, 3, 1}}}) {
        Started s;
        s.window.setDate(DateField::Today, step.from);
        s.setLastPeriodDaysBefore(400);
        const DateValue lastPeriod = s.window.lastPeriod;
        s.state.navigate(s.window, step.tag);
        EXPECT_EQ(toDate(s.window.today), step.to) << "tag " << static_cast<int>(step.tag);
        EXPECT_NEAR(timeOfDay(s.window.today), kTodayTimeOfDay, 1e-9);
        EXPECT_DOUBLE_EQ(s.window.lastPeriod, lastPeriod);
    }
}

TEST(Forget, EmptiesHerEntriesAndTheViewAsOnAFirstRun)
{
    Started s;
    const QByteArray content = WorkDir::readBytes("Data/Data.prd");
    s.setLastPeriodDaysBefore(300); // week 43: the forward buttons go off
    s.state.setDatingBasis("dated by scan");
    s.state.refresh(s.window);
    s.state.navigate(s.window, NavigationTag::PreviousWeek);
    ASSERT_NE(WorkDir::readBytes("Data/Data.prd"), content);
    ASSERT_EQ(chmod("Data/Data.prd", 0644), 0);

    s.state.forgetSavedDate(s.window, kToday);

    EXPECT_EQ(WorkDir::readBytes("Data/Data.prd"), content);
    struct stat status = {};
    EXPECT_EQ(stat("Data/Data.prd", &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(toDate(s.window.lastPeriod), kToday);
    EXPECT_EQ(toDate(s.window.today), kToday);
    for (const auto& [slot, text] : s.window.texts)
        EXPECT_EQ(text, "") << static_cast<int>(slot);
    EXPECT_EQ(s.window.texts.size(), 7u);
    EXPECT_TRUE(s.window.picture.isEmpty());
    EXPECT_FALSE(s.window.facts.has_value());
    for (const auto& [button, on] : s.window.enabled)
        EXPECT_TRUE(on) << static_cast<int>(button);
    EXPECT_EQ(s.state.LastPeriodText(), "");
    EXPECT_EQ(s.state.datingBasis(), "");
    EXPECT_EQ(s.state.DayCount(), 0);
    EXPECT_EQ(s.state.WeekNumber(), 0);
    EXPECT_EQ(s.state.MonthNumber(), 0);
    EXPECT_EQ(s.state.WeekText(), "");
    EXPECT_EQ(s.state.PicturePath(), "");

    RecordingWindow window;
    MainState next(kUs);
    next.startUp(window, kToday.addDays(3));
    EXPECT_EQ(toDate(window.lastPeriod), kToday.addDays(3));
}

TEST(Forget, FailedWriteRaisesAndChangesNothing)
{
    Started s;
    s.setLastPeriodDaysBefore(66);
    s.state.setDatingBasis("dated by scan");
    s.state.refresh(s.window);
    ASSERT_TRUE(QDir(QStringLiteral("Data")).removeRecursively());
    s.window.log.clear();

    try {
        s.state.forgetSavedDate(s.window, kToday);
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Unable to write to Data/Data.prd");
    }
    EXPECT_TRUE(s.window.log.isEmpty()) << s.window.log.join(", ").toStdString();
    EXPECT_EQ(s.state.LastPeriodText(), "10/7/2026");
    EXPECT_EQ(s.state.datingBasis(), "dated by scan");
    EXPECT_EQ(s.state.WeekNumber(), 10);
}

TEST(Close, ReleasesTheDataFile)
{
    Started s;
    s.state.close();
    EXPECT_FALSE(s.state.isDataFileOpen());
}

} // namespace
} // namespace orvella
