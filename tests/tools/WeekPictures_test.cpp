#include "PixelBuffer.h"
#include "core/IniDocument.h"
#include "core/JpegPicture.h"
#include "core/Pregnancy.h"
#include "core/Refresh.h"
#include "tools/common/Contrast.h"
#include "tools/weekpics/Canvas.h"
#include "tools/weekpics/DrawingScale.h"
#include "tools/weekpics/GrowthTable.h"
#include "tools/weekpics/Palette.h"
#include "tools/weekpics/PictureChecks.h"
#include "tools/weekpics/PictureNotes.h"
#include "tools/weekpics/WeekPicture.h"

#include <QFile>
#include <QFont>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace orvella::weekpics {
namespace {

const QString kSourceDir = QStringLiteral(ORVELLA_SOURCE_DIR);

// Every week painted once, at both scales, from the real table: painting is the slow part.
class WeekPictures : public ::testing::Test
{
protected:
    struct Week
    {
        WeekGrowth growth;
        double factor = 0.0;
        PaintedPicture oneX;
        PaintedPicture twoX;
        double heightOneX = -1.0; // the drawing of the baby alone, weeks 5 on
        double heightTwoX = -1.0;
    };

    static void SetUpTestSuite()
    {
        QString error;
        const QList<WeekGrowth> table =
            readGrowthTable(kSourceDir + QStringLiteral("/content/growth.csv"), error);
        ASSERT_EQ(table.size(), 39) << error.toStdString();
        const QList<double> factors = drawingScales(table);
        for (qsizetype i = 0; i < table.size(); ++i) {
            const WeekPicture picture(table[i], factors[i]);
            Week week{table[i], factors[i], picture.paint(1), picture.paint(2)};
            if (table[i].week >= 5) {
                week.heightOneX = drawnHeight(picture.paintFigureAlone(1), palette::kPanel, 1);
                week.heightTwoX = drawnHeight(picture.paintFigureAlone(2), palette::kPanel, 2);
            }
            weeks().push_back(std::move(week));
        }
    }

    static std::vector<Week>& weeks()
    {
        static std::vector<Week> all;
        return all;
    }

    static const Week& week(int number) { return weeks().at(static_cast<size_t>(number - 2)); }
};

TEST_F(WeekPictures, EveryTextStandsOutFromWhatItIsDrawnOn)
{
    for (const Week& w : weeks()) {
        for (const auto& [scale, picture] : {std::pair{1, &w.oneX}, std::pair{2, &w.twoX}}) {
            ASSERT_GT(picture->texts.size(), 15u);
            EXPECT_EQ(contrastProblems(w.growth.week, scale, picture->texts), QStringList());
            // A text whose place went unmeasured would have been compared with nothing.
            for (const DrawnText& text : picture->texts)
                EXPECT_FALSE(text.rect.isEmpty()) << w.growth.week << ": " << text.text.toStdString();
        }
    }
}

TEST_F(WeekPictures, TheDrawingNeverShrinksFromOneWeekToTheNext)
{
    QList<WeekGrowth> table;
    QList<double> heights;
    for (const Week& w : weeks()) {
        table << w.growth;
        heights << w.heightOneX;
    }
    EXPECT_EQ(shrinkProblems(table, heights), QStringList());
    // Where the scale used to step down, the drawing now grows.
    for (const int weekNumber : {12, 15, 20, 28})
        EXPECT_GT(week(weekNumber).heightOneX, week(weekNumber - 1).heightOneX) << weekNumber;
    // The last week fills the figure area without overflowing it.
    EXPECT_LE(week(40).heightOneX, layout::kFigureArea.height() + 2.0);
    EXPECT_GE(week(40).heightOneX, layout::kFigureArea.height() * 0.9);
}

// Mean difference of grey levels between two images of the same size.
double meanDifference(const QImage& a, const QImage& b)
{
    const QImage one = a.convertToFormat(QImage::Format_RGB32);
    const QImage two = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0.0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x)
            sum += std::abs(qGray(one.pixel(x, y)) - qGray(two.pixel(x, y)));
    }
    return sum / (one.width() * one.height());
}

TEST_F(WeekPictures, TheTwoXPictureIsTheSamePictureDrawnSharper)
{
    for (const Week& w : weeks()) {
        SCOPED_TRACE(w.growth.week);
        ASSERT_EQ(w.oneX.image.size(), kPictureSize);
        ASSERT_EQ(w.twoX.image.size(), kPictureSize * 2);

        // The same texts in the same places, and the baby drawn the same size.
        ASSERT_EQ(w.oneX.texts.size(), w.twoX.texts.size());
        for (size_t i = 0; i < w.oneX.texts.size(); ++i) {
            EXPECT_EQ(w.oneX.texts[i].text, w.twoX.texts[i].text);
            EXPECT_EQ(w.oneX.texts[i].rect, w.twoX.texts[i].rect) << w.oneX.texts[i].text.toStdString();
        }
        if (w.heightOneX >= 0.0) {
            EXPECT_NEAR(w.heightTwoX, w.heightOneX, 1.0);
        }

        // Averaged down, it matches the 1x picture but for the finer edges; an enlargement of the 1x
        // picture would have none of them.
        const QImage down =
            w.twoX.image.scaled(kPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(meanDifference(down, w.oneX.image), 4.0);
        const QImage up =
            w.oneX.image.scaled(kPictureSize * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_GT(meanDifference(up, w.twoX.image), 2.0);
    }
}

TEST_F(WeekPictures, TrimestersFollowTheProgramsRule)
{
    for (const int weekNumber : {2, 14, 15, 28, 29, 40}) {
        SCOPED_TRACE(weekNumber);
        const std::vector<DrawnText>& texts = week(weekNumber).oneX.texts;
        // The header draws the week number and then the trimester badge.
        ASSERT_EQ(texts.at(0).text, QStringLiteral("Week %1").arg(weekNumber));
        EXPECT_EQ(texts.at(1).text, trimesterName(trimesterOfWeek(weekNumber)));
        std::vector<QString> spans;
        for (const DrawnText& text : texts) {
            if (text.text.startsWith(QLatin1String("weeks ")) ||
                text.text.startsWith(QLatin1String("from week")))
                spans.push_back(text.text);
        }
        EXPECT_EQ(spans,
                  (std::vector<QString>{QStringLiteral("weeks 1\u201314"), QStringLiteral("weeks 15\u201328"),
                                        QStringLiteral("from week 29")}));
    }
}

TEST_F(WeekPictures, TextsUseAmericanSpellingAndPlainSources)
{
    const QRegularExpression british(
        QStringLiteral(R"(\b(fertilis\w*|litres?|metres?|centimetres?|millimetres?|colours?|courgettes?|)"
                       R"(centres?|grey|foetus\w*|oestrogen|haemo\w*|programme|mum|nappy|behaviour)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // Citations belong in content/growth.md; the pictures name the source in plain words.
    const QRegularExpression jargon(
        QStringLiteral(R"(\b(centile|CRL)\b|approx\.|(Hadlock|Vintzileos|Persaud),?\s+\d)"));
    for (const Week& w : weeks()) {
        for (const DrawnText& text : w.oneX.texts) {
            EXPECT_FALSE(british.match(text.text).hasMatch())
                << "week " << w.growth.week << ": " << text.text.toStdString();
            EXPECT_FALSE(jargon.match(text.text).hasMatch())
                << "week " << w.growth.week << ": " << text.text.toStdString();
        }
    }
}

// The description says what the picture shows, in the picture's own words: its week and the trimester
// on its badge, every length and weight drawn (with the unit written out), and the comparison.
TEST_F(WeekPictures, TheDescriptionSaysWhatThePictureShows)
{
    static const QRegularExpression value(QStringLiteral("^((?:about |under )?[0-9.]+) (mm|cm|g)$"));
    const std::map<QString, QString> unitWords{{QStringLiteral("mm"), QStringLiteral("millimeter")},
                                               {QStringLiteral("cm"), QStringLiteral("centimeter")},
                                               {QStringLiteral("g"), QStringLiteral("gram")}};
    for (const Week& w : weeks()) {
        const int number = w.growth.week;
        SCOPED_TRACE(number);
        const QString description = pictureDescription(w.growth);
        QStringList drawn;
        for (const DrawnText& text : w.oneX.texts)
            drawn << QString(text.text).replace(QChar(0x00a0), u' ');

        const QString week = QStringLiteral("Week %1").arg(number);
        const QString trimester = trimesterName(trimesterOfWeek(number));
        EXPECT_TRUE(drawn.contains(week) && drawn.contains(trimester));
        EXPECT_TRUE(description.startsWith(week + QStringLiteral(", ") + trimester + QStringLiteral(". ")))
            << description.toStdString();

        int values = 0;
        for (const QString& text : drawn) {
            const QRegularExpressionMatch match = value.match(text);
            if (!match.hasMatch())
                continue;
            ++values;
            const QString amount = match.captured(1);
            const bool one = amount == QLatin1String("1") || amount.endsWith(QLatin1String(" 1"));
            const QString spoken = amount + u' ' + unitWords.at(match.captured(2)) + (one ? "" : "s");
            EXPECT_TRUE(description.contains(spoken))
                << text.toStdString() << " | " << description.toStdString();
        }
        EXPECT_GE(values, number <= 4 ? 1 : 2) << "a length, and from week 5 a weight";

        const QString comparison = w.growth.comparison;
        EXPECT_TRUE(description.contains(comparison)) << description.toStdString();
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const QString& text) {
            return text.compare(comparison, Qt::CaseInsensitive) == 0;
        })) << "the comparison is drawn";
        EXPECT_FALSE(description.contains(QChar(0x00a0)));
    }
}

TEST(PictureChecks, AFaintTextIsReportedAgainstThePixelsBeneathIt)
{
    Canvas canvas(QSize(120, 40), 2, 0xffffff);
    // A dark band under the right half: the same ink passes on white and fails over the band.
    canvas.painter().fillRect(QRectF(60.0, 0.0, 60.0, 40.0), QColor(0x303030));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    canvas.drawText(QRectF(2.0, 10.0, 50.0, 20.0), Qt::AlignLeft, QStringLiteral("on white"), font, 0x505050);
    canvas.drawText(QRectF(56.0, 10.0, 64.0, 20.0), Qt::AlignLeft, QStringLiteral("half over"), font,
                    0x505050);
    // Shapes are often filled with no pen just before a text goes on them.
    canvas.painter().setPen(Qt::NoPen);
    canvas.drawText(QRectF(2.0, 24.0, 50.0, 14.0), Qt::AlignLeft, QStringLiteral("grey"), font, 0x9aa2ae);
    const QStringList problems = contrastProblems(7, 2, canvas.texts());
    ASSERT_EQ(problems.size(), 2) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(problems[0].startsWith(QLatin1String("week 7 at 2x: \"half over\"")));
    EXPECT_TRUE(problems[0].contains(QLatin1String("#303030"))) << problems[0].toStdString();
    EXPECT_TRUE(problems[1].startsWith(QLatin1String("week 7 at 2x: \"grey\"")));
    EXPECT_NEAR(canvas.texts()[0].contrast, tools::contrastRatio(0x505050, 0xffffff), 1e-9);
}

TEST(PictureChecks, AShrinkingDrawingIsReportedOnlyWhereTheBabyGrew)
{
    QList<WeekGrowth> table(4);
    const double lengths[] = {1.0, 2.0, 2.0, 3.0};
    for (int i = 0; i < 4; ++i) {
        table[i].week = 10 + i;
        table[i].lengthCm = lengths[i];
    }
    // Week 11 shrinks while the baby grew; week 12 shrinks while the length stayed; week 13 is not measured.
    const QStringList problems = shrinkProblems(table, {50.0, 48.0, 47.0, -1.0});
    ASSERT_EQ(problems.size(), 1) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(problems[0].startsWith(QLatin1String("week 11:")));
}

TEST(PictureChecks, TheDrawnHeightIsTheRowsThatShowAnything)
{
    QImage image(QSize(40, 60) * 2, QImage::Format_RGB32);
    image.fill(palette::kPanel);
    image.setPixel(5, 20, 0xff000000 | palette::kPanel); // the ground itself does not count
    image.setPixel(7, 30, 0xff9a6050);
    image.setPixel(9, 89, 0xff9a6050);
    EXPECT_DOUBLE_EQ(drawnHeight(image, palette::kPanel, 2), 30.0);
    image.fill(palette::kPanel);
    EXPECT_DOUBLE_EQ(drawnHeight(image, palette::kPanel, 2), 0.0);
}

TEST(CommittedPictures, EveryWeekHasBothSizesDecodableWithTheProgramsOwnReader)
{
    for (int week = 2; week <= 40; ++week) {
        SCOPED_TRACE(week);
        for (const auto& [suffix, size] : {std::pair{"", kPictureSize}, std::pair{"@2x", kPictureSize * 2}}) {
            const QString path =
                kSourceDir + QStringLiteral("/Data/week%1%2.jpg").arg(week).arg(QLatin1String(suffix));
            QString why;
            const auto picture = JpegPicture::load(path, &why);
            ASSERT_TRUE(picture.has_value()) << path.toStdString() << ": " << why.toStdString();
            EXPECT_EQ(QSize(picture->width(), picture->height()), size);
            EXPECT_EQ(picture->isProgressive(), week % 2 == 1);
            testing::PixelBuffer pixels;
            EXPECT_TRUE(picture->decode(pixels));
            EXPECT_EQ(pixels.size, size);
        }
    }
}

// The committed descriptions are what the generator writes for the committed table, and read back by
// the program's own rules for INI files to the very words: they cannot have drifted from the pictures.
TEST(CommittedPictures, TheDescriptionsAreTheGeneratorsForTheTable)
{
    QString error;
    const QList<WeekGrowth> table =
        readGrowthTable(kSourceDir + QStringLiteral("/content/growth.csv"), error);
    ASSERT_EQ(table.size(), 39) << error.toStdString();
    QFile file(kSourceDir + QStringLiteral("/Data/pictures.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "run make pictures";
    const QByteArray committed = file.readAll();
    EXPECT_EQ(committed, pictureNotes(table)) << "Data/pictures.ini is stale: run make pictures";

    const IniDocument notes(committed);
    for (const WeekGrowth& growth : table) {
        EXPECT_EQ(notes.readString(QLatin1String(kPictureNoteSection) + QString::number(growth.week),
                                   QLatin1String(kPictureNoteKey), QString()),
                  pictureDescription(growth))
            << growth.week;
    }
}

} // namespace
} // namespace orvella::weekpics
