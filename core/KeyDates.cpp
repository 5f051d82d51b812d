#include "core/KeyDates.h"

#include "core/Calendar.h"
#include "core/DateValue.h"

#include <algorithm>
#include <array>

namespace orvella {

namespace {

// Which schedules of care a date belongs to.
enum Schedules : unsigned
{
    UkCare = 1,
    UsCare = 2,
    GeneralCare = 4,
    Everywhere = UkCare | UsCare | GeneralCare
};

unsigned scheduleBit(CareSchedule schedule)
{
    switch (schedule) {
    case CareSchedule::UK:
        return UkCare;
    case CareSchedule::US:
        return UsCare;
    case CareSchedule::General:
        break;
    }
    return GeneralCare;
}

struct KeyDateRule
{
    const char* id;
    unsigned schedules;
    const char* title;
    int firstDay;
    int lastDay;
    const char* note;
};

// The earliest a pregnancy is usually known: the first missed period.
constexpr int kKnownFrom = ageDays(4, 0);

// The due window's span, from which its note is written.
constexpr int kDueWindowFirst = kTermAgeDays;
constexpr int kDueWindowLast = kPostTermAgeDays;

// Timings from the NHS, NICE and UKHSA for the UK, ACOG and the CDC for the US, and for the general
// schedule only what holds across those and the WHO. A date that differs by country has one rule per
// schedule, under one id.
constexpr std::array kRules{
    KeyDateRule{"first-appointment", UkCare, "Booking appointment, by 10 weeks", kKnownFrom, ageDays(10, 0),
                "Contact a midwife or GP as soon as you know you are pregnant. This first appointment is "
                "usually best had by 10 weeks, as some tests are best done by then."},
    KeyDateRule{"first-appointment", UsCare, "First prenatal visit, by 10 weeks", kKnownFrom, ageDays(10, 0),
                "Call a doctor or midwife as soon as you know you are pregnant. The first visit is usually "
                "in the first trimester, best by 10 weeks."},
    KeyDateRule{"first-appointment", GeneralCare, "First pregnancy appointment, by 10 weeks", kKnownFrom,
                ageDays(10, 0),
                "Contact a midwife or doctor as soon as you know you are pregnant. A first appointment is "
                "usually best had by 10 weeks."},
    KeyDateRule{"dating-scan", Everywhere, "Dating scan", ageDays(10, 0), ageDays(13, 6),
                "A first scan usually checks how far along you are and fixes your due date."},
    KeyDateRule{"screening", UkCare, "Combined screening (UK)", ageDays(11, 2), ageDays(14, 1),
                "If you choose it, screening for Down's, Edwards' and Patau's syndromes usually needs a "
                "scan and a blood test within these days."},
    KeyDateRule{"screening", UsCare, "Cell-free DNA screening (US), from 10 weeks", ageDays(10, 0),
                ageDays(10, 0),
                "If you choose it, a blood test can usually screen for Down syndrome and some other "
                "conditions from 10 weeks on. Other screening tests have windows of their own."},
    KeyDateRule{"screening", GeneralCare, "First-trimester screening (where offered)", ageDays(11, 0),
                ageDays(13, 6),
                "Where it is offered and you choose it, screening for Down syndrome and some other "
                "conditions is usually done within these days."},
    KeyDateRule{"aspirin", UkCare, "Low-dose aspirin, if advised", ageDays(12, 0), ageDays(12, 0),
                "If your midwife or doctor advises it for a higher chance of pre-eclampsia, low-dose "
                "aspirin (75 to 150 mg a day) is usually taken from 12 weeks until the birth."},
    KeyDateRule{"aspirin", UsCare, "Low-dose aspirin, if advised", ageDays(12, 0), ageDays(12, 0),
                "If your doctor advises it for a higher chance of preeclampsia, low-dose aspirin (81 mg a "
                "day) is usually started between 12 and 28 weeks, best before 16 weeks, and taken until the "
                "birth."},
    KeyDateRule{"aspirin", GeneralCare, "Low-dose aspirin, if advised", ageDays(12, 0), ageDays(12, 0),
                "If your midwife or doctor advises it for a higher chance of pre-eclampsia, low-dose "
                "aspirin is usually taken every day from 12 weeks until the birth."},
    KeyDateRule{"second-trimester", Everywhere, "Second trimester begins", kSecondTrimesterAgeDays,
                kSecondTrimesterAgeDays, "Early sickness and tiredness usually ease around now."},
    KeyDateRule{"whooping-cough", UkCare, "Whooping cough vaccine (UK)", ageDays(16, 0), ageDays(32, 0),
                "In the UK this vaccine is usually offered from 16 weeks and is best had by 32 weeks. If you "
                "miss it, you can still have it later, up to the birth."},
    KeyDateRule{"whooping-cough", UsCare, "Whooping cough vaccine, Tdap (US)", ageDays(27, 0), ageDays(36, 6),
                "In the US the Tdap vaccine is usually given in each pregnancy from 27 through 36 weeks, "
                "early in this window if possible."},
    KeyDateRule{"whooping-cough", GeneralCare, "Whooping cough vaccine (where offered)", ageDays(14, 0),
                ageDays(37, 6),
                "Where it is offered, this vaccine is usually given in the second or third trimester, at "
                "least two weeks before the birth. Ask when it is given where you live."},
    KeyDateRule{"anatomy-scan", UkCare, "Mid-pregnancy scan (UK)", ageDays(18, 0), ageDays(20, 6),
                "This scan usually looks closely at how your baby is growing and forming."},
    KeyDateRule{"anatomy-scan", UsCare, "Anatomy scan (US)", ageDays(18, 0), ageDays(22, 6),
                "This scan usually looks closely at how your baby is growing and forming."},
    KeyDateRule{"anatomy-scan", GeneralCare, "Mid-pregnancy scan", ageDays(18, 0), ageDays(22, 6),
                "This scan usually looks closely at how your baby is growing and forming."},
    KeyDateRule{"glucose-screening", UkCare, "Glucose test, if offered (UK)", ageDays(24, 0), ageDays(28, 0),
                "In the UK a test for diabetes of pregnancy is usually offered in this window to those with "
                "a higher chance of it."},
    KeyDateRule{"glucose-screening", UsCare, "Glucose screening (US)", ageDays(24, 0), ageDays(28, 0),
                "In the US a test for diabetes of pregnancy is usually done for everyone in this window."},
    KeyDateRule{"glucose-screening", GeneralCare, "Glucose test (where offered)", ageDays(24, 0),
                ageDays(28, 0),
                "Where it is offered, a test for diabetes of pregnancy is usually done in this window."},
    KeyDateRule{"third-trimester", Everywhere, "Third trimester begins", kThirdTrimesterAgeDays,
                kThirdTrimesterAgeDays, "Checks usually become more frequent from now on."},
    KeyDateRule{"blood-tests-28", UkCare, "28-week blood tests", ageDays(28, 0), ageDays(28, 0),
                "A blood test usually checks again for anaemia and for antibodies against your baby's blood "
                "group."},
    KeyDateRule{"blood-tests-28", UsCare, "Blood tests around 28 weeks", ageDays(28, 0), ageDays(28, 0),
                "Blood tests usually check for anemia and, if you are Rh negative, for antibodies, often "
                "together with the glucose test."},
    KeyDateRule{"blood-tests-28", GeneralCare, "28-week blood tests", ageDays(28, 0), ageDays(28, 0),
                "A blood test usually checks again for anaemia and, if you are Rh negative, for "
                "antibodies."},
    KeyDateRule{"anti-d", UkCare, "Anti-D, if you are RhD negative", ageDays(28, 0), ageDays(28, 0),
                "If your blood group is RhD negative, you are usually offered an anti-D injection at 28 "
                "weeks, or one at 28 and one at 34 weeks, unless a test shows your baby is RhD negative "
                "too."},
    KeyDateRule{"anti-d", UsCare, "Rh immune globulin, if you are Rh negative", ageDays(28, 0),
                ageDays(28, 0),
                "If your blood type is Rh negative, a shot of Rh immune globulin (anti-D) is usually given "
                "at about 28 weeks."},
    KeyDateRule{"anti-d", GeneralCare, "Anti-D, if you are Rh negative", ageDays(28, 0), ageDays(28, 0),
                "If your blood group is Rh negative, an anti-D injection (Rh immune globulin) is usually "
                "offered at about 28 weeks."},
    KeyDateRule{"rsv", UkCare, "RSV vaccine (UK), from 28 weeks", ageDays(28, 0), ageDays(28, 0),
                "In the UK this vaccine is usually offered from 28 weeks, all year round. It works best "
                "given early, and can still be given up to the birth."},
    KeyDateRule{"rsv", UsCare, "RSV vaccine (US)", ageDays(32, 0), ageDays(36, 6),
                "In most of the US it is usually given in this window only from September to January, "
                "unless the baby is to have an antibody shot instead."},
    KeyDateRule{"group-b-strep", UsCare, "Group B strep swab (US)", ageDays(36, 0), ageDays(37, 6),
                "In the US a swab usually checks for group B strep in this window."},
    KeyDateRule{"term", Everywhere, "Term", kTermAgeDays, kTermAgeDays,
                "From now a baby is usually counted as born at term, not early."},
    KeyDateRule{"due-window", Everywhere, "Due window", kDueWindowFirst, kDueWindowLast, nullptr},
    KeyDateRule{"due-date", Everywhere, "Due date", kDaysToDueDate, kDaysToDueDate,
                "Babies usually come a little before or after this day; only a few arrive on it."},
    KeyDateRule{"induction", UkCare, "41 weeks: induction offered", ageDays(41, 0), ageDays(41, 0),
                "If labour has not started, you are usually offered an induction from 41 weeks. You can "
                "choose it, or choose to wait with closer checks."},
    KeyDateRule{"induction", UsCare, "41 weeks: induction considered", ageDays(41, 0), ageDays(41, 0),
                "If labor has not started, induction can be considered from 41 weeks, and checks on your "
                "baby usually start. Induction is usually recommended once you reach 42 weeks."},
    KeyDateRule{"induction", GeneralCare, "41 weeks: induction discussed", ageDays(41, 0), ageDays(41, 0),
                "If labour has not started, your midwife or doctor usually talks with you about inducing "
                "it."},
    KeyDateRule{"past-42-weeks", Everywhere, "42 weeks", kPostTermAgeDays, kPostTermAgeDays,
                "If your baby is not born yet, call your maternity unit: induction or closer checks are "
                "usually arranged by now."},
};

// Weeks and days after the birth.
struct PostnatalRule
{
    const char* id;
    unsigned schedules;
    const char* title;
    int firstDay;
    int lastDay;
    const char* note;
};

constexpr std::array kPostnatalRules{
    PostnatalRule{
        "postnatal-check", UkCare, "Postnatal check", ageDays(6, 0), ageDays(8, 0),
        "A check of how you are recovering, in body and mind, is usually offered 6 to 8 weeks after "
        "the birth, often by your GP."},
    PostnatalRule{
        "postnatal-check", GeneralCare, "Postnatal check", ageDays(6, 0), ageDays(8, 0),
        "A check of how you are recovering, in body and mind, is usually offered 6 to 8 weeks after "
        "the birth."},
    PostnatalRule{"postpartum-contact", UsCare, "Postpartum contact, within 3 weeks", ageDays(0, 0),
                  ageDays(3, 0),
                  "Contact with your doctor or midwife, in person or by phone, is usually advised within 3 "
                  "weeks of the birth."},
    PostnatalRule{"postnatal-check", UsCare, "Full postpartum visit, by 12 weeks", ageDays(3, 0),
                  ageDays(12, 0),
                  "A full visit about your recovery, your mood, feeding, sleep and birth control is usually "
                  "due by 12 weeks after the birth."},
};

QString dueWindowNote()
{
    const int before = (kDaysToDueDate - kDueWindowFirst) / 7;
    const int after = (kDueWindowLast - kDaysToDueDate) / 7;
    return QStringLiteral(
               "Most babies are born in this window, from %1 weeks before the due date to %2 weeks "
               "after it. A due date is usually only an estimate.")
        .arg(before)
        .arg(after);
}

KeyDate dateOf(const QString& id, const QString& title, const QString& note, KeyDate::CountedFrom from,
               QDate start, int firstDay, int lastDay)
{
    return {id,
            title,
            note,
            from,
            GestationalAge::fromDays(firstDay),
            GestationalAge::fromDays(lastDay),
            start.addDays(firstDay),
            start.addDays(lastDay)};
}

// The flu vaccine is offered at any stage of pregnancy while flu season lasts. The UK and the US run
// their campaigns from September to March; elsewhere the season depends on where she lives.
QList<KeyDate> fluVaccineDates(QDate lastPeriod, CareSchedule schedule)
{
    const QString id = QStringLiteral("flu-vaccine");
    const auto from = KeyDate::CountedFrom::LastPeriod;
    if (schedule == CareSchedule::General) {
        return {
            dateOf(id, QStringLiteral("Flu vaccine, in flu season"),
                   QStringLiteral("The flu vaccine is usually offered at any stage of pregnancy while flu "
                                  "season lasts where you live. Ask when it is given."),
                   from, lastPeriod, kKnownFrom, kDaysToDueDate)};
    }
    const bool uk = schedule == CareSchedule::UK;
    const QString title = uk ? QStringLiteral("Flu vaccine (UK)") : QStringLiteral("Flu vaccine (US)");
    const QString note =
        uk ? QStringLiteral(
                 "In the UK the flu vaccine is usually offered free in pregnancy from September to "
                 "March, at any stage of pregnancy. Have it as soon as you can.")
           : QStringLiteral("In the US the flu vaccine is usually advised at any stage of pregnancy in flu "
                            "season. September and October are good times, and later is still worth it.");
    const QDate known = lastPeriod.addDays(kKnownFrom);
    const QDate due = lastPeriod.addDays(kDaysToDueDate);
    QList<KeyDate> dates;
    for (int year = known.year() - 1; year <= due.year(); ++year) {
        const QDate first = std::max(known, QDate(year, 9, 1));
        const QDate last = std::min(due, QDate(year + 1, 3, 31));
        if (first > last)
            continue;
        // A pregnancy can meet the end of one season and the start of the next.
        const QString seasonId = dates.isEmpty() ? id : id + QStringLiteral("-2");
        dates.append(dateOf(seasonId, title, note, from, lastPeriod,
                            static_cast<int>(lastPeriod.daysTo(first)),
                            static_cast<int>(lastPeriod.daysTo(last))));
    }
    return dates;
}

void sortByFirstDay(QList<KeyDate>& dates)
{
    // Stable: dates that start on the same day keep the order of the rules.
    std::stable_sort(dates.begin(), dates.end(),
                     [](const KeyDate& a, const KeyDate& b) { return a.first < b.first; });
}

// Only days a calendar file can hold, up to 31 December 9999.
void dropUnwritableDates(QList<KeyDate>& dates)
{
    dates.removeIf([](const KeyDate& date) { return !isFieldDate(date.first) || !isFieldDate(date.last); });
}

QString weeksText(GestationalAge age)
{
    return age.days == 0 ? QString::number(age.weeks) : shortAgeText(age);
}

} // namespace

QList<KeyDate> keyDates(QDate lastPeriod, CareSchedule schedule)
{
    const unsigned bit = scheduleBit(schedule);
    QList<KeyDate> dates;
    for (const KeyDateRule& rule : kRules) {
        if ((rule.schedules & bit) == 0)
            continue;
        const QString note = rule.note ? QString::fromUtf8(rule.note) : dueWindowNote();
        dates.append(dateOf(QLatin1String(rule.id), QString::fromUtf8(rule.title), note,
                            KeyDate::CountedFrom::LastPeriod, lastPeriod, rule.firstDay, rule.lastDay));
    }
    dates.append(fluVaccineDates(lastPeriod, schedule));
    sortByFirstDay(dates);
    dropUnwritableDates(dates);
    return dates;
}

QList<KeyDate> postnatalDates(QDate birth, CareSchedule schedule)
{
    const unsigned bit = scheduleBit(schedule);
    QList<KeyDate> dates;
    for (const PostnatalRule& rule : kPostnatalRules) {
        if ((rule.schedules & bit) != 0) {
            dates.append(dateOf(QLatin1String(rule.id), QString::fromUtf8(rule.title),
                                QString::fromUtf8(rule.note), KeyDate::CountedFrom::Birth, birth,
                                rule.firstDay, rule.lastDay));
        }
    }
    sortByFirstDay(dates);
    dropUnwritableDates(dates);
    return dates;
}

QString shortAgeText(GestationalAge age)
{
    return QStringLiteral("%1+%2").arg(age.weeks).arg(age.days);
}

QString ageRangeText(const KeyDate& date)
{
    if (date.countedFrom == KeyDate::CountedFrom::Birth) {
        if (date.firstAge.totalDays() == 0)
            return QStringLiteral("within %1 weeks of the birth").arg(weeksText(date.lastAge));
        return QStringLiteral("%1 to %2 weeks after the birth")
            .arg(weeksText(date.firstAge), weeksText(date.lastAge));
    }
    if (!date.isWindow())
        return shortAgeText(date.firstAge);
    return QStringLiteral("%1 to %2").arg(shortAgeText(date.firstAge), shortAgeText(date.lastAge));
}

KeyDatesListing keyDatesListing(QDate lastPeriod, const QString& datingBasis, CareSchedule schedule,
                                const PregnancyEnd& end, const QLocale& locale)
{
    KeyDatesListing listing;
    switch (end.outcome) {
    case PregnancyOutcome::Ongoing: {
        listing.heading = QStringLiteral("Key dates");
        listing.introLines.append(
            QStringLiteral("Due date: %1").arg(locale.toString(dueDate(lastPeriod), QLocale::LongFormat)));
        QString counted = QStringLiteral("Counted from a last period of %1")
                              .arg(locale.toString(lastPeriod, QLocale::LongFormat));
        if (!datingBasis.isEmpty())
            counted += QStringLiteral(", ") + datingBasis;
        listing.introLines.append(counted + u'.');
        listing.dates = keyDates(lastPeriod, schedule);
        listing.caveat = keyDatesCaveat();
        break;
    }
    case PregnancyOutcome::Born:
        listing.heading = QStringLiteral("Key dates after the birth");
        listing.introLines.append(QStringLiteral("Counted from the birth on %1.")
                                      .arg(locale.toString(end.date, QLocale::LongFormat)));
        listing.dates = postnatalDates(end.date, schedule);
        listing.caveat =
            QStringLiteral("These are the usual times after a birth. Your midwife or doctor will "
                           "tell you what is offered where you live.");
        break;
    case PregnancyOutcome::Ended:
        listing.heading = QStringLiteral("Key dates");
        listing.caveat = QStringLiteral("Your midwife or doctor will arrange any care you need.");
        break;
    }
    if (listing.dates.isEmpty())
        listing.emptyText = QStringLiteral("There are no dates to show.");
    return listing;
}

QList<CalendarEvent> keyDateEvents(const QList<KeyDate>& dates, const KeyDateExport& how)
{
    QList<CalendarEvent> events;
    events.reserve(dates.size());
    for (const KeyDate& date : dates) {
        const bool past = date.isPast(how.today);
        if (past && !how.includePast)
            continue;
        const QString caveat = date.countedFrom == KeyDate::CountedFrom::Birth
                                   ? QStringLiteral("These are the usual times after a birth.")
                                   : keyDatesCaveat();
        CalendarEvent event;
        event.uid = QStringLiteral("%1-%2@orvella").arg(date.id, how.calendarId);
        event.first = date.first;
        event.last = date.last;
        event.summary = past ? date.title + QStringLiteral(" (past)") : date.title;
        const QString when = date.countedFrom == KeyDate::CountedFrom::Birth
                                 ? QStringLiteral("When: %1.").arg(ageRangeText(date))
                                 : QStringLiteral("When: %1 weeks.").arg(ageRangeText(date));
        event.description = QStringLiteral("%1\n%2\n%3").arg(date.note, when, caveat);
        event.reminder = how.remindDayBefore && !past;
        events.append(event);
    }
    return events;
}

QString keyDatesCaveat()
{
    return QStringLiteral("These are the usual times, counted from your last period. Your midwife or doctor "
                          "will tell you what is offered where you live.");
}

} // namespace orvella
