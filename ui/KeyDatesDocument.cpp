#include "ui/KeyDatesDocument.h"

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableFormat>

namespace orvella {

namespace {

// Replaces a run of exactly four pattern letters by three, outside quoted literal text.
QString shortenedNames(const QString& pattern, QChar letter)
{
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            quoted = !quoted;
            result += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        result += QString(!quoted && c == letter && run == 4 ? 3 : run, c);
        i += run;
    }
    return result;
}

QTextCharFormat textFormat(const QFont& font, int pointSizeStep, bool bold)
{
    QTextCharFormat format;
    QFont f = font;
    f.setPointSize(font.pointSize() + pointSizeStep);
    f.setBold(bold);
    format.setFont(f);
    return format;
}

} // namespace

QString mediumDate(QDate date, const QLocale& locale)
{
    const QString pattern =
        shortenedNames(shortenedNames(locale.dateFormat(QLocale::LongFormat), u'd'), u'M');
    return locale.toString(date, pattern);
}

std::unique_ptr<QTextDocument> keyDatesDocument(const KeyDatesListing& listing, QDate today,
                                                const QLocale& locale, const QFont& font)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(font);
    QTextCursor cursor(document.get());
    const QTextCharFormat plain = textFormat(font, 0, false);
    const QTextCharFormat bold = textFormat(font, 0, true);

    cursor.insertText(listing.heading, textFormat(font, 4, true));
    for (qsizetype i = 0; i < listing.introLines.size(); ++i) {
        cursor.insertBlock();
        // The first line says what the dates hang on: the due date, or the birth.
        cursor.insertText(listing.introLines[i], i == 0 ? bold : plain);
    }

    if (listing.dates.isEmpty()) {
        cursor.insertBlock();
        cursor.insertBlock();
        cursor.insertText(listing.emptyText, plain);
    } else {
        QTextTableFormat tableFormat;
        tableFormat.setHeaderRowCount(1);
        tableFormat.setCellPadding(4);
        tableFormat.setCellSpacing(0);
        tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tableFormat.setBorder(1);
        tableFormat.setBorderBrush(QColor(200, 200, 200));
        tableFormat.setBorderCollapse(true);
        tableFormat.setTopMargin(8);
        tableFormat.setBottomMargin(8);
        tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 28),
                                               QTextLength(QTextLength::PercentageLength, 15),
                                               QTextLength(QTextLength::PercentageLength, 57)});
        const QList<KeyDate>& dates = listing.dates;
        QTextTable* table = cursor.insertTable(static_cast<int>(dates.size()) + 1, 3, tableFormat);
        const auto cell = [table](int row, int column) {
            return table->cellAt(row, column).firstCursorPosition();
        };
        cell(0, 0).insertText(QStringLiteral("When"), bold);
        cell(0, 1).insertText(QStringLiteral("Weeks"), bold);
        cell(0, 2).insertText(QStringLiteral("What"), bold);
        for (int row = 1; row <= static_cast<int>(dates.size()); ++row) {
            const KeyDate& date = dates[row - 1];
            // A window's two days on lines of their own, so that neither breaks inside.
            QTextCursor when = cell(row, 0);
            when.insertText(mediumDate(date.first, locale), plain);
            if (date.isWindow()) {
                when.insertBlock();
                when.insertText(QStringLiteral("to %1").arg(mediumDate(date.last, locale)), plain);
            }
            if (date.isPast(today)) {
                when.insertBlock();
                when.insertText(QStringLiteral("(past)"), plain);
            }
            cell(row, 1).insertText(ageRangeText(date), plain);
            QTextCursor what = cell(row, 2);
            what.insertText(date.title, bold);
            what.insertBlock();
            what.insertText(date.note, plain);
        }
        cursor.movePosition(QTextCursor::End);
    }

    cursor.insertBlock();
    cursor.insertText(listing.caveat + u' ' + notMedicalAdviceNote(), plain);
    return document;
}

} // namespace orvella
