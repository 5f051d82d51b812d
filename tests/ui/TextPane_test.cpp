#include "ui/TextPane.h"

#include "RowName.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

const QColor kMaroon(128, 0, 0);

class RecordingPane : public TextPane
{
public:
    RecordingPane()
    {
        setReadOnly(true);
        setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        QPalette colours = palette();
        colours.setColor(QPalette::Text, kMaroon);
        colours.setColor(QPalette::Base, QColor(240, 251, 255));
        setPalette(colours);
        resize(240, 120);
    }

    QStringList requested;

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        requested << name.toString();
        return TextPane::loadResource(type, name);
    }
};

void forEachCharacterFormat(const QTextEdit& pane, const std::function<void(const QTextCharFormat&)>& check)
{
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            check(it.fragment().charFormat());
}

QTextCharFormat formatAt(const QTextEdit& pane, int position)
{
    QTextCursor cursor(pane.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

TEST(PaneText, PlainTextIsNeverMarkup)
{
    RecordingPane pane;
    const QString text =
        R"(<b>x</b> <img src="file:///tmp/orvella-none.png"> <a href="http://example.org/">y</a> &amp; <br>)";
    pane.setSourceText(text);
    pane.show();
    QApplication::processEvents();
    const QImage shown = pane.grab().toImage();

    EXPECT_EQ(pane.toPlainText().toStdString(), text.toStdString());
    EXPECT_FALSE(shown.isNull());
    EXPECT_TRUE(pane.requested.isEmpty()) << pane.requested.join(", ").toStdString();
    forEachCharacterFormat(pane, [](const QTextCharFormat& format) {
        EXPECT_LT(format.fontWeight(), QFont::Bold);
        EXPECT_FALSE(format.isAnchor());
        EXPECT_FALSE(format.isImageFormat());
    });
}

TEST(PaneText, NoFormattingCarriesOverToThePlainTextAfterRtf)
{
    RecordingPane pane;
    pane.setSourceText(R"({\rtf1{\colortbl;\red0\green0\blue255;}plain \b\i\ul\cf1\fs40 loud})");
    ASSERT_TRUE(formatAt(pane, 6).fontItalic());

    // With the reader's cursor at the end of the formatted run, or with the user's selection over it.
    for (const QTextCursor::MoveOperation where : {QTextCursor::End, QTextCursor::Start}) {
        pane.setSourceText(R"({\rtf1\b\i\ul\fs40 loud\par again})");
        QTextCursor cursor = pane.textCursor();
        cursor.movePosition(where);
        if (where == QTextCursor::Start)
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        pane.setTextCursor(cursor);

        pane.setSourceText("quiet\nlines");
        EXPECT_EQ(pane.toPlainText().toStdString(), "quiet\nlines");
        forEachCharacterFormat(pane, [](const QTextCharFormat& format) {
            EXPECT_LT(format.fontWeight(), QFont::Bold);
            EXPECT_FALSE(format.fontItalic());
            EXPECT_FALSE(format.fontUnderline());
            EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush));
            EXPECT_FALSE(format.hasProperty(QTextFormat::FontPointSize));
        });
    }
}

TEST(PaneText, RtfTakesThePanesFontAndColour)
{
    RecordingPane pane;
    const QString text = R"({\rtf1 a\fs32 b})";
    pane.setSourceText(text);
    EXPECT_EQ(formatAt(pane, 0).fontFamilies(), QVariant(QStringList{"DejaVu Sans"}));
    EXPECT_EQ(formatAt(pane, 0).foreground().color(), kMaroon);
    EXPECT_DOUBLE_EQ(formatAt(pane, 0).fontPointSize(), 10.0);
    EXPECT_DOUBLE_EQ(formatAt(pane, 1).fontPointSize(), 20.0);

    QFont larger = pane.font();
    larger.setPointSize(12);
    pane.setFont(larger);
    pane.setSourceText(text);
    EXPECT_DOUBLE_EQ(formatAt(pane, 0).fontPointSize(), 12.0);
    EXPECT_DOUBLE_EQ(formatAt(pane, 1).fontPointSize(), 24.0);
}

TEST(PaneText, UnformattedRtfLooksLikePlainText)
{
    RecordingPane plain;
    RecordingPane rtf;
    plain.setSourceText("Week ten: the heart beats.");
    rtf.setSourceText(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Week ten: the heart beats.})");
    plain.show();
    rtf.show();
    QApplication::processEvents();
    const QImage plainImage = plain.grab().toImage();
    EXPECT_FALSE(plainImage.isNull());
    EXPECT_EQ(plainImage, rtf.grab().toImage());
}

struct ScrollCase
{
    const char* name;
    bool rtf;
    bool hiddenWhileSet; // a pane on the page that is not showing
    bool sameText;       // the text it already shows, set again by the next refresh
};

class PaneTextScroll : public ::testing::TestWithParam<ScrollCase>
{
protected:
    static QString longText(bool rtf, const QString& word)
    {
        QStringList lines;
        for (int i = 0; i < 100; ++i)
            lines << word + QString::number(i);
        return rtf ? "{\\rtf1 " + lines.join("\\par ") + "}" : lines.join(u'\n');
    }
};

TEST_P(PaneTextScroll, NewTextStartsAtTheTop)
{
    const ScrollCase& row = GetParam();
    RecordingPane pane;
    pane.setSourceText(longText(row.rtf, "old"));
    pane.show();
    QApplication::processEvents();
    // A reader who selected down to the end of the old text: the pane follows its cursor there.
    pane.moveCursor(QTextCursor::End, QTextCursor::KeepAnchor);
    QApplication::processEvents();
    QScrollBar* bar = pane.verticalScrollBar();
    ASSERT_GT(bar->value(), 0);

    if (row.hiddenWhileSet)
        pane.hide();
    const QString next = longText(row.rtf, row.sameText ? "old" : "new");
    pane.setSourceText(next);
    pane.show();
    QApplication::processEvents();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    // The cursor too: reading on with the keyboard starts from it.
    EXPECT_EQ(pane.textCursor().position(), 0);
    EXPECT_FALSE(pane.textCursor().hasSelection());
    EXPECT_TRUE(pane.toPlainText().startsWith(row.sameText ? "old0" : "new0"))
        << pane.toPlainText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(PaneText, PaneTextScroll,
                         ::testing::Values(ScrollCase{"Plain", false, false, false},
                                           ScrollCase{"Rtf", true, false, false},
                                           ScrollCase{"PlainWhileHidden", false, true, false},
                                           ScrollCase{"RtfWhileHidden", true, true, false},
                                           ScrollCase{"SamePlainAgain", false, false, true},
                                           ScrollCase{"SameRtfAgain", true, false, true}),
                         RowName());

struct ReplaceCase
{
    const char* name;
    int oldLines;
    int newLines;
};

class PaneTextDrawing : public ::testing::TestWithParam<ReplaceCase>
{};

// The pane takes a text its own way (one edit, the scroll bar held, the shaped glyphs kept); a plain
// QTextEdit given the same text from empty is the oracle for what must come out on screen, with the scroll
// bar coming and going between a text that fits and one that does not.
TEST_P(PaneTextDrawing, DrawsWhatAPlainTextEditDraws)
{
    const auto lines = [](int count, const char* word) {
        QStringList text;
        for (int i = 0; i < count; ++i)
            text << QStringLiteral("%1 %2 runs on for a while so that it wraps")
                        .arg(QLatin1String(word))
                        .arg(i);
        return text.join(u'\n');
    };
    RecordingPane pane;
    QTextEdit oracle;
    oracle.setReadOnly(true);
    oracle.setFont(pane.font());
    oracle.setPalette(pane.palette());
    oracle.resize(pane.size());
    pane.show();
    oracle.show();
    pane.setSourceText(lines(GetParam().oldLines, "old"));
    QApplication::processEvents();

    pane.setSourceText(lines(GetParam().newLines, "new"));
    oracle.setPlainText(lines(GetParam().newLines, "new"));
    QApplication::processEvents();
    const QImage drawn = pane.grab().toImage();
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn, oracle.grab().toImage());
}

INSTANTIATE_TEST_SUITE_P(PaneText, PaneTextDrawing,
                         ::testing::Values(ReplaceCase{"FitsAfterFits", 1, 2},
                                           ReplaceCase{"LongAfterFits", 1, 30},
                                           ReplaceCase{"FitsAfterLong", 30, 2},
                                           ReplaceCase{"LongAfterLong", 30, 40}),
                         RowName());

} // namespace
} // namespace orvella
