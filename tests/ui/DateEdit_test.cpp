#include "ui/DateEdit.h"

#include "RowName.h"
#include "WindowTestSupport.h"
#include "core/DateValue.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

const QDate kStart(2026, 3, 10);

// What the field shows, as UTF-8 so that failure messages show it as text.
std::string shown(const QDateTimeEdit& field)
{
    return field.text().toStdString();
}

struct ChangeCase
{
    const char* name;
    std::function<void(DateEdit&)> change;
    QDate expected;
};

class DateEditChangeTest : public ::testing::TestWithParam<ChangeCase>
{};

TEST_P(DateEditChangeTest, OnlyTheDayChangesAndTheTimeOfDayStays)
{
    const ChangeCase& row = GetParam();
    for (const double timeOfDay : {kLastPeriodTimeOfDay, kTodayTimeOfDay}) {
        DateEdit field(timeOfDay, QLocale::c());
        field.setDate(kStart);
        row.change(field);
        EXPECT_EQ(field.date(), row.expected);
        EXPECT_EQ(field.value(), toDateValue(row.expected, timeOfDay));
        EXPECT_EQ(field.timeOfDay(), timeOfDay);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayIn, DateEditChangeTest,
    ::testing::Values(ChangeCase{"SetByTheProgram",
                                 [](DateEdit& field) {
                                     field.setDate({2026, 4, 1});
                                 },
                                 {2026, 4, 1}},
                      ChangeCase{"UpArrowOnTheDay",
                                 [](DateEdit& field) {
                                     field.setCurrentSection(QDateTimeEdit::DaySection);
                                     QTest::keyClick(&field, Qt::Key_Up);
                                 },
                                 {2026, 3, 11}},
                      ChangeCase{"DownArrowOnTheMonth",
                                 [](DateEdit& field) {
                                     field.setCurrentSection(QDateTimeEdit::MonthSection);
                                     QTest::keyClick(&field, Qt::Key_Down);
                                 },
                                 {2026, 2, 10}},
                      ChangeCase{"UpArrowOnTheYear",
                                 [](DateEdit& field) {
                                     field.setCurrentSection(QDateTimeEdit::YearSection);
                                     QTest::keyClick(&field, Qt::Key_Up);
                                 },
                                 {2027, 3, 10}},
                      ChangeCase{"TypedIntoTheYear",
                                 [](DateEdit& field) {
                                     field.setSelectedSection(QDateTimeEdit::YearSection);
                                     QTest::keyClicks(&field, QStringLiteral("2031"));
                                 },
                                 {2031, 3, 10}},
                      ChangeCase{"PickedFromTheCalendar",
                                 [](DateEdit& field) {
                                     field.calendarWidget()->setSelectedDate({2026, 5, 20});
                                 },
                                 {2026, 5, 20}}),
    RowName());

struct LocaleCase
{
    const char* locale;
    const char* shown;
};

void PrintTo(const LocaleCase& row, std::ostream* os)
{
    *os << row.locale;
}

class DateEditLocaleTest : public ::testing::TestWithParam<LocaleCase>
{};

// The field shows the locale's own pattern, letters and marks included; only the year is widened.
TEST_P(DateEditLocaleTest, ShowsTheShortDateWithAFourDigitYear)
{
    DateEdit field(kTodayTimeOfDay, QLocale(QLatin1String(GetParam().locale)));
    field.setDate(kStart);
    EXPECT_EQ(shown(field), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(TwoAndFourDigitYears, DateEditLocaleTest,
                         ::testing::Values(LocaleCase{"en_US", "3/10/2026"},
                                           LocaleCase{"de_DE", "10.03.2026"},
                                           LocaleCase{"ja_JP", "2026/03/10"}, LocaleCase{"C", "10 Mar 2026"},
                                           LocaleCase{"bg_BG", "10.03.2026 \u0433."},
                                           LocaleCase{"ko_KR", "2026. 3. 10."},
                                           LocaleCase{"ar_SA", "\u0661\u0660\u200f/\u0663\u200f/"
                                                               "\u0662\u0660\u0662\u0666"}),
                         [](const auto& p) { return std::string(p.param.locale); });

TEST(DateEditTest, StartsOnDayZeroWithItsTimeOfDayAndOffersTheWholeRange)
{
    DateEdit field(kLastPeriodTimeOfDay, QLocale::c());
    EXPECT_EQ(field.date(), QDate(1899, 12, 30));
    EXPECT_EQ(field.value(), kLastPeriodTimeOfDay);
    EXPECT_EQ(field.minimumDate(), QDate(1899, 12, 30));
    EXPECT_EQ(field.maximumDate(), QDate(9999, 12, 31));
    EXPECT_TRUE(field.calendarPopup());
}

// --- Typing -------------------------------------------------------------------------------------------

// The date the typing cases start from, unless they start on a new field's first day.
const QDate kBefore(2026, 3, 12);

// A window with a line edit before the field, so that focus can leave the field and come in by Tab.
class TypingWindow
{
public:
    explicit TypingWindow(const char* locale, QDate from = kBefore)
        : m_field(new DateEdit(kTodayTimeOfDay, QLocale(QLatin1String(locale))))
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_before = new QLineEdit;
        layout->addWidget(m_before);
        layout->addWidget(m_field);
        m_field->setDate(from);
        m_window.show();
        m_window.activateWindow();
        m_active = QTest::qWaitForWindowActive(&m_window);
        m_field->setFocus();
    }

    bool active() const { return m_active; }
    DateEdit& field() { return *m_field; }
    QLineEdit& edit() { return *m_field->findChild<QLineEdit*>(); }
    QLineEdit& before() { return *m_before; }

    // A point over the text at the given cursor position.
    QPoint pointAt(int position)
    {
        QLineEdit& line = edit();
        for (int x = 0; x < line.width(); ++x) {
            const QPoint point(x, line.height() / 2);
            if (line.cursorPositionAt(point) == position)
                return point;
        }
        return {};
    }

    // Keys as text, where '>' stands for the Right arrow, '<' for the Left arrow, '#' for Backspace, '~'
    // for Delete, '^' for Home, '$' for End, '!' for F4, '_' for the Down arrow, '=' for Enter, '@' for
    // Esc and '%' for Ctrl+V. While the calendar is open, the keys go to it.
    void type(const QString& keys)
    {
        static const std::map<char16_t, Qt::Key> named{
            {u'>', Qt::Key_Right},  {u'<', Qt::Key_Left},  {u'#', Qt::Key_Backspace}, {u'~', Qt::Key_Delete},
            {u'^', Qt::Key_Home},   {u'$', Qt::Key_End},   {u'!', Qt::Key_F4},        {u'_', Qt::Key_Down},
            {u'=', Qt::Key_Return}, {u'@', Qt::Key_Escape}};
        for (const QChar c : keys) {
            QWidget* target = m_field;
            if (QWidget* popup = QApplication::activePopupWidget())
                target = popup->focusWidget() ? popup->focusWidget() : popup;
            if (c == u'%')
                QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            else if (const auto key = named.find(c.unicode()); key != named.end())
                QTest::keyClick(target, key->second);
            else
                QTest::keyClicks(target, QString(c));
        }
    }

private:
    QWidget m_window;
    QLineEdit* m_before;
    DateEdit* m_field;
    bool m_active = false;
};

enum class Start
{
    SelectAll,
    TripleClick,
    ClickIntoFirstPart,
    TabIn,
    ArrowsBackToFirstPart,
    ClearedWithBackspace,
    SelectAllThenBackspace,
    End,
    ClickAt,
};

const char* startName(Start start)
{
    switch (start) {
    case Start::SelectAll:
        return "SelectAll";
    case Start::TripleClick:
        return "TripleClick";
    case Start::ClickIntoFirstPart:
        return "ClickIntoFirstPart";
    case Start::TabIn:
        return "TabIn";
    case Start::ArrowsBackToFirstPart:
        return "ArrowsBackToFirstPart";
    case Start::ClearedWithBackspace:
        return "ClearedWithBackspace";
    case Start::SelectAllThenBackspace:
        return "SelectAllThenBackspace";
    case Start::End:
        return "End";
    case Start::ClickAt:
        return "ClickAt";
    }
    return "";
}

// `position`: where a click lands in the text, for Start::ClickAt.
void prepare(TypingWindow& window, Start start, int position = 0)
{
    DateEdit& field = window.field();
    QLineEdit& edit = window.edit();
    switch (start) {
    case Start::SelectAll:
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        break;
    case Start::TripleClick: {
        const QPoint point = window.pointAt(1);
        QTest::mouseDClick(&edit, Qt::LeftButton, {}, point);
        QTest::mouseClick(&edit, Qt::LeftButton, {}, point);
        break;
    }
    case Start::ClickIntoFirstPart:
        QTest::mouseClick(&edit, Qt::LeftButton, {}, window.pointAt(1));
        break;
    case Start::TabIn:
        window.before().setFocus();
        QTest::keyClick(&window.before(), Qt::Key_Tab);
        break;
    case Start::ArrowsBackToFirstPart:
        QTest::keyClick(&field, Qt::Key_End);
        window.type(QStringLiteral("<<"));
        break;
    case Start::ClearedWithBackspace:
        // Held down: more presses than the field has characters.
        QTest::keyClick(&field, Qt::Key_End);
        for (int i = 0; i < 14; ++i)
            QTest::keyClick(&field, Qt::Key_Backspace);
        break;
    case Start::SelectAllThenBackspace:
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Backspace);
        break;
    case Start::End:
        QTest::keyClick(&field, Qt::Key_End);
        break;
    case Start::ClickAt:
        QTest::mouseClick(&edit, Qt::LeftButton, {}, window.pointAt(position));
        break;
    }
}

struct TypingCase
{
    std::string name;
    const char* locale;
    Start start;
    QString keys;
    QDate expected;
    QDate from = kBefore;
};

class DateEditTypingTest : public ::testing::TestWithParam<TypingCase>
{};

TEST_P(DateEditTypingTest, GivesTheDateTyped)
{
    const TypingCase& row = GetParam();
    TypingWindow window(row.locale, row.from);
    ASSERT_TRUE(window.active());
    prepare(window, row.start);
    if (row.start == Start::TripleClick || row.start == Start::SelectAll) {
        ASSERT_EQ(window.edit().selectedText(), window.field().text());
    }
    window.type(row.keys);
    EXPECT_EQ(window.field().date(), row.expected);
    EXPECT_EQ(window.field().value(), toDateValue(row.expected, kTodayTimeOfDay));
    // The field is left showing the date it holds, not a half-typed text.
    EXPECT_EQ(shown(window.field()),
              window.field().locale().toString(row.expected, window.field().displayFormat()).toStdString());
}

std::vector<TypingCase> wholeDateFromEveryStart()
{
    struct Typed
    {
        const char* locale;
        const char* keys;
    };
    const Typed dates[] = {{"en_US", "10/7/2026"}, {"de_DE", "07.10.2026"}, {"C", "7 Oct 2026"}};
    std::vector<TypingCase> rows;
    for (const Typed& typed : dates) {
        // Backspace held down at the end clears the year alone: see the key-sequence table.
        for (const Start start :
             {Start::SelectAll, Start::TripleClick, Start::ClickIntoFirstPart, Start::TabIn,
              Start::ArrowsBackToFirstPart, Start::SelectAllThenBackspace}) {
            rows.push_back({std::string(typed.locale) + "_" + startName(start), typed.locale, start,
                            QString::fromUtf8(typed.keys), QDate(2026, 10, 7)});
        }
        // A new field shows 30 December 1899: on the way to the date typed, the parts typed first
        // name days before the range.
        for (const Start start : {Start::SelectAll, Start::SelectAllThenBackspace}) {
            rows.push_back({std::string(typed.locale) + "_NewField_" + startName(start), typed.locale, start,
                            QString::fromUtf8(typed.keys), QDate(2026, 10, 7), kFirstFieldDate});
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(WholeDate, DateEditTypingTest, ::testing::ValuesIn(wholeDateFromEveryStart()),
                         RowName());

INSTANTIATE_TEST_SUITE_P(
    PartByPart, DateEditTypingTest,
    ::testing::Values(
        TypingCase{"SingleDigitDayEndedBySeparator",
                   "de_DE",
                   Start::SelectAll,
                   QStringLiteral("7.10.2026"),
                   {2026, 10, 7}},
        TypingCase{
            "SingleDigitsThatCouldGrow", "de_DE", Start::SelectAll, QStringLiteral("3.1.2026"), {2026, 1, 3}},
        TypingCase{"RightArrowMovesOn", "en_US", Start::SelectAll, QStringLiteral("1>3>2027"), {2027, 1, 3}},
        TypingCase{"MonthNameInAnyCase", "C", Start::SelectAll, QStringLiteral("7 oCT 2026"), {2026, 10, 7}},
        TypingCase{
            "MonthNameTypedInFull", "C", Start::SelectAll, QStringLiteral("7 October 2026"), {2026, 10, 7}},
        TypingCase{"MonthNumberWhereTheNameIsShown",
                   "C",
                   Start::SelectAll,
                   QStringLiteral("7 10 2026"),
                   {2026, 10, 7}},
        TypingCase{
            "UnambiguousMonthPrefix", "C", Start::SelectAll, QStringLiteral("7 Jun 2026"), {2026, 6, 7}},
        TypingCase{
            "LettersInTheFormat", "bg_BG", Start::SelectAll, QStringLiteral("7.10.2026"), {2026, 10, 7}},
        TypingCase{"YearFirst", "ko_KR", Start::SelectAll, QStringLiteral("2026. 10. 7."), {2026, 10, 7}},
        TypingCase{
            "OnlyTheYear", "de_DE", Start::ClickIntoFirstPart, QStringLiteral(">>1999"), {1999, 3, 12}},
        TypingCase{"OnlyTheMonth", "C", Start::TabIn, QStringLiteral(">Dec"), {2026, 12, 12}},
        TypingCase{"BackspaceCorrectsADigit",
                   "de_DE",
                   Start::SelectAll,
                   QStringLiteral("08#7.10.2026"),
                   {2026, 10, 7}},
        TypingCase{
            "February29OfALeapYear", "de_DE", Start::SelectAll, QStringLiteral("29.02.2024"), {2024, 2, 29}},
        TypingCase{
            "FirstDayOfTheRange", "de_DE", Start::SelectAll, QStringLiteral("30.12.1899"), {1899, 12, 30}},
        TypingCase{"FirstDayOfTheRangeYearFirst",
                   "ko_KR",
                   Start::SelectAll,
                   QStringLiteral("1899. 12. 30."),
                   {1899, 12, 30}},
        TypingCase{
            "LastDayOfTheRange", "en_US", Start::SelectAll, QStringLiteral("12/31/9999"), {9999, 12, 31}}),
    RowName());

// Every key shows what she typed: an impossible day is shown and marked, never held at the month's end.
TEST(DateEditTypingTest, ShowsWhatIsTypedAndMarksAnImpossibleDay)
{
    TypingWindow window("de_DE");
    ASSERT_TRUE(window.active());
    DateEdit& field = window.field();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    window.type(QStringLiteral("31.02."));
    EXPECT_EQ(shown(field), "31.02.");
    EXPECT_EQ(field.entryState(), DateTyping::State::Incomplete);
    EXPECT_EQ(field.entryReason(), QStringLiteral("the year is missing"));
    window.type(QStringLiteral("20"));
    EXPECT_EQ(shown(field), "31.02.20");
    EXPECT_EQ(field.entryReason(), QStringLiteral("the year needs four digits"));
    window.type(QStringLiteral("24"));
    EXPECT_EQ(shown(field), "31.02.2024");
    EXPECT_EQ(field.entryState(), DateTyping::State::Impossible);
    EXPECT_EQ(field.entryReason(), QStringLiteral("February 2024 has 29 days"));
    EXPECT_EQ(field.date(), kBefore);
    // From the start of the field, the day starts afresh: 29 makes it the leap day.
    window.type(QStringLiteral("^29"));
    EXPECT_EQ(shown(field), "29.02.2024");
    EXPECT_EQ(field.entryState(), DateTyping::State::Complete);
    EXPECT_EQ(field.date(), QDate(2024, 2, 29));
}

TEST(DateEditTypingTest, LeavingTheFieldKeepsWhatWasTypedAndItsMark)
{
    TypingWindow window("C");
    ASSERT_TRUE(window.active());
    QTest::keyClick(&window.field(), Qt::Key_A, Qt::ControlModifier);
    window.type(QStringLiteral("7 Oct 20"));
    window.before().setFocus();
    EXPECT_EQ(window.field().date(), kBefore);
    EXPECT_EQ(shown(window.field()), "7 Oct 20");
    EXPECT_EQ(window.field().entryProblem(), QStringLiteral("Incomplete date: the year needs four digits."));
    // Coming back by Tab selects the first part of what she typed, not a date of the field's own.
    QTest::keyClick(&window.before(), Qt::Key_Tab);
    ASSERT_TRUE(window.field().hasFocus());
    EXPECT_EQ(shown(window.field()), "7 Oct 20");
    EXPECT_EQ(window.edit().selectedText(), QStringLiteral("7"));
}

TEST(DateEditTypingTest, AClickIntoAnotherPartEndsThePartBeingTyped)
{
    TypingWindow window("C");
    ASSERT_TRUE(window.active());
    // Points on "12 Mar 2026": in the month, and in the day, where it stays once the month is ended.
    const QPoint month = window.pointAt(4);
    const QPoint day = window.pointAt(1);
    QTest::mouseClick(&window.edit(), Qt::LeftButton, {}, month);
    window.type(QStringLiteral("Oc"));
    QTest::mouseClick(&window.edit(), Qt::LeftButton, {}, day);
    window.type(QStringLiteral("7"));
    EXPECT_EQ(window.field().date(), QDate(2026, 10, 7));
}

TEST(DateEditTypingTest, ADateSetByTheProgramEndsTheTyping)
{
    TypingWindow window("C");
    ASSERT_TRUE(window.active());
    QTest::keyClick(&window.field(), Qt::Key_A, Qt::ControlModifier);
    window.type(QStringLiteral("7 Oct 20"));
    window.field().setDate({2026, 5, 1});
    EXPECT_EQ(shown(window.field()), "1 May 2026");
    // The date it already held, too: what was typed goes, and the field holds a whole date again.
    QTest::keyClick(&window.field(), Qt::Key_A, Qt::ControlModifier);
    window.type(QStringLiteral("7 Oct 20"));
    window.field().setDate({2026, 5, 1});
    EXPECT_EQ(shown(window.field()), "1 May 2026");
    EXPECT_TRUE(window.field().holdsWholeDate());
    QTest::keyClick(&window.field(), Qt::Key_A, Qt::ControlModifier);
    window.type(QStringLiteral("2 Jun 2027"));
    EXPECT_EQ(window.field().date(), QDate(2027, 6, 2));
}

// The drop-down calendar picks days; typing into it must not make up a date of its own.
TEST(DateEditTypingTest, TypingIntoTheCalendarLeavesTheDate)
{
    TypingWindow window("C");
    ASSERT_TRUE(window.active());
    // The arrow at the right-hand end opens it.
    const DateEdit& field = window.field();
    QTest::mouseClick(&window.field(), Qt::LeftButton, {}, {field.width() - 6, field.height() / 2});
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QWidget* calendar = popup->focusWidget() ? popup->focusWidget() : popup;
    QTest::keyClicks(calendar, QStringLiteral("3 Sep 2026"));
    QTest::keyClick(calendar, Qt::Key_Return);
    EXPECT_EQ(window.field().date(), kBefore);
}

// --- What she types is what she gets ------------------------------------------------------------------

using State = DateTyping::State;

// Whether the field shows its mark: the frame drawn round it in the mark's colour.
bool showsMark(DateEdit& field)
{
    const QImage image = field.grab().toImage();
    for (int x = 0; x < 3; ++x) {
        if (QColor(image.pixel(x, image.height() / 2)) == QColor(192, 0, 0))
            return true;
    }
    return false;
}

struct SequenceCase
{
    std::string name;
    const char* locale = "";
    Start start = Start::SelectAll;
    QString keys;
    State state = State::Complete;
    QDate date;              // the field's date afterwards
    const char* shown = "";  // the field's text once focus has left it
    const char* reason = ""; // for a field without a whole date, what is wrong
    QDate from = kBefore;
    int clickAt = 0;   // Start::ClickAt: where in the text the click lands
    QString clipboard; // what '%' pastes
};

class DateEditSequenceTest : public ::testing::TestWithParam<SequenceCase>
{};

TEST_P(DateEditSequenceTest, EndsInTheDateTypedOrAMarkedField)
{
    const SequenceCase& row = GetParam();
    TypingWindow window(row.locale, row.from);
    ASSERT_TRUE(window.active());
    DateEdit& field = window.field();
    if (!row.clipboard.isEmpty())
        QGuiApplication::clipboard()->setText(row.clipboard);
    prepare(window, row.start, row.clickAt);
    window.type(row.keys);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    window.before().setFocus();

    EXPECT_EQ(shown(field), row.shown);
    EXPECT_EQ(field.entryState(), row.state) << field.entryReason().toStdString();
    EXPECT_EQ(field.date(), row.date);
    EXPECT_EQ(field.value(), toDateValue(row.date, kTodayTimeOfDay));
    if (row.state == State::Complete) {
        EXPECT_TRUE(field.entryProblem().isEmpty());
        EXPECT_TRUE(field.accessibleDescription().isEmpty());
        EXPECT_FALSE(showsMark(field));
        return;
    }
    EXPECT_EQ(field.entryReason(), QString::fromUtf8(row.reason));
    EXPECT_EQ(field.entryProblem(),
              QStringLiteral("%1 date: %2.")
                  .arg(QLatin1String(row.state == State::Incomplete ? "Incomplete" : "Impossible"),
                       field.entryReason()));
    EXPECT_EQ(field.accessibleDescription(), field.entryProblem());
    EXPECT_EQ(field.toolTip(), field.entryProblem());
    EXPECT_TRUE(showsMark(field));
}

const QDate kDecember13(2026, 12, 13);

SequenceCase row(std::string name, const char* locale, Start start, const char* keys, State state, QDate date,
                 const char* shown, const char* reason = "")
{
    SequenceCase made;
    made.name = std::move(name);
    made.locale = locale;
    made.start = start;
    made.keys = QString::fromUtf8(keys);
    made.state = state;
    made.date = date;
    made.shown = shown;
    made.reason = reason;
    return made;
}

SequenceCase from(SequenceCase row, QDate day)
{
    row.from = day;
    return row;
}

SequenceCase clickedAt(SequenceCase row, int position)
{
    row.clickAt = position;
    return row;
}

SequenceCase pasting(SequenceCase row, const char* text)
{
    row.clipboard = QString::fromUtf8(text);
    return row;
}

std::vector<SequenceCase> keySequences()
{
    const QDate dec13 = kDecember13;
    const QDate mar12 = kBefore;
    return {
        // From the end of the field: Backspace takes the year a digit at a time, and only the year.
        from(row("en_US_EndFourBackspacesAndANewYear", "en_US", Start::End, "####2025", State::Complete,
                 {2025, 12, 13}, "12/13/2025"),
             dec13),
        from(row("en_US_EndOneBackspaceAndAFive", "en_US", Start::End, "#5", State::Complete, {2025, 12, 13},
                 "12/13/2025"),
             dec13),
        from(row("en_US_BackspaceHeldDownThenAWholeDate", "en_US", Start::End, "##############10/7/2026",
                 State::Incomplete, dec13, "12/13/026", "the year needs four digits"),
             dec13),
        row("en_GB_EndTwoBackspaces", "en_GB", Start::End, "##", State::Incomplete, mar12, "12/03/20",
            "the year needs four digits"),
        row("en_GB_EndTwoBackspacesAndTwoDigits", "en_GB", Start::End, "##27", State::Complete, {2027, 3, 12},
            "12/03/2027"),
        row("de_DE_EndYearCleared", "de_DE", Start::End, "####", State::Incomplete, mar12, "12.03.",
            "the year is missing"),
        // From the middle of a part: the characters at the caret change; a full part starts afresh.
        from(clickedAt(row("en_US_MiddleOfTheYearDeleteAndRetype", "en_US", Start::ClickAt, "~5",
                           State::Complete, {2025, 12, 13}, "12/13/2025"),
                       9),
             dec13),
        clickedAt(row("de_DE_MiddleOfTheMonthBackspaceAndADigit", "de_DE", Start::ClickAt, "#1",
                      State::Impossible, mar12, "12.13.2026", "there is no month 13"),
                  4),
        clickedAt(row("en_GB_MiddleOfTheDayBackspace", "en_GB", Start::ClickAt, "#", State::Complete,
                      {2026, 3, 2}, "02/03/2026"),
                  1),
        clickedAt(row("de_DE_MiddleOfTheDayAWholeDate", "de_DE", Start::ClickAt, "07.10.2026",
                      State::Complete, {2026, 10, 7}, "07.10.2026"),
                  1),
        // After Ctrl+A: the date typed, or a field that says why it is none.
        row("en_US_SelectAllMonthThirteen", "en_US", Start::SelectAll, "13/1/2026", State::Impossible, mar12,
            "13/1/2026", "there is no month 13"),
        row("en_US_SelectAllFebruary30", "en_US", Start::SelectAll, "2/30/2026", State::Impossible, mar12,
            "2/30/2026", "February 2026 has 28 days"),
        row("en_US_SelectAllOneDigitYear", "en_US", Start::SelectAll, "2/2/5", State::Incomplete, mar12,
            "2/2/5", "the year needs four digits"),
        row("en_GB_SelectAll30February", "en_GB", Start::SelectAll, "30/02/2026", State::Impossible, mar12,
            "30/02/2026", "February 2026 has 28 days"),
        row("en_GB_SelectAllShortParts", "en_GB", Start::SelectAll, "7/3/2026", State::Complete, {2026, 3, 7},
            "07/03/2026"),
        row("de_DE_SelectAllLeapDay", "de_DE", Start::SelectAll, "29.02.2024", State::Complete, {2024, 2, 29},
            "29.02.2024"),
        row("de_DE_SelectAllLeapDayOfACommonYear", "de_DE", Start::SelectAll, "29.02.2025", State::Impossible,
            mar12, "29.02.2025", "February 2025 has 28 days"),
        row("de_DE_SelectAllDayBeforeTheRange", "de_DE", Start::SelectAll, "29.12.1899", State::Impossible,
            mar12, "29.12.1899", "the earliest date is 30 December 1899"),
        row("de_DE_SelectAllYearBeforeTheRange", "de_DE", Start::SelectAll, "07.10.1800", State::Impossible,
            mar12, "07.10.1800", "the year must be from 1899 to 9999"),
        row("de_DE_SelectAllDayZero", "de_DE", Start::SelectAll, "00.10.2026", State::Impossible, mar12,
            "00.10.2026", "there is no day 0"),
        row("C_SelectAllFebruary31ByName", "C", Start::SelectAll, "31 Feb 2026", State::Impossible, mar12,
            "31 Feb 2026", "February 2026 has 28 days"),
        row("C_SelectAllMonthNameThatCouldBeTwo", "C", Start::SelectAll, "7 Ju 2026", State::Incomplete,
            mar12, "7 Ju 2026", "\u201cJu\u201d could be June or July"),
        // After a triple click.
        row("en_GB_TripleClickAWholeDate", "en_GB", Start::TripleClick, "7/10/2026", State::Complete,
            {2026, 10, 7}, "07/10/2026"),
        row("de_DE_TripleClick31April", "de_DE", Start::TripleClick, "31.04.2026", State::Impossible, mar12,
            "31.04.2026", "April 2026 has 30 days"),
        row("en_US_TripleClickBackspace", "en_US", Start::TripleClick, "#", State::Incomplete, mar12, "//",
            "the month is missing"),
        // After the calendar: a day picked with Enter is selected, so a date typed replaces it; Esc leaves
        // the field as it was, unfinished or not.
        row("en_US_CalendarPickThenAWholeDate", "en_US", Start::TabIn, "!=10/7/2026", State::Complete,
            {2026, 10, 7}, "10/7/2026"),
        row("de_DE_CalendarBrowsedThenEsc", "de_DE", Start::TabIn, "!__@", State::Complete, mar12,
            "12.03.2026"),
        row("en_GB_CalendarPicksTheNextDay", "en_GB", Start::TabIn, "!>=", State::Complete, {2026, 3, 13},
            "13/03/2026"),
        row("en_US_CalendarEscKeepsAnUnfinishedYear", "en_US", Start::End, "##!_@", State::Incomplete, mar12,
            "3/12/20", "the year needs four digits"),
        row("en_US_CalendarPickEndsAnUnfinishedYear", "en_US", Start::End, "##!=", State::Complete, mar12,
            "3/12/2026"),
        // Paste of a whole date, wherever the caret is.
        pasting(row("en_US_PasteAWholeDate", "en_US", Start::ClickIntoFirstPart, "%", State::Complete,
                    {2026, 10, 7}, "10/7/2026"),
                "10/7/2026"),
        pasting(row("en_US_PasteWithSpaceAround", "en_US", Start::End, "%", State::Complete, {2026, 10, 7},
                    "10/7/2026"),
                "  10/7/2026\n"),
        pasting(row("de_DE_PasteAnImpossibleDate", "de_DE", Start::SelectAll, "%", State::Impossible, mar12,
                    "31.02.2026", "February 2026 has 28 days"),
                "31.02.2026"),
        pasting(row("en_GB_PasteAShortYear", "en_GB", Start::TripleClick, "%", State::Incomplete, mar12,
                    "7/10/20", "the year needs four digits"),
                "7/10/20"),
    };
}

INSTANTIATE_TEST_SUITE_P(KeySequences, DateEditSequenceTest, ::testing::ValuesIn(keySequences()), RowName());

struct CalendarKeyCase
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class DateEditCalendarKeyTest : public ::testing::TestWithParam<CalendarKeyCase>
{};

// The keys that open the calendar leave the date alone; browsing it and Esc change nothing, not even for
// a moment; a picked day is one change.
TEST_P(DateEditCalendarKeyTest, OpensTheCalendarWithoutChangingTheDate)
{
    TypingWindow window("en_US");
    ASSERT_TRUE(window.active());
    DateEdit& field = window.field();
    QSignalSpy changes(&field, &QDateEdit::dateChanged);
    QTest::keyClick(&field, GetParam().key, GetParam().modifiers);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(field.date(), kBefore);
    window.type(QStringLiteral("__>@"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(field.date(), kBefore);
    EXPECT_EQ(changes.count(), 0);

    QTest::keyClick(&field, GetParam().key, GetParam().modifiers);
    window.type(QStringLiteral("_="));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(field.date(), kBefore.addDays(7));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.front().front().toDate(), kBefore.addDays(7));
}

INSTANTIATE_TEST_SUITE_P(Keys, DateEditCalendarKeyTest,
                         ::testing::Values(CalendarKeyCase{"F4", Qt::Key_F4, Qt::NoModifier},
                                           CalendarKeyCase{"AltDown", Qt::Key_Down, Qt::AltModifier},
                                           CalendarKeyCase{"AltUp", Qt::Key_Up, Qt::AltModifier}),
                         RowName());

TEST(DateEditTest, EnterIsSignalledAndGoesOnToTheWindow)
{
    TypingWindow window("en_US");
    ASSERT_TRUE(window.active());
    QSignalSpy entered(&window.field(), &DateEdit::returnPressed);
    QTest::keyClick(&window.field(), Qt::Key_A, Qt::ControlModifier);
    window.type(QStringLiteral("7/1"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&window.field(), &enter);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_FALSE(enter.isAccepted()) << "a dialog's default button answers Enter";
    EXPECT_EQ(shown(window.field()), "7/1/");
}

// The typing shows a date exactly as the spin box does, in every locale.
TEST(DateEditTest, TheTypingShowsADateAsTheFieldDoes)
{
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        DateEdit field(kTodayTimeOfDay, locale);
        for (const QDate day : {QDate(1899, 12, 30), QDate(2026, 10, 7), QDate(9999, 12, 31)}) {
            field.setDate(day);
            ASSERT_EQ(field.typing().text(), field.text()) << locale.name().toStdString();
            ASSERT_TRUE(field.holdsWholeDate());
        }
    }
}

// --- The mouse wheel ----------------------------------------------------------------------------------

// Stands for a scroll area around the window: counts the wheel turns that reach it.
class WheelCounter final : public QWidget
{
public:
    int turns = 0;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        ++turns;
        event->accept();
    }
};

struct WheelCase
{
    const char* name;
    bool focused;
    QDate expected;
    int turnsForTheParent;
};

class DateEditWheelTest : public ::testing::TestWithParam<WheelCase>
{};

TEST_P(DateEditWheelTest, TurnsTheDateOnlyWithFocus)
{
    const WheelCase& row = GetParam();
    WheelCounter parent;
    auto* layout = new QVBoxLayout(&parent);
    auto* other = new QLineEdit;
    auto* field = new DateEdit(kTodayTimeOfDay, QLocale::c());
    layout->addWidget(other);
    layout->addWidget(field);
    field->setDate(kBefore);
    parent.show();
    parent.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    (row.focused ? static_cast<QWidget*>(field) : other)->setFocus();
    field->setCurrentSection(QDateTimeEdit::DaySection);

    // As the window system delivers it: to the text under the pointer, passed up while nobody takes it.
    auto* edit = field->findChild<QLineEdit*>();
    const QPointF at(edit->rect().center());
    QWheelEvent turn(at, edit->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QSpontaneKeyEvent::setSpontaneous(&turn);
    // notify() keeps the event spontaneous, which sendEvent() would not.
    QApplication::instance()->notify(edit, &turn);

    EXPECT_EQ(field->date(), row.expected);
    EXPECT_EQ(parent.turns, row.turnsForTheParent);
    EXPECT_EQ(field->hasFocus(), row.focused);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutFocus, DateEditWheelTest,
                         ::testing::Values(WheelCase{"Unfocused", false, kBefore, 1},
                                           WheelCase{"Focused", true, kBefore.addDays(1), 0}),
                         RowName());

} // namespace
} // namespace orvella
