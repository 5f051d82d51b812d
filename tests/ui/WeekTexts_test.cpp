// The week texts against the week rule of content/README.md: term and trimester labels only in the
// weeks they are true for, the baby's size as content/growth.csv gives it, the warning signs in bold in
// every week where they matter, no reassurance about a warning sign without when to call, and the words
// the texts agree on. The texts shown after a birth or the end of a pregnancy follow the same rules for
// warnings and words, and say everything in their own sentences.

#include "RowName.h"
#include "core/Calendar.h"
#include "core/IniFile.h"
#include "ui/RtfReader.h"

#include <QFile>
#include <QFont>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

constexpr int kLastWeek = 44;
// The last week with a row in the growth table, and the tolerance of a size quoted from it.
constexpr int kLastGrowthWeek = 40;
constexpr double kSizeTolerance = 0.10;

const QString kDataFile = QStringLiteral(ORVELLA_SOURCE_DIR "/Data/Data.prd");
const QString kGrowthFile = QStringLiteral(ORVELLA_SOURCE_DIR "/content/growth.csv");

// Stands for every character that is not bold in Pane::boldOnly, so that a pattern cannot run from one
// bold stretch into the next.
constexpr char16_t kNotBold = u'|';

QRegularExpression pattern(const char* text)
{
    return QRegularExpression(QString::fromUtf8(text), QRegularExpression::CaseInsensitiveOption);
}

// One text as its pane shows it.
struct Pane
{
    int week = 0;
    QString name; // "WebMDWeek16/BabyData"
    QString shown;
    QString boldOnly; // `shown` with every character that is not bold replaced by kNotBold
    bool baby = false;
    bool month = false;
};

// `week` 0 stands for a text shown after the pregnancy.
Pane makePane(int week, const QString& name, const QString& text)
{
    Pane pane;
    pane.week = week;
    pane.name = name;
    if (!isRtf(text)) {
        pane.shown = text;
        pane.boldOnly = QString(text.size(), kNotBold);
        return pane;
    }
    QTextDocument document;
    renderRtf(document, text, QTextCharFormat());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QString piece = fragment.text();
            piece.replace(QChar(0x2028), u'\n');
            pane.shown += piece;
            pane.boldOnly +=
                fragment.charFormat().fontWeight() >= QFont::Bold ? piece : QString(piece.size(), kNotBold);
        }
        pane.shown += u'\n';
        pane.boldOnly += kNotBold;
    }
    return pane;
}

const std::vector<Pane>& panes()
{
    static const std::vector<Pane> all = [] {
        struct Source
        {
            const char* prefix;
            const char* key;
        };
        constexpr Source sources[] = {{"WebMDWeek", "MonthData"},     {"WebMDWeek", "BabyData"},
                                      {"WebMDWeek", "MomData"},       {"WebMDWeek", "WeekTipData"},
                                      {"KidsHealthWeek", "BabyData"}, {"KidsHealthWeek", "MomData"}};
        const IniFile data(kDataFile);
        std::vector<Pane> result;
        for (int week = 1; week <= kLastWeek; ++week) {
            for (const Source& source : sources) {
                const QString section = QLatin1String(source.prefix) + QString::number(week);
                Pane pane = makePane(week, section + u'/' + QLatin1String(source.key),
                                     data.readString(section, QLatin1String(source.key), {}));
                pane.baby = qstrcmp(source.key, "BabyData") == 0;
                pane.month = qstrcmp(source.key, "MonthData") == 0;
                result.push_back(std::move(pane));
            }
        }
        return result;
    }();
    return all;
}

// The texts Orvella shows beside the summary once the pregnancy has ended: after a birth, or after an end
// of any other kind.
struct AftercareText
{
    const char* section;
    const char* key;
};

constexpr AftercareText kAftercareTexts[] = {{"AfterTheBirth", "WarningSigns"},
                                             {"AfterTheBirth", "Feelings"},
                                             {"AfterTheBirth", "Checkup"},
                                             {"PregnancyEnded", "Support"},
                                             {"PregnancyEnded", "Organisations"}};

const std::vector<Pane>& aftercarePanes()
{
    static const std::vector<Pane> all = [] {
        const IniFile data(kDataFile);
        std::vector<Pane> result;
        for (const AftercareText& text : kAftercareTexts) {
            result.push_back(
                makePane(0, QStringLiteral("%1/%2").arg(QLatin1String(text.section), QLatin1String(text.key)),
                         data.readString(QLatin1String(text.section), QLatin1String(text.key), {})));
        }
        return result;
    }();
    return all;
}

// The week texts and the texts shown after the pregnancy.
const std::vector<Pane>& allPanes()
{
    static const std::vector<Pane> all = [] {
        std::vector<Pane> result = panes();
        std::ranges::copy(aftercarePanes(), std::back_inserter(result));
        return result;
    }();
    return all;
}

std::string placeOf(const Pane& pane)
{
    const std::string when = pane.week == 0 ? "after the pregnancy" : "week " + std::to_string(pane.week);
    return when + ", " + pane.name.toStdString();
}

QStringList sentences(const QString& text)
{
    static const QRegularExpression end(QStringLiteral(R"((?<=[.!?:;])\s+|\n+)"));
    return text.split(end, Qt::SkipEmptyParts);
}

// ---------------------------------------------------------------------------------------------------
// Term and trimester claims.
//
// A claim says what the pregnancy or the baby is now: "you are now full term", "your baby is
// considered early term", "welcome to the third trimester", "this is the last week of the first
// trimester", "your due date has arrived". It is allowed only in the weeks where it is true on every
// day. A sentence that ties a label to a number of weeks ("full term starts at 39 weeks", "from 42
// weeks a pregnancy is post-term") or looks ahead to "next week" is a reference, not a claim;
// numbers in the week's own count are checked by SameWeekNumber below.

struct ClaimRule
{
    const char* name;
    const char* pattern;
    int firstWeek; // allowed weeks; firstWeek > lastWeek means nowhere
    int lastWeek;
    bool referencesPass; // sentences with a number of weeks or a look ahead are not claims
    std::vector<const char*> claims;
    std::vector<const char*> passes;
};

// A subject and the present-tense words that may stand between it and the label.
#define SUBJECT                                                                                                                    \
    R"((?:\byou're|\byou|\byour baby|\byour pregnancy|\bbaby|\bpregnancy|\bbeing|\bbab(?:y|ies) born (?:this week|now|today))\s+)" \
    R"((?:(?:are|is|'re|become|becomes|count|counts|now|officially|considered|classed|called|as|already|still|would|be|have|has|reached|at)\s+)*)"

const ClaimRule kClaimRules[] = {
    {"EarlyTerm",
     SUBJECT R"(early[- ]term\b)",
     38,
     39,
     true,
     {"From this week your baby is considered early term.", "At this point you are early term."},
     {"Early term starts at 37 weeks 0 days.", "Your baby will be early term next week."}},
    {"FullTerm",
     SUBJECT R"(full[- ]term\b)",
     40,
     41,
     true,
     {"Your baby is now full term.", "Now that you are full term, labor may start.", "You're full term."},
     {"Full term starts at 39 weeks 0 days.", "Babies born at full term do best.",
      "Your baby will be full term from week 40."}},
    {"LateTerm",
     SUBJECT R"(late[- ]term\b)",
     42,
     42,
     true,
     {"You are now late term.", "Being late term can feel like limbo."},
     {"A pregnancy is late term from 41 weeks 0 days."}},
    {"PostTerm",
     SUBJECT R"(post[- ]?term\b)",
     43,
     kLastWeek,
     true,
     {"If you are now post-term, your care team will plan the birth.", "Your pregnancy is post-term."},
     {"From 42 weeks 0 days a pregnancy is post-term.", "Post-term care means closer checks."}},
    {"Term",
     SUBJECT R"(term\b)",
     38,
     kLastWeek,
     true,
     {"Your baby is now term.", "You are at term."},
     {"Babies born at term from 37 weeks do well.", "In the long term it helps."}},
    {"LatePreterm",
     SUBJECT R"(late[- ]preterm\b)",
     35,
     37,
     true,
     {"A baby born this week would be late preterm."},
     {"Babies born from 34 weeks 0 days are late preterm."}},
    {"Preterm",
     SUBJECT R"((?:preterm|premature)\b)",
     1,
     37,
     true,
     {"Your baby is still preterm."},
     {"Labor before 37 weeks is preterm."}},
    {"SecondTrimester",
     R"((?:welcome to|(?:you|you're|your baby|your pregnancy)\s+(?:(?:are|is|have|has|now|just)\s+)*)"
     R"((?:in|into|entering|entered|enters?|reached|reaches|reach|starting|starts?|beginning|begins?))\s+)"
     R"((?:the|your)\s+second trimester|second trimester\s+(?:starts|begins|has begun|has started))"
     R"(\s+(?:this week|now|today)|start of (?:the|your) second trimester)",
     15,
     28,
     true,
     {"Welcome to the second trimester.", "Your baby enters the second trimester measuring 8 cm.",
      "The second trimester begins this week.", "You are now in the second trimester."},
     {"The second trimester starts at 14 weeks 0 days.", "Many women feel better in the second trimester."}},
    {"ThirdTrimester",
     R"((?:welcome to|(?:you|you're|your baby|your pregnancy)\s+(?:(?:are|is|have|has|now|just)\s+)*)"
     R"((?:in|into|entering|entered|enters?|reached|reaches|reach|starting|starts?|beginning|begins?))\s+)"
     R"((?:the|your)\s+third trimester|third trimester\s+(?:starts|begins|has begun|has started))"
     R"(\s+(?:this week|now|today)|start of (?:the|your) third trimester)",
     29,
     kLastWeek,
     true,
     {"Welcome to the third trimester.", "The third trimester begins now and lasts until the birth.",
      "At the start of the third trimester, your baby weighs about 1 kg."},
     {"The third trimester starts at 28 weeks 0 days.", "Sleep on your side in the third trimester."}},
    {"FirstTrimesterEnding",
     R"((?:last|final) week of (?:the|your) first trimester|first trimester (?:ends|closes|is ending|is closing|)"
     R"(comes to an end|draws to a close)|(?:you are|you're)\s+(?:now\s+)?(?:reaching|at|nearing) the end of )"
     R"((?:the|your) first trimester)",
     14,
     14,
     true,
     {"This is the last week of the first trimester.", "In week 13, the last week of the first trimester",
      "You are reaching the end of your first trimester."},
     {"The first trimester ends at 13 weeks 6 days.",
      "Nausea often eases toward the end of the first trimester.",
      "The eyelids, fused since the end of the first trimester, now open."}},
    {"SecondTrimesterEnding",
     R"((?:last|final) week of (?:the|your) second trimester|second trimester (?:ends|closes|is ending|)"
     R"(is closing|comes to an end|draws to a close)|(?:you are|you're)\s+(?:now\s+)?(?:reaching|at|nearing) )"
     R"(the end of (?:the|your) second trimester)",
     28,
     28,
     true,
     {"As the second trimester closes, you may get out of breath.",
      "You are reaching the end of the second trimester."},
     {"The second trimester ends at 27 weeks 6 days."}},
    {"DueDateArrives",
     R"(due date (?:has arrived|is here|is today|arrives|has come|falls this week|is this week)|)"
     R"((?:reached|reaching|reach) (?:your|the) due date|(?:this week|today) is your due date|)"
     R"(week (?:starts|begins) on your due date)",
     41,
     41,
     false,
     {"Your due date has arrived.", "Reaching your due date without signs of labor is common.",
      "This week begins on your due date."},
     {"Your due date is the first day of week 41.", "Few babies arrive on the due date."}},
    {"PastDueDate",
     R"((?:you are|you're|now that you are|now that you're)\s+(?:now\s+)?(?:overdue|past (?:your|the) due date))",
     42,
     kLastWeek,
     false,
     {"You are now past your due date.", "You're overdue."},
     {"If you go past your due date, you will be offered a sweep."}},
    {"DueDateInWeek40",
     R"(due date[^.]{0,30}\b(?:in|at the end of|during) week 40\b|week 40 ends (?:on|with) (?:your|the) due date)",
     1,
     0,
     false,
     {"Month nine runs from week 35 to your due date at the end of week 40."},
     {"Your due date is the first day of week 41.", "Week 40 is the last week before your due date."}},
};

#undef SUBJECT

// Numbers of weeks, and words that look ahead, make a sentence a reference rather than a claim.
bool isReference(const QString& sentence)
{
    static const QRegularExpression marks = pattern(R"(\b\d+\s*weeks?\b|\d+\+\d|\bnext week\b)");
    return sentence.contains(marks);
}

bool claims(const ClaimRule& rule, const QRegularExpression& claim, const QString& sentence)
{
    if (rule.referencesPass && isReference(sentence))
        return false;
    return sentence.contains(claim);
}

class ClaimRules : public ::testing::TestWithParam<ClaimRule>
{};

TEST_P(ClaimRules, CatchClaimsAndLetReferencesPass)
{
    const ClaimRule& rule = GetParam();
    const QRegularExpression claim = pattern(rule.pattern);
    for (const char* example : rule.claims)
        EXPECT_TRUE(claims(rule, claim, QString::fromUtf8(example))) << example;
    for (const char* reference : rule.passes)
        EXPECT_FALSE(claims(rule, claim, QString::fromUtf8(reference))) << reference;
}

TEST_P(ClaimRules, NoClaimOutsideItsWeeks)
{
    const ClaimRule& rule = GetParam();
    const QRegularExpression claim = pattern(rule.pattern);
    for (const Pane& pane : panes()) {
        if (pane.week >= rule.firstWeek && pane.week <= rule.lastWeek)
            continue;
        for (const QString& sentence : sentences(pane.shown))
            EXPECT_FALSE(claims(rule, claim, sentence))
                << pane.name.toStdString() << ": " << sentence.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(WeekTexts, ClaimRules, ::testing::ValuesIn(kClaimRules), RowName());

// Week N holds N-1 completed weeks, so "at 37 weeks you are early term" is wrong in week 37 on every
// day: there the week's own number, said as a number of weeks, is the other count. An exact age
// ("starts at 14 weeks 0 days") says plainly which day it means.
TEST(WeekTexts, SameWeekNumberIsNeverTheCompletedWeeks)
{
    for (const Pane& pane : panes()) {
        const QString n = QString::number(pane.week);
        const QRegularExpression otherCount(
            QStringLiteral(
                R"((?:\bat %1 weeks\b|\b(?:you are|you're|are now)\s+(?:now\s+)?%1 weeks\b)(?! \d+ days?)|\b%1 weeks pregnant\b|\b%1-week\b)")
                .arg(n),
            QRegularExpression::CaseInsensitiveOption);
        const auto match = otherCount.match(pane.shown);
        EXPECT_FALSE(match.hasMatch()) << pane.name.toStdString() << ": " << match.captured().toStdString();
    }
}

// ---------------------------------------------------------------------------------------------------
// Sizes.

struct GrowthRow
{
    double lengthCm = 0;
    double weightG = 0; // 0: under 1 g
};

QStringList csvFields(const QString& line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted)
            fields << std::exchange(field, {});
        else
            field += c;
    }
    fields << field;
    return fields;
}

std::map<int, GrowthRow> growthTable()
{
    QFile file(kGrowthFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList header = csvFields(lines.value(0).trimmed());
    const qsizetype weekColumn = header.indexOf(QStringLiteral("week"));
    const qsizetype lengthColumn = header.indexOf(QStringLiteral("length_cm"));
    const qsizetype weightColumn = header.indexOf(QStringLiteral("weight_g"));
    EXPECT_GE(std::min({weekColumn, lengthColumn, weightColumn}), 0) << "growth.csv columns";
    std::map<int, GrowthRow> rows;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = csvFields(lines[i].trimmed());
        const QString weight = fields.value(weightColumn);
        rows[fields.value(weekColumn).toInt()] = {fields.value(lengthColumn).toDouble(),
                                                  weight.startsWith(u'<') ? 0.0 : weight.toDouble()};
    }
    return rows;
}

enum class Measure
{
    Weight,
    Length
};

struct Figure
{
    Measure measure;
    double value; // grams or centimeters
    QString text;
};

// Every weight and length in a text, in grams and centimeters: "about 150 g (5 oz)", "1.5 to 2 kg",
// "7 lb 15 oz", "about 16 cm". Rates ("200 g a week") are not sizes.
std::vector<Figure> figures(QString text)
{
    std::vector<Figure> result;
    static const QRegularExpression poundsAndOunces =
        pattern(R"(\b(\d+)\s*(?:lb|lbs|pounds?)\s*(\d+)\s*(?:oz|ounces?)\b)");
    for (auto it = poundsAndOunces.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        result.push_back({Measure::Weight,
                          match.captured(1).toDouble() * 453.592 + match.captured(2).toDouble() * 28.3495,
                          match.captured()});
    }
    text.replace(poundsAndOunces, QStringLiteral("#"));

    static const QRegularExpression amount = pattern(
        R"((\d+(?:\.\d+)?)\s*(?:(?:to|-|and|or)\s*(\d+(?:\.\d+)?)\s*)?)"
        R"((kilograms?|kilos?|kg|grams?|g|pounds?|lbs?|ounces?|oz|centimeters?|cm|millimeters?|mm|inch(?:es)?)\b)"
        R"((\s*(?:a|per|each|every)\s+(?:week|day))?)");
    static const std::map<QString, std::pair<Measure, double>> units = {
        {QStringLiteral("kg"), {Measure::Weight, 1000}},
        {QStringLiteral("kilo"), {Measure::Weight, 1000}},
        {QStringLiteral("kilogram"), {Measure::Weight, 1000}},
        {QStringLiteral("g"), {Measure::Weight, 1}},
        {QStringLiteral("gram"), {Measure::Weight, 1}},
        {QStringLiteral("lb"), {Measure::Weight, 453.592}},
        {QStringLiteral("pound"), {Measure::Weight, 453.592}},
        {QStringLiteral("oz"), {Measure::Weight, 28.3495}},
        {QStringLiteral("ounce"), {Measure::Weight, 28.3495}},
        {QStringLiteral("cm"), {Measure::Length, 1}},
        {QStringLiteral("centimeter"), {Measure::Length, 1}},
        {QStringLiteral("mm"), {Measure::Length, 0.1}},
        {QStringLiteral("millimeter"), {Measure::Length, 0.1}},
        {QStringLiteral("inch"), {Measure::Length, 2.54}},
    };
    for (auto it = amount.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        if (!match.captured(4).isEmpty())
            continue;
        QString unit = match.captured(3).toLower();
        if (unit == u"inches")
            unit = QStringLiteral("inch");
        else if (unit.size() > 2 && unit.endsWith(u's'))
            unit.chop(1);
        const auto [measure, factor] = units.at(unit);
        for (const int group : {1, 2}) {
            if (!match.captured(group).isEmpty())
                result.push_back({measure, match.captured(group).toDouble() * factor, match.captured()});
        }
    }
    return result;
}

TEST(WeekTexts, FiguresAreReadWithTheirUnits)
{
    const auto found = figures(QStringLiteral("about 150 g (5 oz), 1.5 to 2 kg, 7 lb 15 oz, 16 cm, "
                                              "4 mm, 6 inches, 400 micrograms, 200 mg, 200 g a week"));
    std::vector<double> values(found.size());
    std::ranges::transform(found, values.begin(), &Figure::value);
    const std::vector<double> expected = {
        7 * 453.592 + 15 * 28.3495, 150, 5 * 28.3495, 1500, 2000, 16, 0.4, 6 * 2.54};
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], 0.01) << i;
}

struct SizeRange
{
    double lowest;
    double highest; // infinity: no upper bound
};

std::optional<SizeRange> allowedSize(const std::map<int, GrowthRow>& rows, int fromRow, int toRow,
                                     Measure measure, bool openEnded)
{
    std::optional<SizeRange> range;
    for (int row = fromRow; row <= toRow; ++row) {
        const auto found = rows.find(row);
        if (found == rows.end())
            continue;
        const double value = measure == Measure::Weight ? found->second.weightG : found->second.lengthCm;
        // A weight under 1 g may be quoted as anything up to 1 g.
        const double high = measure == Measure::Weight && value == 0 ? 1 / (1 + kSizeTolerance) : value;
        if (!range)
            range = SizeRange{value, high};
        range->lowest = std::min(range->lowest, value);
        range->highest = std::max(range->highest, high);
    }
    if (!range)
        return range;
    range->lowest *= 1 - kSizeTolerance;
    range->highest =
        openEnded ? std::numeric_limits<double>::infinity() : range->highest * (1 + kSizeTolerance);
    return range;
}

// A baby text quotes its own week's row (within 10 %); past the table's last week no figure may fall
// below that week's. A month text spans from the size at the start of its first week to the size at the
// end of its last.
TEST(WeekTexts, SizesAgreeWithTheGrowthTable)
{
    const auto rows = growthTable();
    ASSERT_EQ(rows.size(), 39U);
    ASSERT_EQ(rows.rbegin()->first, kLastGrowthWeek);
    for (const Pane& pane : panes()) {
        if (!pane.baby && !pane.month)
            continue;
        int fromRow = pane.week;
        int toRow = pane.week;
        if (pane.month) {
            const int month = monthNumber(pane.week);
            fromRow = kLastWeek;
            toRow = 1;
            for (int week = 1; week <= kLastWeek; ++week) {
                if (monthNumber(week) == month) {
                    fromRow = std::min(fromRow, week - 1);
                    toRow = std::max(toRow, week);
                }
            }
        }
        const bool pastTable = toRow > kLastGrowthWeek;
        for (const Figure& figure : figures(pane.shown)) {
            std::optional<SizeRange> range;
            if (pane.baby && pastTable) {
                range = allowedSize(rows, kLastGrowthWeek, kLastGrowthWeek, figure.measure, true);
                range->lowest /= 1 - kSizeTolerance;
            } else {
                range = allowedSize(rows, fromRow, toRow, figure.measure, pastTable);
            }
            if (!range) {
                ADD_FAILURE() << pane.name.toStdString() << ": no size to quote, yet \""
                              << figure.text.toStdString() << '"';
                continue;
            }
            EXPECT_TRUE(figure.value >= range->lowest && figure.value <= range->highest)
                << pane.name.toStdString() << ": \"" << figure.text.toStdString() << "\" is " << figure.value
                << ", the table allows " << range->lowest << " to " << range->highest;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Warnings.

struct WeekSpan
{
    int first;
    int last;
};

struct WarningSign
{
    const char* name;
    std::vector<WeekSpan> weeks;
    const char* pattern; // matched within one bold stretch of a text of the week
};

// Within one bold stretch and one sentence.
#define SAME(words) "(?=[^.|]*" words ")"

const WarningSign kWarningSigns[] = {
    {"Bleeding", {{5, kLastWeek}}, R"(\bbleed(?:ing)?\b)"},
    {"AntiDWithin72Hours", {{13, kLastWeek}}, SAME(R"(\banti-D\b)") SAME(R"(\b72 hours\b)")},
    {"ChickenpoxOrRash", {{5, kLastWeek}}, SAME(R"(\bchickenpox\b)") SAME(R"(\brash\b)")},
    {"EctopicPain", {{5, 8}}, SAME(R"(\bone side\b)") SAME(R"(\bshoulder\b)")},
    {"EmergencyNumber", {{5, kLastWeek}}, R"(\bemergency number\b)"},
    {"FeverOrShivering", {{5, kLastWeek}}, R"(\btemperature of 38\b[^|]{0,40}\bshivering\b)"},
    {"ItchingOfPalmsOrSoles",
     {{17, 17}, {30, kLastWeek}},
     SAME(R"(\bitching\b)") SAME(R"(\bpalms\b)") SAME(R"(\bsoles\b)")},
    {"DomesticAbuse", {{9, 9}, {21, 21}, {33, 33}}, R"(\bdomestic abuse\b)"},
    {"NoMovementsBy24Weeks", {{21, 25}}, SAME(R"(\bmov)") SAME(R"(\bby 24 weeks\b)")},
    {"ReducedMovements", {{25, kLastWeek}}, SAME(R"(\bmovements\b)") SAME(R"(\b(?:slow|stop|change))")},
    {"Preeclampsia",
     {{21, kLastWeek}},
     SAME(R"(\bheadache\b)") SAME(R"(\bvision\b)") SAME(R"(\bswelling\b)")},
    {"WatersBreaking", {{21, kLastWeek}}, R"(\bwaters\b)"},
    {"PretermLabor", {{21, 37}}, SAME(R"(\bbefore 37 weeks\b)") SAME(R"(\b(?:tightenings|contractions)\b)")},
    {"ShowBefore37Weeks", {{35, 37}}, SAME(R"(\bshow\b)") SAME(R"(\bbefore 37 weeks\b)")},
};

#undef SAME

class WarningSigns : public ::testing::TestWithParam<WarningSign>
{};

TEST_P(WarningSigns, AreBoldInEveryWeekWhereTheyMatter)
{
    const WarningSign& sign = GetParam();
    const QRegularExpression wanted = pattern(sign.pattern);
    for (const WeekSpan& span : sign.weeks) {
        for (int week = span.first; week <= span.last; ++week) {
            bool found = false;
            for (const Pane& pane : panes())
                found = found || (pane.week == week && pane.boldOnly.contains(wanted));
            EXPECT_TRUE(found) << "week " << week;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WeekTexts, WarningSigns, ::testing::ValuesIn(kWarningSigns), RowName());

// The warning signs of the texts shown after the pregnancy, each in bold in its own text.
struct AftercareWarning
{
    const char* name;
    const char* text; // "AfterTheBirth/WarningSigns"
    const char* pattern;
};

const AftercareWarning kAftercareWarnings[] = {
    {"EmergencyNumbers", "AfterTheBirth/WarningSigns", R"((?=[^|]*\b999\b)(?=[^|]*\b911\b))"},
    {"HeavyBleeding", "AfterTheBirth/WarningSigns", R"(\b(?:heavy bleeding|bleeding that soaks)\b)"},
    {"LargeClots", "AfterTheBirth/WarningSigns", R"(\bclots\b)"},
    {"Fever", "AfterTheBirth/WarningSigns", R"(\btemperature of 38\b)"},
    {"Shivering", "AfterTheBirth/WarningSigns", R"(\bshivering\b)"},
    {"SevereHeadache", "AfterTheBirth/WarningSigns", R"(\bsevere headache\b)"},
    {"VisionChanges", "AfterTheBirth/WarningSigns", R"(\bvision\b)"},
    {"Swelling", "AfterTheBirth/WarningSigns", R"(\bswelling\b)"},
    {"PreeclampsiaAfterTheBirth", "AfterTheBirth/WarningSigns",
     R"(\bpreeclampsia can start after the birth\b)"},
    {"ChestPain", "AfterTheBirth/WarningSigns", R"(\bchest pain\b)"},
    {"Breathlessness", "AfterTheBirth/WarningSigns", R"(\b(?:trouble breathing|breathless\w*)\b)"},
    {"PainfulSwollenCalf", "AfterTheBirth/WarningSigns", R"(\bcalf\b[^|]*\bpainful\b[^|]*\bswollen\b)"},
    {"WoundRedOrSmelling", "AfterTheBirth/WarningSigns", R"(\bwound\b[^|.]*\bred\b[^|.]*\bsmell)"},
    {"ThoughtsOfHarm", "AfterTheBirth/WarningSigns", R"(\bthoughts of harming yourself or your baby\b)"},
    {"ThoughtsOfHarm", "AfterTheBirth/Feelings", R"(\bthoughts of harming yourself or your baby\b)"},
    {"CrisisNumbers", "AfterTheBirth/Feelings", R"((?=[^|]*\b999\b)(?=[^|]*\b911\b)(?=[^|]*\b988\b))"},
    {"HeavyBleeding", "PregnancyEnded/Support", R"(\bheavy bleeding\b)"},
    {"Fever", "PregnancyEnded/Support", R"(\btemperature of 38\b)"},
    {"Shivering", "PregnancyEnded/Support", R"(\bshivering\b)"},
    {"SeverePain", "PregnancyEnded/Support", R"(\bsevere pain\b)"},
    {"FeelingVeryUnwell", "PregnancyEnded/Support", R"(\bfeel(?:ing)? very unwell\b)"},
    {"EmergencyNumbers", "PregnancyEnded/Support", R"((?=[^|]*\b999\b)(?=[^|]*\b911\b))"},
};

class AftercareWarnings : public ::testing::TestWithParam<AftercareWarning>
{};

TEST_P(AftercareWarnings, AreBold)
{
    const AftercareWarning& warning = GetParam();
    const auto pane = std::ranges::find(aftercarePanes(), QString::fromUtf8(warning.text), &Pane::name);
    ASSERT_NE(pane, aftercarePanes().end()) << warning.text;
    EXPECT_TRUE(pane->boldOnly.contains(pattern(warning.pattern))) << warning.text;
}

INSTANTIATE_TEST_SUITE_P(AftercareTexts, AftercareWarnings, ::testing::ValuesIn(kAftercareWarnings),
                         [](const auto& row) {
                             return std::string(row.param.name) + "In" +
                                    QString::fromUtf8(row.param.text).section(u'/', 1).toStdString();
                         });

// Every warning looks the same wherever it stands: a word of urgency outside bold is a warning that
// lost its emphasis.
TEST(WeekTexts, UrgencyIsAlwaysBold)
{
    static const QRegularExpression urgent = pattern(
        R"(\b(?:(?<!\ball )at once|straight away|right away|immediately|without delay|the same day|urgent(?:ly)?|emergency)\b)");
    for (const Pane& pane : allPanes()) {
        for (auto it = urgent.globalMatch(pane.shown); it.hasNext();) {
            const auto match = it.next();
            EXPECT_FALSE(pane.boldOnly.mid(match.capturedStart(), match.capturedLength()).contains(kNotBold))
                << placeOf(pane) << ": \"" << match.captured().toStdString() << "\" is not bold";
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Reassurance.
//
// A sentence that calls a warning sign normal, common or harmless teaches her to wait it out. Wherever a
// text names such a sign together with a reassuring word, the same sentence also says when to call.
// The sentence runs to its full stop: "Mild cramps are common; severe pain needs a call" says both.

struct SignThatNeedsACall
{
    const char* name;
    std::vector<WeekSpan> weeks; // the weeks in which it is a warning sign
    bool afterThePregnancy;      // a warning sign in the texts shown after a birth or a loss too
    const char* pattern;
};

const SignThatNeedsACall kSignsThatNeedACall[] = {
    {"Bleeding", {{5, kLastWeek}}, true, R"(\bbleed(?:s|ing)?\b(?! gums)|\bspotting\b)"},
    {"BlurredOrChangedVision",
     {{1, kLastWeek}},
     true,
     R"(\bvision\b|\bblurr(?:ed|ing|y)\b|\bflashing lights\b|\bspots before\b)"},
    {"SevereHeadache",
     {{1, kLastWeek}},
     true,
     R"(\b(?:severe|bad|sudden|worsening|persistent) headaches?\b|\bheadaches? that (?:is|are|will not|does not|do not)\b)"},
    {"FluidLeaking",
     {{1, kLastWeek}},
     false,
     R"(\bfluid (?:leak\w*|from)\b|\bleak\w* (?:of )?fluid\b|\b(?:gush|trickle)\b|\bwaters\b)"},
    {"ReducedOrChangedMovements",
     {{24, kLastWeek}},
     false,
     R"(\b(?:mov(?:e|es|ing|ements?)|kicks?)\b[^.;]{0,40}\b(?:less|fewer|slow(?:s|ing|er)?|stop(?:s|ped)?|)"
     R"(change[sd]?|reduced?|quieter)\b|\b(?:reduced|fewer|less|slower|changed?|quieter) (?:\w+ )?(?:movements|kicks)\b)"},
    {"ItchingOfPalmsOrSoles",
     {{1, kLastWeek}},
     false,
     R"(\bitch\w*\b[^.]{0,60}\b(?:palms?|soles?|hands|feet)\b|\b(?:palms?|soles?)\b[^.]{0,40}\bitch\w*)"},
    {"FeverOrShivering",
     {{1, kLastWeek}},
     true,
     R"(\bfever\w*|\bshiver\w*|\bchills\b|\bhigh temperature\b|\btemperature of 38\b)"},
    {"CalfPain",
     {{1, kLastWeek}},
     true,
     R"(\b(?:pain\w*|swell\w*|swollen|tender\w*|warm\w*|red(?:ness)?)\b[^.]{0,40}\b(?:calf|calves)\b|)"
     R"(\b(?:calf|calves)\b[^.]{0,30}\b(?:pain\w*|swell\w*|swollen|tender\w*)\b)"},
    {"ChestPain", {{1, kLastWeek}}, true, R"(\bchest pain\b|\bpain in (?:your|the) chest\b)"},
    {"RegularTighteningsBefore37Weeks",
     {{1, 37}},
     false,
     R"(\b(?:regular|painful|stronger|more often|more frequent)\b[^.]{0,30}\b(?:tightenings|contractions)\b|)"
     R"(\b(?:tightenings|contractions)\b[^.]{0,40}\b(?:regular|painful|stronger|more often|more frequent|)"
     R"(closer together)\b|\b(?:early|start of|signs of|starting) labor\b|)"
     R"(\blabor (?:starts|begins|starting|could begin|may begin|can begin)\b)"},
    {"PainOnOneSideOrLowInTheBellyEarly",
     {{5, 16}},
     true,
     R"(\bone side\b|\bshoulder[- ]tip\b|\btip of (?:a|your|the) shoulder\b|\b(?<!leg )cramp(?:s|ing)?\b|)"
     R"(\b(?:pains?|twinges?|aches?|aching)\b[^.]{0,40}\b(?:belly|abdomen|tummy|groin)\b)"},
};

// Words that tell her a sign is nothing to act on.
const char* const kReassuringWords[] = {
    R"(\bnormal\b)",
    R"(\bcommon\b)",
    R"(\busual(?:ly)?\b)",
    R"(\bharmless\b)",
    R"(\bnothing to worry\b)",
    R"(\b(?:don't|do not|no need to) worry\b)",
    R"(\bno cause for concern\b)",
    R"(\bto be expected\b)",
    R"(\boften best spent at home\b)",
    R"(\b(?:some|many|most) women (?:notice|get|have|feel|find)\b)",
};

// Words that tell her when to call. "Called" names something and calls no one.
const char* const kWhenToCall[] = {
    R"(\bcall(?:s|ing)?\b)",
    R"(\bcontact\b)",
    R"(\btell (?:your|the|a) (?:midwife|doctor|maternity unit|health visitor|GP|care team)\b)",
    R"(\bring\b)",
    R"(\bget help\b)",
    R"(\bseek (?:medical )?(?:help|advice|care)\b)",
    R"(\bemergency\b)",
};

QRegularExpression anyOf(const auto& alternatives)
{
    QStringList parts;
    for (const char* alternative : alternatives)
        parts << QString::fromUtf8(alternative);
    return QRegularExpression(QStringLiteral("(?:%1)").arg(parts.join(u'|')),
                              QRegularExpression::CaseInsensitiveOption);
}

bool isWarningSignIn(const SignThatNeedsACall& sign, int week)
{
    if (week == 0)
        return sign.afterThePregnancy;
    return std::ranges::any_of(
        sign.weeks, [week](const WeekSpan& span) { return week >= span.first && week <= span.last; });
}

// The sign a sentence of week `week` (0: a text shown after the pregnancy) reassures about without saying
// when to call, or nullptr.
const SignThatNeedsACall* reassuranceWithoutACall(const QString& sentence, int week)
{
    static const QRegularExpression reassuring = anyOf(kReassuringWords);
    static const QRegularExpression call = anyOf(kWhenToCall);
    if (!sentence.contains(reassuring) || sentence.contains(call))
        return nullptr;
    for (const SignThatNeedsACall& sign : kSignsThatNeedACall) {
        if (isWarningSignIn(sign, week) && sentence.contains(pattern(sign.pattern)))
            return &sign;
    }
    return nullptr;
}

// Whole sentences: to the full stop, or to the end of a paragraph.
QStringList wholeSentences(const QString& text)
{
    static const QRegularExpression end(QStringLiteral(R"((?<=[.!?])\s+|\n+)"));
    return text.split(end, Qt::SkipEmptyParts);
}

struct ReassuranceCase
{
    const char* name;
    int week;
    const char* sentence;
    bool caught;
};

const ReassuranceCase kReassuranceCases[] = {
    {"BlurredVisionFromFluid", 34,
     "Some women notice slightly blurred vision in pregnancy from fluid changes in the eye; sudden changes "
     "in vision, flashing lights or a severe headache are different and belong with the preeclampsia signs "
     "in the month text.",
     true},
    {"EarlyLaborAtHomeBefore37Weeks", 37,
     "Think about how you will cope in early labor, which is often best spent at home.", true},
    {"CrampsUsuallyHarmless", 10, "Mild cramps as the womb expands are usually harmless.", true},
    {"TwingesInTheSidesAreCommon", 13,
     "A blocked nose, bleeding gums and twinges low in the sides of your belly are common.", true},
    {"TighteningsMoreOftenAreHarmless", 31,
     "Practice tightenings may come more often, especially after activity, and are usually harmless.", true},
    {"CalledIsNoCall", 31, "Tightenings that come more often are common and are called Braxton Hicks.", true},
    {"ItchyPalmsAreNormal", 30, "Itchy palms and soles are normal as the skin stretches.", true},
    {"FewerMovementsAreNormal", 36, "It is normal for your baby to move less near the end.", true},
    {"TrickleIsUsuallyUrine", 30, "A trickle of fluid is usually just a little urine.", true},
    {"FeverAfterTheBirthIsNothingToWorryAbout", 0,
     "A slight fever after the birth is nothing to worry about.", true},
    {"BleedingAfterALossIsToBeExpected", 0, "Some bleeding is to be expected for a week or two.", true},
    {"VisionChangeWithACall", 34,
     "Any new blurring or change in your vision can be a sign of preeclampsia: call your midwife at once.",
     false},
    {"CrampsWithWhenToCall", 10,
     "Mild cramps are common; call your midwife or doctor for pain that is severe, lasts or is on one side.",
     false},
    {"BleedingAfterALossWithACall", 0,
     "Some bleeding is normal, but ring your doctor if you soak a pad within an hour.", false},
    {"ItchingWithTellYourMidwife", 30, "Itching of the palms is common late on, so tell your midwife today.",
     false},
    {"EarlyLaborAtHomeFromTerm", 38, "Early labor is often best spent at home.", false},
    {"SignWithoutReassurance", 20, "A severe headache can be a sign of preeclampsia.", false},
    {"ReassuranceWithoutSign", 20, "Heartburn is common in pregnancy.", false},
    {"BleedingGums", 15, "Bleeding gums are common in pregnancy.", false},
    {"PeriodBeforePregnancy", 1, "Bleeding usually lasts three to seven days.", false},
    {"OvulationPainBeforePregnancy", 2,
     "Some women feel a brief twinge low on one side when the egg is released.", false},
    {"IrregularTightenings", 20, "Painless, irregular tightenings are normal.", false},
    {"LegCramps", 12, "Leg cramps at night are common.", false},
};

class ReassuranceRule : public ::testing::TestWithParam<ReassuranceCase>
{};

TEST_P(ReassuranceRule, CatchesASignCalledNormalWithoutWhenToCall)
{
    const ReassuranceCase& row = GetParam();
    const SignThatNeedsACall* sign = reassuranceWithoutACall(QString::fromUtf8(row.sentence), row.week);
    EXPECT_EQ(sign != nullptr, row.caught) << (sign ? sign->name : "no sign");
}

INSTANTIATE_TEST_SUITE_P(WeekTexts, ReassuranceRule, ::testing::ValuesIn(kReassuranceCases), RowName());

TEST(WeekTexts, ReassuranceAboutAWarningSignSaysWhenToCall)
{
    for (const Pane& pane : allPanes()) {
        for (const QString& sentence : wholeSentences(pane.shown)) {
            if (const SignThatNeedsACall* sign = reassuranceWithoutACall(sentence, pane.week)) {
                ADD_FAILURE() << placeOf(pane) << ", " << sign->name << ": \"" << sentence.toStdString()
                              << '"';
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Words.

struct WordRule
{
    const char* name;
    const char* pattern;
};

// British spellings the texts have drifted into, outdated terms, and wording that takes a partner, a
// husband or her own eggs for granted.
const WordRule kWordRules[] = {
    {"BritishSpelling",
     R"(\b(?:colour|centre|labour|favour|behaviour|anaemi|haem|oestrogen|foetus|caesarean|paediatric|gynaecolog|)"
     R"(diarrhoea|oedema|programme|litre|metre|centimetre|millimetre|practise|travell|tumour|fibre|ageing|mould|)"
     R"(courgette|aluminium|nappy|nappies)\w*|\b(?:grey|mums?)\b|)"
     R"(\b(?:organ|recogn|real|fertil|immun|minim|special|steril|stabil|apolog|summar|prior|util|optim|normal)is)"
     R"((?:e|ed|es|ing|ation)\b)"},
    {"OutdatedTerm",
     R"(\bobstetric cholestasis\b|\bpre-eclampsia\b|(?<!intrahepatic )\bcholestasis of pregnancy\b)"},
    {"AssumedPartner",
     R"(\byour (?:husband|boyfriend)\b|\byour partner(?:'s)?\b(?! or\b)(?!,? if you have one))"},
    {"AssumedEggs", R"(\byour (?:own )?eggs?\b)"},
};

class WordRules : public ::testing::TestWithParam<WordRule>
{};

TEST_P(WordRules, AreKept)
{
    const QRegularExpression unwanted = pattern(GetParam().pattern);
    for (const Pane& pane : allPanes()) {
        const auto match = unwanted.match(pane.shown);
        EXPECT_FALSE(match.hasMatch()) << placeOf(pane) << ": \"" << match.captured().toStdString() << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(WeekTexts, WordRules, ::testing::ValuesIn(kWordRules), RowName());

// ---------------------------------------------------------------------------------------------------
// The texts shown after the pregnancy say everything in their own words.

// A text's words in lower case, one space apart, with a space at each end.
QString wordsOf(const QString& text)
{
    static const QRegularExpression notAWord(QStringLiteral(R"([^a-z0-9']+)"));
    return u' ' + text.toLower().split(notAWord, Qt::SkipEmptyParts).join(u' ') + u' ';
}

constexpr int kWordsOfACopiedSentence = 8;

TEST(AftercareTexts, NoSentenceStandsWordForWordInAnotherText)
{
    std::vector<std::pair<QString, QString>> others; // name, words
    for (const Pane& other : allPanes())
        others.emplace_back(other.name, wordsOf(other.shown));
    for (const Pane& pane : aftercarePanes()) {
        for (const QString& sentence : wholeSentences(pane.shown)) {
            const QString words = wordsOf(sentence);
            if (words.count(u' ') - 1 <= kWordsOfACopiedSentence)
                continue;
            for (const auto& [name, otherWords] : others) {
                if (name != pane.name && otherWords.contains(words)) {
                    ADD_FAILURE() << pane.name.toStdString() << " repeats " << name.toStdString() << ": \""
                                  << sentence.toStdString() << '"';
                }
            }
        }
    }
}

// After a loss, nothing congratulates her and nothing names the kind of loss she may not have had; the
// support groups keep their own names.
TEST(AftercareTexts, AfterAnEndNothingCongratulatesOrNamesAKindOfLoss)
{
    static const QRegularExpression congratulating =
        pattern(R"(\bcongratulat\w*|\bwelcome\b|\bnew arrival\b|\bsize of\b)");
    static const QRegularExpression kindOfLoss =
        pattern(R"(\b(?:miscarr\w*|stillb\w*|ectopic|molar|termination|abortion)\b)");
    for (const Pane& pane : aftercarePanes()) {
        if (!pane.name.startsWith(u"PregnancyEnded/"))
            continue;
        EXPECT_FALSE(pane.shown.contains(congratulating)) << pane.name.toStdString();
        if (pane.name.endsWith(u"/Support")) {
            EXPECT_FALSE(pane.shown.contains(kindOfLoss)) << pane.name.toStdString();
        }
    }
}

} // namespace
} // namespace orvella
