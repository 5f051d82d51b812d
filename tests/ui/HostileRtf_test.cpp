// Hostile RTF texts all the way through a pane: read, laid out and painted as the week view shows them.
// The reader's own tests check the text it builds; here the pane must also lay out and draw whatever came
// of such input, and the pane must still take the next text normally.

#include "RowName.h"
#include "ui/TextPane.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <ostream>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

struct HostileText
{
    const char* name;
    QString rtf;
    QString shown; // the pane's plain text afterwards
};

QString repeated(const char* piece, int times)
{
    return QString::fromLatin1(piece).repeated(times);
}

const HostileText kHostileTexts[] = {
    // Each level changes the formatting, so the reader keeps 100000 saved states, not empty groups.
    {"NestedHundredThousandDeepWithFormatting",
     "{\\rtf1 " + repeated(R"({\b\i\fs30 )", 100000) + "deep" + repeated("}", 100000) + " up}", "deep up"},
    {"NestedHundredThousandDeepUnclosed", "{\\rtf1 " + repeated("{\\ul ", 100000) + "open", "open"},
    {"BinCountPastTheEndOfTheText", "{\\rtf1 a\\bin2147483648 " + QString(1 << 20, u'x') + "}", "a"},
    {"BinCountWithThousandsOfDigits", "{\\rtf1 a\\bin" + QString(5000, u'9') + " bc}d", "a"},
    {"UnicodeFarOutOfRange", R"({\rtf1 <\u2147483648?\u-2147483649?\u99999999999999999999?>})",
     "<" + QString(3, u'?') + ">"},
    {"UnterminatedGroupsAndEscapes", R"({\rtf1 a{\b b{\i c{\*\unknown d)", "abc"},
    {"ControlWordOf2047Letters", "{\\rtf1 a\\" + QString(2047, u'z') + " b}", "ab"},
    {"ControlWordOfAMegabyte", "{\\rtf1 a\\" + QString(1 << 20, u'z') + "123 b}", "ab"},
};

class HostileRtfPane : public ::testing::TestWithParam<HostileText>
{};

TEST_P(HostileRtfPane, IsReadLaidOutAndDrawn)
{
    TextPane pane;
    pane.setReadOnly(true);
    pane.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    pane.resize(240, 120);
    pane.show();

    pane.setSourceText(GetParam().rtf);
    QApplication::processEvents();
    EXPECT_FALSE(pane.grab().toImage().isNull());
    EXPECT_EQ(pane.toPlainText().toStdString(), GetParam().shown.toStdString());

    pane.setSourceText(QStringLiteral("{\\rtf1 next week}"));
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("next week"));
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileRtfPane, ::testing::ValuesIn(kHostileTexts), RowName());

} // namespace
} // namespace orvella
