#include "core/MainState.h"

#include "RowName.h"
#include "WorkDir.h"
#include "core/Error.h"
#include "core/Refresh.h"
#include "core/ShortDate.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

using testing::WorkDir;

const QDate kToday(2026, 12, 12);
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
PregnancyRecord withBasis(const QString& basis)
{
    PregnancyRecord record;
    record.datingBasis = basis;
    return record;
}

const QString kRefused = QStringLiteral("Last period date must be before today!");

// The two date fields' values: each carries its own time of day.
DateValue lastPeriodValue(QDate day)
{
    return toDateValue(day, kLastPeriodTimeOfDay);
}
DateValue todayValue(QDate day = kToday)
{
    return toDateValue(day, kTodayTimeOfDay);
}
DateValue daysBefore(int days)
{
    return lastPeriodValue(kToday.addDays(-days));
}

QByteArray weekSections(int week, const QByteArray& tag)
{
    const QByteArray n = QByteArray::number(week);
    return "[WebMDWeek" + n + "]\r\nMonthData=month " + tag + "\r\nBabyData=baby " + tag +
           "\r\nMomData=mom " + tag + "\r\n[KidsHealthWeek" + n + "]\r\nBabyData=dev " + tag + "\r\n";
}

// The content a test needs: weeks 2 and 10 (without their WeekTipData and KidsHealth MomData).
QByteArray content(const QByteArray& savedDate = {})
{
    return "[LastPeriodDate]\r\nValue=" + savedDate + "\r\n" + weekSections(2, "w2") +
           weekSections(10, "w10");
}

void writeContent(const QByteArray& savedDate = {})
{
    WorkDir::writeBytes("Data/Data.prd", content(savedDate));
}

QString savedDate()
{
    return IniFile("Data/Data.prd").readString("LastPeriodDate", "Value", "<none>");
}

// ---- The refresh as a value ----

Refresh refreshOf(int days, const IniDocument& file = IniDocument(content()), PregnancyRecord record = {})
{
    return computeRefresh({daysBefore(days), todayValue(), std::move(record)}, file, kUs);
}

TEST(ComputeRefresh, TypicalEventGivesTheWholeView)
{
    const Refresh refresh = refreshOf(66);

    ASSERT_FALSE(refresh.refused());
    const WeekView& view = refresh.view;
    EXPECT_EQ(view.dayCount, 67);
    EXPECT_EQ(view.weekNumber, 10);
    EXPECT_EQ(view.monthNumber, 3);
    EXPECT_EQ(view.weekText, "10");
    EXPECT_EQ(view.picturePath, "Data/week10.jpg");
    EXPECT_TRUE(view.showsPicture);
    EXPECT_TRUE(view.forwardEnabled);
    EXPECT_EQ(view.status, " You are now in week 10 - Month 3");
    const std::array<QString, kWeekPaneCount> texts{"month w10", "baby w10", "mom w10",
                                                    "N/A",       "dev w10",  "N/A"};
    EXPECT_EQ(view.texts, texts);
    EXPECT_EQ(view.facts.age.totalDays(), 66);
    EXPECT_EQ(view.facts.dueDate, kToday.addDays(-66 + 280));
    EXPECT_EQ(view.factLines.age, "9 weeks 3 days");

    EXPECT_EQ(refresh.lastPeriodText, "10/7/2026");
    const QByteArray saved = IniDocument(content()).withChanges("LastPeriodDate", refresh.savedEntries);
    EXPECT_EQ(IniDocument(saved).readString("LastPeriodDate", "Value", {}), "10/7/2026");
    EXPECT_EQ(IniDocument(saved).readString("LastPeriodDate", "ValueIsoDate", {}), "2026-10-07");
}

struct WeekCase
{
    const char* name;
    int daysBefore;
    bool showsPicture;
    bool forwardEnabled;
    const char* status;
    const char* noPicture;
};

class ComputeRefreshWeeks : public ::testing::TestWithParam<WeekCase>
{};

TEST_P(ComputeRefreshWeeks, PictureButtonsAndStatusFollowTheWeek)
{
    const WeekCase& c = GetParam();
    const WeekView view = refreshOf(c.daysBefore).view;
    EXPECT_EQ(view.showsPicture, c.showsPicture);
    EXPECT_EQ(view.forwardEnabled, c.forwardEnabled);
    EXPECT_EQ(view.status, QString::fromLatin1(c.status));
    EXPECT_EQ(view.noPictureText, QString::fromLatin1(c.noPicture));
    EXPECT_EQ(view.picturePath, QStringLiteral("Data/week%1.jpg").arg(view.weekNumber));
}

INSTANTIATE_TEST_SUITE_P(
    Weeks, ComputeRefreshWeeks,
    ::testing::Values(WeekCase{"Week1", 3, false, true, " You are now in week 1 - Month 1",
                               "No picture before week 2"},
                      WeekCase{"Week2", 7, true, true, " You are now in week 2 - Month 1", ""},
                      WeekCase{"Week10", 66, true, true, " You are now in week 10 - Month 3", ""},
                      WeekCase{"Week40", 279, true, true, " You are now in week 40 - Month 9", ""},
                      WeekCase{"Week41", 280, false, false, " You are now in week 41 - Month 9",
                               "No picture after week 40"},
                      WeekCase{"Week43", 300, false, false, " You are now in week 43 - Month 9",
                               "No picture after week 40"}),
    RowName());

struct DescriptionCase
{
    const char* name;
    int daysBefore;
    const char* notes; // the picture notes file; none when null
    const char* description;
};

class ComputeRefreshPictureDescription : public ::testing::TestWithParam<DescriptionCase>
{};

TEST_P(ComputeRefreshPictureDescription, ComesFromTheNotesOrSaysWhyThereIsNoPicture)
{
    const DescriptionCase& c = GetParam();
    const IniDocument notes =
        c.notes ? IniDocument(QByteArray(c.notes)) : IniDocument::absent(IniDocument::Status::NoFile);
    const WeekView view =
        computeRefresh({daysBefore(c.daysBefore), todayValue(), {}}, IniDocument(content()), kUs, notes).view;
    EXPECT_EQ(view.pictureDescription, QString::fromUtf8(c.description));
    EXPECT_EQ(view.missingPictureText,
              QStringLiteral("The picture of week %1 could not be shown").arg(view.weekNumber));
}

const char* const kNotes =
    "; notes\n[Week10]\nDescription=Week 10, 1st trimester. Length 3.1 centimeters.\n"
    "[week40]\ndescription = \"  As written, quotes and all  \"\n[Week2]\nDescription=\n";

INSTANTIATE_TEST_SUITE_P(
    Weeks, ComputeRefreshPictureDescription,
    ::testing::Values(DescriptionCase{"Week1", 3, kNotes, "No picture before week 2"},
                      DescriptionCase{"Week10", 66, kNotes,
                                      "Week 10, 1st trimester. Length 3.1 centimeters."},
                      DescriptionCase{"Week40AnyCaseQuoted", 279, kNotes, "  As written, quotes and all  "},
                      DescriptionCase{"Week41", 280, kNotes, "No picture after week 40"},
                      DescriptionCase{"Week2EmptyNote", 7, kNotes, "Week 2, 1st trimester"},
                      DescriptionCase{"Week20NotInTheNotes", 136, kNotes, "Week 20, 2nd trimester"},
                      DescriptionCase{"Week10WithoutNotes", 66, nullptr, "Week 10, 1st trimester"}),
    RowName());

// The notes are read from the disk at each refresh that shows a week, and a change to them is seen.
TEST(MainStateRefresh, DescribesThePictureFromTheNotesBesideIt)
{
    WorkDir dir;
    writeContent();
    MainState state(kUs);
    state.startUp();
    EXPECT_EQ(state.refresh(daysBefore(66), todayValue()).view.pictureDescription, "Week 10, 1st trimester");

    WorkDir::writeBytes("Data/pictures.ini", "[Week10]\r\nDescription=a strawberry\r\n");
    EXPECT_EQ(state.refresh(daysBefore(66), todayValue()).view.pictureDescription, "a strawberry");
    WorkDir::writeBytes("Data/pictures.ini", "[Week10]\r\nDescription=a fig, longer now\r\n");
    EXPECT_EQ(state.refresh(daysBefore(66), todayValue()).view.pictureDescription, "a fig, longer now");
}

TEST(ComputeRefresh, TheAnnouncementSaysTheWeekTheMonthAndTheFacts)
{
    const WeekView view = refreshOf(66).view;
    EXPECT_EQ(view.announcement, QStringLiteral("Week 10, month 3: 9 weeks 3 days, 1st trimester. %1. %2.")
                                     .arg(view.factLines.dueDate, view.factLines.count));
    EXPECT_TRUE(view.factLines.count.endsWith(QStringLiteral("days to go")));
    // Past 42 weeks the call to the maternity unit is said too.
    EXPECT_TRUE(refreshOf(300).view.announcement.endsWith(QStringLiteral("Call your maternity unit today.")));
}

TEST(ComputeRefresh, RefusesTodayOnOrBeforeTheLastPeriodAndGivesNothingElse)
{
    for (const int days : {0, -1, -30}) {
        const Refresh refresh = refreshOf(days);
        EXPECT_EQ(refresh.refusal, kRefused) << days;
        EXPECT_TRUE(refresh.savedEntries.isEmpty());
        EXPECT_EQ(refresh.view.weekNumber, 0);
    }
}

TEST(ComputeRefresh, NoDataFileShowsNaEverywhere)
{
    const WeekView view = refreshOf(66, IniDocument::absent(IniDocument::Status::NoFile)).view;
    for (const QString& text : view.texts)
        EXPECT_EQ(text, "N/A");
}

TEST(ComputeRefresh, SavesTheRecordBesideTheDate)
{
    const Refresh refresh = refreshOf(66, IniDocument(content()), withBasis(QStringLiteral("dated by scan")));
    const IniDocument saved(IniDocument(content()).withChanges("LastPeriodDate", refresh.savedEntries));
    EXPECT_EQ(saved.readString("LastPeriodDate", "DatingBasis", {}), "dated by scan");
}

// Once she has said the pregnancy is over the view says so, with the data file's texts behind it, and
// the status line's tooltip counts nothing; the week itself is shown as before.
TEST(ComputeRefresh, AfterTheEndShowsHowItEndedInsteadOfTheFacts)
{
    const IniDocument file(content() + "[PregnancyEnded]\r\nSupport=support\r\nOrganisations=groups\r\n");
    PregnancyRecord record;
    record.end = {PregnancyOutcome::Ended, kToday.addDays(-3)};
    const Refresh refresh = refreshOf(66, file, record);

    ASSERT_TRUE(refresh.view.ended.has_value());
    EXPECT_EQ(refresh.view.ended->headline, "Your pregnancy has ended");
    EXPECT_EQ(refresh.view.ended->texts, (QStringList{"support", "groups"}));
    EXPECT_EQ(refresh.view.statusTipLines(), QStringList{"Your pregnancy has ended"});
    EXPECT_EQ(refresh.view.weekNumber, 10);
    EXPECT_EQ(refresh.view.texts, refreshOf(66, file).view.texts);
    const IniDocument saved(file.withChanges("LastPeriodDate", refresh.savedEntries));
    EXPECT_EQ(saved.readString("LastPeriodDate", "Outcome", {}), "Ended");
    EXPECT_EQ(saved.readString("LastPeriodDate", "OutcomeDate", {}),
              kToday.addDays(-3).toString(Qt::ISODate));

    const WeekView ongoing = refreshOf(66, file).view;
    EXPECT_FALSE(ongoing.ended.has_value());
    EXPECT_EQ(ongoing.statusTipLines(), ongoing.factLines.lines());
}

// ---- Start-up ----

TEST(StartUp, WithoutSavedDateRestoresNothing)
{
    WorkDir dir;
    writeContent();
    MainState state(kUs);
    EXPECT_FALSE(state.startUp().day.has_value());
    EXPECT_TRUE(state.isDataFileOpen());
    EXPECT_EQ(state.LastPeriodText(), "");
}

TEST(StartUp, RestoresTheSavedDate)
{
    WorkDir dir;
    writeContent("10/7/2026");
    MainState state(kUs);
    EXPECT_EQ(state.startUp().day, QDate(2026, 10, 7));
    EXPECT_EQ(state.LastPeriodText(), "10/7/2026");
    EXPECT_EQ(state.shown().weekNumber, 0) << "start-up must not refresh";
}

TEST(StartUp, UnreadableSavedDateRaisesOnceTheDataFileIsOpen)
{
    // A text that is no date, and one that is a date the field cannot hold.
    for (const auto& [text, locale] : {std::pair{"someday", kUs}, std::pair{"1 Jan 1800", QLocale::c()}}) {
        WorkDir dir;
        writeContent(text);
        MainState state(locale);
        try {
            state.startUp();
            ADD_FAILURE() << "no error raised for " << text;
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), QStringLiteral("'%1' is not a valid date and time").arg(text));
        }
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

class SavedDateAcrossLocales : public ::testing::TestWithParam<LocaleChange>
{};

TEST_P(SavedDateAcrossLocales, ComesBackAsTheSameDay)
{
    const LocaleChange& c = GetParam();
    const QDate day(2026, 10, 7);
    WorkDir dir;
    writeContent();
    {
        MainState writer{QLocale(QLatin1String(c.writer))};
        writer.startUp();
        writer.setDatingBasis("dated by scan");
        ASSERT_FALSE(writer.refresh(lastPeriodValue(day), todayValue()).refused());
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

    MainState reader(readerLocale);
    RestoredDate restored;
    ASSERT_NO_THROW(restored = reader.startUp());
    EXPECT_EQ(restored.day, day);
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
                         RowName());

TEST(StartUp, HandChangedValueWinsOverTheKeptCopyAndDropsTheBasis)
{
    WorkDir dir;
    writeContent();
    {
        MainState writer(kUs);
        writer.startUp();
        writer.setDatingBasis("dated by scan");
        writer.refresh(daysBefore(66), todayValue());
    }
    // Another program, or an older Orvella, knows only Value.
    IniFile("Data/Data.prd").writeString("LastPeriodDate", "Value", "1/2/2026");

    MainState state(kUs);
    EXPECT_EQ(state.startUp().day, QDate(2026, 1, 2));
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
            Link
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
        const timespec age{time(nullptr) - leftover.ageSeconds, 0};
        const timespec times[2] = {age, age};
        ASSERT_EQ(utimensat(AT_FDCWD, qPrintable(path), times, AT_SYMLINK_NOFOLLOW), 0);
    }

    MainState state(kUs);
    EXPECT_EQ(state.startUp().day, QDate(2026, 10, 7));

    for (const Leftover& leftover : leftovers) {
        const QFileInfo info(QStringLiteral("Data/") + QLatin1String(leftover.name));
        EXPECT_EQ(!info.exists() && !info.isSymLink(), leftover.removed) << leftover.name;
    }
    EXPECT_EQ(WorkDir::readBytes("Data/notes.txt"), "mine");
}

TEST(StartUp, KeepsAnotherUsersLeftoverBesideTheDataFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "every file is this user's own without root to give one away";
    WorkDir dir;
    writeContent("10/7/2026");
    const QString path = QStringLiteral("Data/.Data.prd.orvella-tmp-other1");
    WorkDir::writeBytes(path, "half a file");
    ASSERT_EQ(lchown(qPrintable(path), 65534, 65534), 0);
    const timespec age{time(nullptr) - 120, 0};
    const timespec times[2] = {age, age};
    ASSERT_EQ(utimensat(AT_FDCWD, qPrintable(path), times, AT_SYMLINK_NOFOLLOW), 0);

    MainState state(kUs);
    state.startUp();
    EXPECT_TRUE(QFileInfo::exists(path));
}

// ---- The refresh against the data file ----

// A started state in a fresh working directory, with a reader that counts the times the data file is
// read.
struct Started
{
    WorkDir dir;
    int reads = 0;
    MainState state{kUs, [this](const QString& path, qint64 maxSize) {
                        ++reads;
                        return readRegularFile(path, maxSize);
                    }};

    explicit Started(const QByteArray& saved = {})
    {
        writeContent(saved);
        state.startUp();
    }
    Refresh refresh(int days, QDate today = kToday)
    {
        return state.refresh(daysBefore(days), todayValue(today));
    }
};

struct stat statusOf(const char* path)
{
    struct stat status = {};
    EXPECT_EQ(stat(path, &status), 0);
    return status;
}

TEST(Refresh, SavesTheDateAndKeepsWhatItShows)
{
    Started s;
    const Refresh refresh = s.refresh(66);
    EXPECT_EQ(savedDate(), "10/7/2026");
    EXPECT_EQ(s.state.LastPeriodText(), "10/7/2026");
    EXPECT_EQ(s.state.shown().weekNumber, 10);
    EXPECT_EQ(refresh.view.text(WeekPane::MonthData), "month w10");
}

TEST(Refresh, ReadsTheFileOncePerRefreshAndNotAgainWhileItIsUnchanged)
{
    Started s;
    EXPECT_EQ(s.reads, 1) << "start-up";
    s.refresh(66); // saves the date; what lands after the write is read again next time
    s.refresh(66);
    const int reads = s.reads;
    EXPECT_EQ(reads, 2);
    for (int week = 1; week <= 5; ++week)
        s.refresh(66, kToday.addDays(qint64{7} * week));
    EXPECT_EQ(s.reads, reads);

    // A hand edit between two refreshes is seen at the next one.
    const QByteArray edited = WorkDir::readBytes("Data/Data.prd").replace("month w10", "edited w10");
    WorkDir::writeBytes("Data/Data.prd", edited);
    EXPECT_EQ(s.refresh(66).view.text(WeekPane::MonthData), "edited w10");
    EXPECT_EQ(s.reads, reads + 1);
}

TEST(Refresh, WritesOnlyWhenTheSavedEntriesChange)
{
    Started s;
    s.refresh(66);
    const struct stat written = statusOf("Data/Data.prd");
    const QByteArray bytes = WorkDir::readBytes("Data/Data.prd");

    // Next week and the week after: the same date, the file untouched.
    s.refresh(66, kToday.addDays(7));
    s.refresh(66, kToday.addDays(14));
    const struct stat after = statusOf("Data/Data.prd");
    EXPECT_EQ(after.st_ino, written.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, written.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_ctim.tv_sec, written.st_ctim.tv_sec);
    EXPECT_EQ(after.st_ctim.tv_nsec, written.st_ctim.tv_nsec);
    EXPECT_EQ(WorkDir::readBytes("Data/Data.prd"), bytes);

    // A new date, or someone else's change to her entries, is written again.
    s.refresh(67);
    EXPECT_EQ(savedDate(), "10/6/2026");
    IniFile("Data/Data.prd").writeString("LastPeriodDate", "Value", "tampered");
    s.refresh(67);
    EXPECT_EQ(savedDate(), "10/6/2026");
}

std::pair<int, QString> runChild(const QStringList& arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    EXPECT_TRUE(child.waitForFinished(60'000));
    return {child.exitCode(), QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed()};
}

// Read-only is only read-only for a user without root's override, so the refreshes run as "nobody".
TEST(Refresh, AnUnchangedDateShowsTheWeeksInAFolderItCannotWriteTo)
{
    Started s;
    s.refresh(66);
    ASSERT_EQ(chmod(qPrintable(s.dir.path()), 0755), 0);
    ASSERT_EQ(chmod("Data/Data.prd", 0644), 0);
    ASSERT_EQ(chmod("Data", 0555), 0);
    const QByteArray before = WorkDir::readBytes("Data/Data.prd");
    const auto refreshAt = [&](int days, QDate today) {
        return runChild({"--child-refresh-as-nobody", s.dir.path(),
                         kToday.addDays(-days).toString(Qt::ISODate), today.toString(Qt::ISODate)});
    };

    EXPECT_EQ(refreshAt(66, kToday.addDays(7)), std::pair(0, QStringLiteral("11")));
    const auto [code, output] = refreshAt(67, kToday);
    EXPECT_EQ(code, 3) << "a new date still needs the write";
    EXPECT_EQ(output, "Unable to write to Data/Data.prd");
    EXPECT_EQ(WorkDir::readBytes("Data/Data.prd"), before);
    ASSERT_EQ(chmod("Data", 0700), 0);
}

TEST(Refresh, RefusedPairTouchesNothing)
{
    Started s;
    s.refresh(7); // week 2
    const QByteArray before = WorkDir::readBytes("Data/Data.prd");
    const int reads = s.reads;

    const Refresh refused = s.refresh(7, kToday.addDays(-30));

    EXPECT_EQ(refused.refusal, kRefused);
    EXPECT_EQ(s.state.shown().weekNumber, 2);
    EXPECT_EQ(s.reads, reads);
    EXPECT_EQ(WorkDir::readBytes("Data/Data.prd"), before);
}

TEST(Refresh, NoDataFileShowsNaAndCreatesTheFile)
{
    WorkDir dir;
    MainState state(kUs);
    state.startUp();
    const Refresh refresh = state.refresh(daysBefore(66), todayValue());
    EXPECT_EQ(refresh.view.text(WeekPane::MonthData), "N/A");
    const QString written = QString::fromLatin1(WorkDir::readBytes("Data/Data.prd"));
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^\\[LastPeriodDate\\]\r\nValue=10/7/2026\r\nValueAsWritten=10/7/2026\r\n"
                                   "ValueIsoDate=2026-10-07\r\nCalendarId=[a-z0-9]{26}\r\n$"))
                    .match(written)
                    .hasMatch())
        << written.toStdString();
}

TEST(Refresh, FailedWriteRaisesAndKeepsWhatWasShown)
{
    Started s;
    s.refresh(7);
    ASSERT_TRUE(QDir(QStringLiteral("Data")).removeRecursively());

    try {
        s.refresh(66);
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Unable to write to Data/Data.prd");
    }
    EXPECT_EQ(s.state.LastPeriodText(), "10/7/2026");
    EXPECT_EQ(s.state.shown().weekNumber, 2);
}

TEST(Refresh, TheCalendarIdIsMadeOnceAndANewPregnancyGetsANewOne)
{
    Started s;
    s.refresh(66);
    const QString id = s.state.record().calendarId;
    ASSERT_EQ(id.size(), 26);
    s.state.setDatingBasis("dated by scan");
    s.state.lastPeriodChanged(); // re-dating an ongoing pregnancy keeps its events
    s.refresh(60);
    EXPECT_EQ(IniFile("Data/Data.prd").readString("LastPeriodDate", "CalendarId", {}), id);

    s.state.setPregnancyEnd({PregnancyOutcome::Born, kToday});
    s.refresh(60);
    MainState restarted(kUs);
    EXPECT_EQ(restarted.startUp().record.end, (PregnancyEnd{PregnancyOutcome::Born, kToday}));

    s.state.lastPeriodChanged(); // after the end: a new pregnancy
    EXPECT_TRUE(s.state.pregnancyEnd().isOngoing());
    s.refresh(10);
    EXPECT_NE(IniFile("Data/Data.prd").readString("LastPeriodDate", "CalendarId", {}), id);
    EXPECT_EQ(IniFile("Data/Data.prd").readString("LastPeriodDate", "Outcome", "none"), "none");
}

TEST(Refresh, TheScheduleIsTheLocalesUntilSheChooses)
{
    Started s;
    EXPECT_EQ(s.state.schedule(), CareSchedule::US);
    s.refresh(66);
    EXPECT_EQ(IniFile("Data/Data.prd").readString("LastPeriodDate", "Schedule", "none"), "none");
    s.state.setSchedule(CareSchedule::UK);
    s.refresh(66);
    MainState restarted(QLocale(QLocale::German, QLocale::Germany));
    restarted.startUp();
    EXPECT_EQ(restarted.schedule(), CareSchedule::UK);
}

// Her choice of schedule made away from a refresh (in Key Dates) is saved with the date it goes with, in
// the same replace, and only with that date.
TEST(SaveRecord, SavesTheScheduleWithTheSavedDateOnly)
{
    Started s;
    s.refresh(66);
    const QString id = s.state.calendarId();
    ASSERT_EQ(id, s.state.record().calendarId) << "the first refresh made it";
    const QDate saved = kToday.addDays(-66);
    const QByteArray before = WorkDir::readBytes("Data/Data.prd");

    // A record waiting for a date she has not refreshed yet stays in memory.
    s.state.setSchedule(CareSchedule::UK);
    EXPECT_FALSE(s.state.saveRecord(saved.addDays(1)));
    EXPECT_EQ(WorkDir::readBytes("Data/Data.prd"), before);

    EXPECT_TRUE(s.state.saveRecord(saved));
    const IniFile file("Data/Data.prd");
    EXPECT_EQ(file.readString("LastPeriodDate", "Schedule", {}), "UK");
    EXPECT_EQ(file.readString("LastPeriodDate", "Value", {}), "10/7/2026");
    EXPECT_EQ(file.readString("LastPeriodDate", "CalendarId", {}), id);
    MainState restarted(kUs);
    restarted.startUp();
    EXPECT_EQ(restarted.schedule(), CareSchedule::UK);
    EXPECT_EQ(restarted.record().calendarId, id);

    // Nothing saved yet, or nothing left after Forget: nothing to save it with.
    s.state.forgetSavedDate();
    const QByteArray forgotten = WorkDir::readBytes("Data/Data.prd");
    EXPECT_FALSE(s.state.saveRecord(saved));
    EXPECT_EQ(WorkDir::readBytes("Data/Data.prd"), forgotten);
}

// A file from before calendar ids: an export right after start-up makes the id and keeps it with the
// date restored at start-up, so that the next export names the same events.
TEST(SaveRecord, AnIdMadeForAnExportIsKeptWithTheRestoredDate)
{
    Started s("10/7/2026");
    ASSERT_TRUE(s.state.record().calendarId.isEmpty());
    const QString id = s.state.calendarId();
    EXPECT_EQ(id.size(), 26);
    EXPECT_EQ(s.state.calendarId(), id) << "made once";
    EXPECT_TRUE(s.state.saveRecord(QDate(2026, 10, 7)));
    const IniFile file("Data/Data.prd");
    EXPECT_EQ(file.readString("LastPeriodDate", "CalendarId", {}), id);
    EXPECT_EQ(file.readString("LastPeriodDate", "ValueIsoDate", {}), "2026-10-07");

    const struct stat written = statusOf("Data/Data.prd");
    EXPECT_TRUE(s.state.saveRecord(QDate(2026, 10, 7)));
    EXPECT_EQ(statusOf("Data/Data.prd").st_ino, written.st_ino) << "nothing changed, nothing written";
}

TEST(SaveRecord, FailedWriteRaisesAndKeepsTheChoiceForTheNextRefresh)
{
    Started s;
    s.refresh(66);
    ASSERT_TRUE(QDir(QStringLiteral("Data")).removeRecursively());
    s.state.setSchedule(CareSchedule::General);
    try {
        s.state.saveRecord(kToday.addDays(-66));
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Unable to write to Data/Data.prd");
    }
    EXPECT_EQ(s.state.schedule(), CareSchedule::General);
}

// ---- Forget ----

TEST(Forget, EmptiesHerEntriesAsOnAFirstRun)
{
    Started s;
    s.state.setDatingBasis("dated by scan");
    s.refresh(300);
    ASSERT_NE(WorkDir::readBytes("Data/Data.prd"), content());
    ASSERT_EQ(chmod("Data/Data.prd", 0644), 0);

    s.state.forgetSavedDate();

    EXPECT_EQ(WorkDir::readBytes("Data/Data.prd"), content());
    EXPECT_EQ(statusOf("Data/Data.prd").st_mode & 07777, 0600u);
    EXPECT_EQ(s.state.LastPeriodText(), "");
    EXPECT_EQ(s.state.datingBasis(), "");
    EXPECT_EQ(s.state.shown().weekNumber, 0);

    MainState next(kUs);
    EXPECT_FALSE(next.startUp().day.has_value());
}

TEST(Forget, FailedWriteRaisesAndChangesNothing)
{
    Started s;
    s.state.setDatingBasis("dated by scan");
    s.refresh(66);
    ASSERT_TRUE(QDir(QStringLiteral("Data")).removeRecursively());

    try {
        s.state.forgetSavedDate();
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Unable to write to Data/Data.prd");
    }
    EXPECT_EQ(s.state.LastPeriodText(), "10/7/2026");
    EXPECT_EQ(s.state.datingBasis(), "dated by scan");
    EXPECT_EQ(s.state.shown().weekNumber, 10);
}

TEST(Close, ReleasesTheDataFile)
{
    Started s;
    s.state.close();
    EXPECT_FALSE(s.state.isDataFileOpen());
}

} // namespace
} // namespace orvella
