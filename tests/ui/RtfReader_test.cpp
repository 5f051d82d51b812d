#include "ui/RtfReader.h"

#include "RowName.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

#include <ostream>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

const QColor kPaneColour(128, 0, 0);

QTextCharFormat paneFormat(double pointSize = 10)
{
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("DejaVu Sans")});
    format.setFontPointSize(pointSize);
    format.setForeground(kPaneColour);
    return format;
}

// Blocks joined by '\n', so positions in the result are document positions.
QString documentText(const QTextDocument& document)
{
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks.join(u'\n');
}

QTextCharFormat formatOf(const QTextDocument& document, const QString& piece)
{
    const qsizetype at = documentText(document).indexOf(piece);
    EXPECT_GE(at, 0) << "missing: " << piece.toStdString();
    QTextCursor cursor(document.begin());
    cursor.setPosition(static_cast<int>(at) + 1);
    return cursor.charFormat();
}

bool isBold(const QTextCharFormat& format)
{
    return format.fontWeight() >= QFont::Bold;
}

QString rendered(const QString& rtf)
{
    QTextDocument document;
    renderRtf(document, rtf, paneFormat());
    return documentText(document);
}

struct TextCase
{
    const char* name;
    QString rtf;
    QString expected;
};

class RtfText : public ::testing::TestWithParam<TextCase>
{};

TEST_P(RtfText, ShowsOnlyTheText)
{
    EXPECT_EQ(rendered(GetParam().rtf).toStdString(), GetParam().expected.toStdString());
}

const TextCase kTextCases[] = {
    {"PlainWords", R"({\rtf1\ansi\deff0 Hello, world})", "Hello, world"},
    {"MarkupIsText", R"({\rtf1 <b>x</b> <img src="file:///tmp/a.png">})",
     R"(<b>x</b> <img src="file:///tmp/a.png">)"},
    {"ParagraphsLinesTabs", R"({\rtf1 one\par two\line three\tab four\par\pard five})",
     QString::fromUtf8("one\ntwo\u2028three\tfour\nfive")},
    {"BackslashLineEndIsParagraph", "{\\rtf1 a\\\nb\\\r\nc}", "a\nb\nc"},
    {"SourceLineEndsIgnored", "{\\rtf1 a\r\nb\nc}", "abc"},
    {"HexBytesAreWindows1252", R"({\rtf1 caf\'e9 \'80\'93q\'94})", QString::fromUtf8("café €“q”")},
    {"UnicodeSkipsOneFallback", R"({\rtf1 caf\u233?})", QString::fromUtf8("café")},
    {"UnicodeFallbackLengthFollowsGroups", R"({\rtf1\uc2 \u233xy z{\uc0\u8364 !}\uc1\u8364\'80!})",
     QString::fromUtf8("é z€!€!")},
    {"SurrogatePairGivesOneCharacter", R"({\rtf1 \u-10179?\u-8704?!})", QString::fromUtf8("\U0001F600!")},
    {"LoneSurrogatesReplaced", R"({\rtf1 a\u-10179?b\u-8704?c})", QString::fromUtf8("a\uFFFDb\uFFFDc")},
    {"OutOfRangeUnicodeShowsFallback", R"({\rtf1 \u99999999?x})", "?x"},
    {"EscapedLiterals", R"({\rtf1 \{a\} \\b})", R"({a} \b)"},
    {"SpecialSymbols", R"({\rtf1 a\~b\_c\-d\ldblquote e\rdblquote\emdash\bullet})",
     QString::fromUtf8("a\u00A0b\u2011cd“e”—•")},
    {"TablesAndPropertiesSkipped",
     R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}})"
     R"({\info{\title Secret}{\author Me}}{\*\generator Riched20;}{\*\unknowndest hidden{\b deeper}}Text})",
     "Text"},
    {"HeadersPicturesObjectsNotesSkipped",
     R"({\rtf1{\header H}{\footer F}{\pict\pngblip 89504e47}{\object{\*\objdata 0102}{\result R}})"
     R"({\footnote N}body})",
     "body"},
    {"BinaryDataMayHoldBraces", R"({\rtf1 a{\pict\bin4 {}}\b}c})", "ac"},
    {"FieldShowsResultOnly",
     R"({\rtf1{\field{\*\fldinst{HYPERLINK "http://example.org/"}}{\fldrslt{\ul Link}}}})", "Link"},
    {"UnknownWordsVanish", R"({\rtf1\foo\barbaz12 A\qux-3 B{\scaps C}\pard\ql D})", "ABCD"},
    {"OverlongWordAndParameter", "{\\rtf1 \\" + QString(40, u'a') + " X\\fs123456789012345 Y}", "XY"},
    {"HiddenText", R"({\rtf1 a{\v hidden}b\v c\v0 d})", "abd"},
    {"TextAfterDocumentIgnored", R"({\rtf1 a}tail)", "a"},
    {"UnterminatedGroups", R"({\rtf1 a{\b b)", "ab"},
    {"ControlAndStructureCharactersKeptOut", R"({\rtf1 a\u0?b\'01c\u65532?d})",
     QString::fromUtf8("abc\uFFFDd")},
};

INSTANTIATE_TEST_SUITE_P(RtfReader, RtfText, ::testing::ValuesIn(kTextCases), RowName());

// Inputs built to exhaust time, memory or the stack; each must come back, with this text.
const TextCase kHostileCases[] = {
    {"HundredThousandOpenGroups", "{\\rtf1" + QString(100000, u'{') + "x", "x"},
    {"HundredThousandClosedGroups", "{\\rtf1 " + QString(100000, u'{') + "x" + QString(100000, u'}') + "y}",
     "xy"},
    {"OnlyOpenBraces", QString(100000, u'{'), ""},
    {"StrayClosingBraces", "}}}{\\rtf1 a}", ""},
    {"HugeBinaryCount", R"({\rtf1 a\bin999999999 bc})", "a"},
    {"OverlongBinaryCount", R"({\rtf1 a\bin99999999999999999999 bc})", "a"},
    {"NegativeBinaryCount", R"({\rtf1 a\bin-5 b})", "ab"},
    {"HugeUnicode", R"({\rtf1 \u99999999 x})", "x"},
    {"HugeFallbackLength", R"({\rtf1\uc999999999 \u233 abc}d)", QString::fromUtf8("é")},
    {"LongControlWord", "{\\rtf1 \\" + QString(2047, u'a') + " x}", "x"},
    {"HugeSizeAndColourIndex", R"({\rtf1\fs99999999999 big\fs-4 x\cf99999999999 y\fs9999999999 z})",
     "bigxyz"},
    {"BackslashAtEnd", "{\\rtf1 a\\", "a"},
    {"HexEscapeAtEnd", "{\\rtf1 a\\'e", "a"},
    {"ManyFormatChanges", "{\\rtf1 " + QString("\\b a\\b0 b").repeated(20000) + "}",
     QString("ab").repeated(20000)},
    {"ManyParagraphs", "{\\rtf1 " + QString("\\par").repeated(20000) + "}", QString(20000, u'\n')},
};

INSTANTIATE_TEST_SUITE_P(RtfReaderHostile, RtfText, ::testing::ValuesIn(kHostileCases), RowName());

TEST(RtfReader, RecognisesRtfByItsOpening)
{
    EXPECT_TRUE(isRtf(u"{\\rtf1\\ansi x}"));
    EXPECT_TRUE(isRtf(u"{\\rtf"));
    EXPECT_FALSE(isRtf(u" {\\rtf1 x}"));
    EXPECT_FALSE(isRtf(u"{\\RTF1 x}"));
    EXPECT_FALSE(isRtf(u"\\rtf1"));
    EXPECT_FALSE(isRtf(u"{\\rt"));
    EXPECT_FALSE(isRtf(u""));
}

TEST(RtfReader, BoldItalicUnderlineRuns)
{
    QTextDocument document;
    renderRtf(document, uR"({\rtf1 A\b B\i C\b0 D\i0\ul E\ulnone F{\b G}H\ul I\ul0 J\b\i\uldb K\plain L})",
              paneFormat());
    ASSERT_EQ(documentText(document).toStdString(), "ABCDEFGHIJKL");

    struct Expected
    {
        const char* run;
        bool bold;
        bool italic;
        bool underline;
    };
    const Expected expected[] = {
        {"A", false, false, false}, {"B", true, false, false},  {"C", true, true, false},
        {"D", false, true, false},  {"E", false, false, true},  {"F", false, false, false},
        {"G", true, false, false},  {"H", false, false, false}, {"I", false, false, true},
        {"J", false, false, false}, {"K", true, true, true},    {"L", false, false, false},
    };
    for (const Expected& row : expected) {
        const QTextCharFormat format = formatOf(document, row.run);
        EXPECT_EQ(isBold(format), row.bold) << row.run;
        EXPECT_EQ(format.fontItalic(), row.italic) << row.run;
        EXPECT_EQ(format.fontUnderline(), row.underline) << row.run;
        EXPECT_EQ(format.fontFamilies(), QVariant(QStringList{"DejaVu Sans"})) << row.run;
        EXPECT_EQ(format.foreground().color(), kPaneColour) << row.run;
    }
}

TEST(RtfReader, FontSizeIsRelativeToThePane)
{
    const QString rtf = R"({\rtf1 A\fs16 B\fs32 C{\fs8 D}E\fs F\fs40 G\plain H})";
    const std::pair<const char*, double> factors[] = {{"A", 1.0}, {"B", 1.0}, {"C", 2.0}, {"D", 0.5},
                                                      {"E", 2.0}, {"F", 1.0}, {"G", 2.5}, {"H", 1.0}};
    for (const double paneSize : {8.0, 10.0, 14.0}) {
        QTextDocument document;
        renderRtf(document, rtf, paneFormat(paneSize));
        for (const auto& [run, factor] : factors)
            EXPECT_DOUBLE_EQ(formatOf(document, run).fontPointSize(), paneSize * factor)
                << run << " at " << paneSize;
    }
}

TEST(RtfReader, ColourTable)
{
    QTextDocument document;
    renderRtf(
        document,
        uR"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green128\blue255;;}A\cf1 B{\cf2 C}D\cf0 E\cf3 F)"
        uR"(\cf9 G\cf2 H\plain I})",
        paneFormat());
    ASSERT_EQ(documentText(document).toStdString(), "ABCDEFGHI");
    const std::pair<const char*, QColor> expected[] = {
        {"A", kPaneColour},       {"B", QColor(255, 0, 0)},   {"C", QColor(0, 128, 255)},
        {"D", QColor(255, 0, 0)}, {"E", kPaneColour},         {"F", kPaneColour}, // entry 3 has no components
        {"G", kPaneColour},       {"H", QColor(0, 128, 255)}, {"I", kPaneColour},
    };
    for (const auto& [run, colour] : expected)
        EXPECT_EQ(formatOf(document, run).foreground().color(), colour) << run;
}

TEST(RtfReader, ReplacesThePreviousContent)
{
    QTextDocument document;
    renderRtf(document, uR"({\rtf1\b\fs40 old\par text})", paneFormat());
    renderRtf(document, uR"({\rtf1 new})", paneFormat());
    EXPECT_EQ(documentText(document).toStdString(), "new");
    EXPECT_FALSE(isBold(formatOf(document, "n")));
    EXPECT_DOUBLE_EQ(formatOf(document, "n").fontPointSize(), 10.0);
}

TEST(RtfReader, FormattingBeyondTheDepthLimitEndsWithItsGroups)
{
    QTextDocument document;
    renderRtf(document, "{\\rtf1\\i " + QString(5000, u'{') + "\\b x" + QString(5000, u'}') + "y}",
              paneFormat());
    ASSERT_EQ(documentText(document).toStdString(), "xy");
    EXPECT_TRUE(isBold(formatOf(document, "x")));
    EXPECT_FALSE(isBold(formatOf(document, "y")));
    EXPECT_TRUE(formatOf(document, "y").fontItalic());
}

class RecordingDocument : public QTextDocument
{
public:
    QStringList requested;

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        requested << name.toString();
        return QTextDocument::loadResource(type, name);
    }
};

TEST(RtfReader, LoadsNothingFromOutside)
{
    RecordingDocument document;
    renderRtf(document,
              uR"({\rtf1{\field{\*\fldinst HYPERLINK "file:///etc/passwd"}{\fldrslt link}})"
              uR"({\pict\jpegblip\picw10\pich10 ffd8ffe0}{\*\shppict{\pict\pngblip 89504e47}})"
              uR"({\object\objemb{\*\objdata 01050000}{\result{\pict\wmetafile8 0100}}})"
              uR"(<img src="file:///tmp/x.png"> <a href="http://example.org/">a</a>})",
              paneFormat());
    EXPECT_EQ(documentText(document).toStdString(),
              R"(link<img src="file:///tmp/x.png"> <a href="http://example.org/">a</a>)");

    QImage canvas(400, 200, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    document.setTextWidth(400);
    document.drawContents(&painter);
    painter.end();

    EXPECT_TRUE(document.requested.isEmpty()) << document.requested.join(", ").toStdString();
    for (const QTextFormat& format : document.allFormats()) {
        EXPECT_FALSE(format.isImageFormat());
        EXPECT_FALSE(format.isCharFormat() && format.toCharFormat().isAnchor());
        EXPECT_EQ(format.objectType(), QTextFormat::NoObject);
    }
}

} // namespace
} // namespace orvella
