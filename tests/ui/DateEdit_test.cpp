#include "ui/DateEdit.h"

#include "WindowTestSupport.h"
#include "core/DateValue.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace orvella {
namespace {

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

void PrintTo(const ChangeCase& row, std::ostream* os)
{
    *os << row.name;
}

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
    [](const auto& p) { return std::string(p.param.name); });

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

    // Keys as text, where '>' stands for the Right arrow, '<' for the Left arrow and '#' for Backspace.
    void type(const QString& keys)
    {
        for (const QChar c : keys) {
            if (c == u'>')
                QTest::keyClick(m_field, Qt::Key_Right);
            else if (c == u'<')
                QTest::keyClick(m_field, Qt::Key_Left);
            else if (c == u'#')
                QTest::keyClick(m_field, Qt::Key_Backspace);
            else
                QTest::keyClicks(m_field, QString(c));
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
    }
    return "";
}

void prepare(TypingWindow& window, Start start)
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

void PrintTo(const TypingCase& row, std::ostream* os)
{
    *os << row.name;
}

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
        for (const Start start :
             {Start::SelectAll, Start::TripleClick, Start::ClickIntoFirstPart, Start::TabIn,
              Start::ArrowsBackToFirstPart, Start::ClearedWithBackspace, Start::SelectAllThenBackspace}) {
            rows.push_back({std::string(typed.locale) + "_" + startName(start), typed.locale, start,
                            QString::fromUtf8(typed.keys), QDate(2026, 10, 7)});
        }
        // A new field shows 30 December 1899: on the way to the date typed, the parts typed first
        // name days before the range.
        for (const Start start : {Start::SelectAll, Start::ClearedWithBackspace}) {
            rows.push_back({std::string(typed.locale) + "_NewField_" + startName(start), typed.locale, start,
                            QString::fromUtf8(typed.keys), QDate(2026, 10, 7), kFirstFieldDate});
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(WholeDate, DateEditTypingTest, ::testing::ValuesIn(wholeDateFromEveryStart()),
                         [](const auto& p) { return p.param.name; });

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
        TypingCase{"AmbiguousMonthPrefixTakesTheFirst",
                   "C",
                   Start::SelectAll,
                   QStringLiteral("7 Ju 2026"),
                   {2026, 6, 7}},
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
        TypingCase{"BackspaceBackIntoTheMonth",
                   "en_US",
                   Start::SelectAll,
                   QStringLiteral("10/7/##11/7/2026"),
                   {2026, 11, 7}},
        // A day the month does not have is held at the month's last day...
        TypingCase{"February31", "en_US", Start::SelectAll, QStringLiteral("2/31/2026"), {2026, 2, 28}},
        TypingCase{
            "February31DayFirst", "de_DE", Start::SelectAll, QStringLiteral("31.02.2026"), {2026, 2, 28}},
        TypingCase{
            "February31NamedMonth", "C", Start::SelectAll, QStringLiteral("31 Feb 2026"), {2026, 2, 28}},
        // ...and comes back when a later part makes it possible.
        TypingCase{
            "February29OfALeapYear", "de_DE", Start::SelectAll, QStringLiteral("29.02.2024"), {2024, 2, 29}},
        // A part that cannot be keeps its last valid value.
        TypingCase{"MonthThirteen", "de_DE", Start::ClickIntoFirstPart, QStringLiteral(">13"), {2026, 3, 12}},
        TypingCase{"DayZero", "de_DE", Start::ClickIntoFirstPart, QStringLiteral("00"), {2026, 3, 12}},
        TypingCase{
            "YearBeforeTheRange", "de_DE", Start::SelectAll, QStringLiteral("07.10.1800"), {2026, 10, 7}},
        TypingCase{
            "FirstDayOfTheRange", "de_DE", Start::SelectAll, QStringLiteral("30.12.1899"), {1899, 12, 30}},
        TypingCase{
            "DayBeforeTheRange", "de_DE", Start::SelectAll, QStringLiteral("29.12.1899"), {2026, 12, 29}},
        TypingCase{"FirstDayOfTheRangeYearFirst",
                   "ko_KR",
                   Start::SelectAll,
                   QStringLiteral("1899. 12. 30."),
                   {1899, 12, 30}},
        TypingCase{
            "LastDayOfTheRange", "en_US", Start::SelectAll, QStringLiteral("12/31/9999"), {9999, 12, 31}}),
    [](const auto& p) { return p.param.name; });

TEST(DateEditTypingTest, ShowsAHeldDayAndWhatIsTypedSoFar)
{
    TypingWindow window("de_DE");
    ASSERT_TRUE(window.active());
    QTest::keyClick(&window.field(), Qt::Key_A, Qt::ControlModifier);
    window.type(QStringLiteral("31.02."));
    EXPECT_EQ(shown(window.field()), "28.02.");
    EXPECT_EQ(window.field().date(), QDate(2026, 2, 28));
    window.type(QStringLiteral("20"));
    EXPECT_EQ(shown(window.field()), "28.02.20");
    window.type(QStringLiteral("24"));
    EXPECT_EQ(shown(window.field()), "29.02.2024");
}

TEST(DateEditTypingTest, LeavingTheFieldKeepsTheLastValidParts)
{
    TypingWindow window("C");
    ASSERT_TRUE(window.active());
    QTest::keyClick(&window.field(), Qt::Key_A, Qt::ControlModifier);
    window.type(QStringLiteral("7 Oct 20"));
    window.before().setFocus();
    EXPECT_EQ(window.field().date(), QDate(2026, 10, 7));
    EXPECT_EQ(shown(window.field()), "7 Oct 2026");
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

void PrintTo(const WheelCase& row, std::ostream* os)
{
    *os << row.name;
}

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
    QLineEdit* edit = field->findChild<QLineEdit*>();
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
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace orvella
