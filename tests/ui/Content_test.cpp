#include "PixelBuffer.h"
#include "core/IniFile.h"
#include "core/IniScanner.h"
#include "core/JpegPicture.h"
#include "ui/RtfReader.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <map>

namespace orvella {
namespace {

const QString kContentDir = QStringLiteral(ORVELLA_SOURCE_DIR "/Data/");

struct Source
{
    const char* prefix;
    const char* key;
};

constexpr Source kSources[] = {{"WebMDWeek", "MonthData"},     {"WebMDWeek", "BabyData"},
                               {"WebMDWeek", "MomData"},       {"WebMDWeek", "WeekTipData"},
                               {"KidsHealthWeek", "BabyData"}, {"KidsHealthWeek", "MomData"}};

QByteArray contentBytes()
{
    QFile file(kContentDir + QStringLiteral("Data.prd"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(Content, EveryWeekHasAllSixTextsThatRenderCleanly)
{
    const IniFile data(kContentDir + QStringLiteral("Data.prd"));
    const QRegularExpression leftoverControl(QStringLiteral(R"([\\{}])"));
    int rtfTexts = 0;
    for (int week = 1; week <= 42; ++week) {
        for (const Source& source : kSources) {
            const QString section = QLatin1String(source.prefix) + QString::number(week);
            const QString text = data.readString(section, QLatin1String(source.key), QStringLiteral("N/A"));
            SCOPED_TRACE((section + QLatin1Char('/') + QLatin1String(source.key)).toStdString());
            ASSERT_NE(text, QStringLiteral("N/A"));
            ASSERT_GE(text.size(), 150);

            QTextDocument document;
            if (isRtf(text)) {
                ++rtfTexts;
                renderRtf(document, text, QTextCharFormat());
                const QString shown = document.toPlainText();
                EXPECT_FALSE(shown.contains(leftoverControl)) << shown.toStdString();
                EXPECT_GE(shown.size(), 100);
            }
        }
    }
    EXPECT_GT(rtfTexts, 0) << "the formatted path is exercised by some texts";
}

TEST(Content, MonthTextIsSharedByTheWeeksOfAMonth)
{
    const IniFile data(kContentDir + QStringLiteral("Data.prd"));
    const int lastWeekOfMonth[] = {4, 8, 12, 16, 20, 25, 30, 34, 40, 42};
    int first = 1;
    for (const int last : lastWeekOfMonth) {
        const QString month = data.readString(QStringLiteral("WebMDWeek%1").arg(first), "MonthData", "");
        for (int week = first + 1; week <= last; ++week)
            EXPECT_EQ(data.readString(QStringLiteral("WebMDWeek%1").arg(week), "MonthData", ""), month)
                << week;
        first = last + 1;
    }
}

TEST(Content, FileIsSingleByteTextWithLinesWithinTheLimit)
{
    const QByteArray bytes = contentBytes();
    std::map<QByteArray, int> sections;
    IniScanner scanner(bytes);
    while (const auto line = scanner.next()) {
        for (qsizetype i = line->begin; i < line->end; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            ASSERT_TRUE(byte >= 0x20 || byte == '\t') << "control byte at " << i;
        }
        if (line->kind == IniLine::Kind::Section)
            ++sections[bytes.mid(line->nameBegin, line->nameEnd - line->nameBegin)];
        if (line->kind == IniLine::Kind::Entry) {
            EXPECT_LE(line->valueEnd - line->valueBegin, IniFile::kMaxValueLength)
                << "line at " << line->begin;
        }
    }
    for (const auto& [name, count] : sections)
        EXPECT_EQ(count, 1) << name.toStdString();
    EXPECT_EQ(sections.size(), 85U);
    // A fresh install has no saved date.
    EXPECT_EQ(
        IniFile(kContentDir + QStringLiteral("Data.prd")).readString("LastPeriodDate", "Value", "<none>"),
        "");
}

TEST(Content, WeekPicturesLoadDecodeAndFitThePictureArea)
{
    int progressive = 0;
    for (int week = 2; week <= 40; ++week) {
        SCOPED_TRACE(week);
        const auto picture = JpegPicture::load(kContentDir + QStringLiteral("week%1.jpg").arg(week));
        ASSERT_TRUE(picture.has_value());
        EXPECT_LE(picture->width(), 374);
        EXPECT_LE(picture->height(), 348);
        testing::PixelBuffer pixels;
        EXPECT_TRUE(picture->decode(pixels));
        progressive += picture->isProgressive() ? 1 : 0;
    }
    EXPECT_GT(progressive, 0);
    EXPECT_LT(progressive, 39);
    EXPECT_FALSE(QFile::exists(kContentDir + QStringLiteral("week1.jpg")));
    EXPECT_FALSE(QFile::exists(kContentDir + QStringLiteral("week41.jpg")));
}

} // namespace
} // namespace orvella
