#include "PixelBuffer.h"
#include "core/Calendar.h"
#include "core/IniFile.h"
#include "core/IniScanner.h"
#include "core/JpegPicture.h"
#include "core/TextCodec.h"
#include "ui/RtfReader.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace orvella {
namespace {

const QString kContentDir = QStringLiteral(ORVELLA_SOURCE_DIR "/Data/");
// Texts run past the due date into post-term weeks; the pictures stop at week 40.
constexpr int kLastTextWeek = 44;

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
    for (int week = 1; week <= kLastTextWeek; ++week) {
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

// Once the pregnancy has ended, Orvella shows these texts beside the summary; each is there and shows as
// formatted or plain text without a stray control word.
TEST(Content, TextsShownAfterThePregnancyArePresentAndRenderCleanly)
{
    struct Text
    {
        const char* section;
        const char* key;
    };
    constexpr Text texts[] = {{"AfterTheBirth", "WarningSigns"},
                              {"AfterTheBirth", "Feelings"},
                              {"AfterTheBirth", "Checkup"},
                              {"PregnancyEnded", "Support"},
                              {"PregnancyEnded", "Organisations"}};
    const IniFile data(kContentDir + QStringLiteral("Data.prd"));
    const QRegularExpression leftoverControl(QStringLiteral(R"([\\{}])"));
    for (const Text& entry : texts) {
        SCOPED_TRACE(std::string(entry.section) + '/' + entry.key);
        const QString text = data.readString(entry.section, entry.key, QStringLiteral("N/A"));
        ASSERT_NE(text, QStringLiteral("N/A"));
        ASSERT_GE(text.size(), 150);
        QTextDocument document;
        if (isRtf(text)) {
            renderRtf(document, text, QTextCharFormat());
            EXPECT_FALSE(document.toPlainText().contains(leftoverControl))
                << document.toPlainText().toStdString();
        }
    }
}

// The status line names the month of the week (month 9 for every week past 40), and the month pane shows
// that month's one text.
TEST(Content, MonthTextIsSharedByTheWeeksOfAMonth)
{
    const IniFile data(kContentDir + QStringLiteral("Data.prd"));
    std::map<int, QString> monthText;
    for (int week = 1; week <= kLastTextWeek; ++week) {
        const QString text = data.readString(QStringLiteral("WebMDWeek%1").arg(week), "MonthData", "");
        const auto [first, inserted] = monthText.try_emplace(monthNumber(week), text);
        EXPECT_EQ(text, first->second) << "week " << week;
    }
    EXPECT_EQ(monthText.size(), 9U);
}

// Windows-1252 leaves these bytes undefined.
bool isUndefinedIn1252(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

TEST(Content, FileIsSingleByteTextWithLinesWithinTheLimit)
{
    const QByteArray bytes = contentBytes();
    // Beyond ASCII only Windows-1252, and then never a file that also reads as UTF-8, which the reader
    // would prefer.
    const bool ascii =
        std::ranges::all_of(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    EXPECT_TRUE(ascii || detectEncoding(bytes) == TextEncoding::Windows1252);
    // One line a value, every line ended by CRLF.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const bool lineFeedAlone = bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
        const bool returnAlone = bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
        ASSERT_FALSE(lineFeedAlone || returnAlone) << "line end without CRLF at " << i;
    }
    std::map<QByteArray, int> sections;
    IniScanner scanner(bytes);
    while (const auto line = scanner.next()) {
        for (qsizetype i = line->begin; i < line->end; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            ASSERT_TRUE((byte >= 0x20 && byte != 0x7F && !isUndefinedIn1252(byte)) || byte == '\t')
                << "control or undefined byte at " << i;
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
    // The saved date, two sections a week, and the texts shown after a birth and after an end.
    EXPECT_EQ(sections.size(), 1U + 2U * kLastTextWeek + 2U);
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
