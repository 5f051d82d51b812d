#include "ui/KeyDatesTable.h"

#include "ui/KeyDatesDocument.h"

#include <QHeaderView>
#include <QTableWidget>

namespace orvella {

namespace {

enum Column
{
    WhenColumn,
    WeeksColumn,
    WhatColumn,
    NotesColumn,
    ColumnCount
};

QTableWidgetItem* cell(const QString& text, bool bold, bool past)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (bold || past) {
        QFont font = item->font();
        font.setBold(bold);
        font.setItalic(past);
        item->setFont(font);
    }
    return item;
}

} // namespace

QString whenText(const KeyDate& date, QDate today, const QLocale& locale)
{
    QString text = mediumDate(date.first, locale);
    if (date.isWindow())
        text += QStringLiteral("\nto ") + mediumDate(date.last, locale);
    if (date.isPast(today))
        text += QStringLiteral("\n(past)");
    return text;
}

QTableWidget* makeKeyDatesTable(QWidget* parent)
{
    auto* table = new QTableWidget(0, ColumnCount, parent);
    table->setHorizontalHeaderLabels(
        {QStringLiteral("When"), QStringLiteral("Weeks"), QStringLiteral("What"), QStringLiteral("Notes")});
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrow keys move from cell to cell; Tab leaves the table for the controls below it.
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->setWordWrap(true);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(WhenColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(WeeksColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(WhatColumn, QHeaderView::Interactive);
    header->setSectionResizeMode(NotesColumn, QHeaderView::Stretch);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Wide enough for most titles on two lines; the notes take the rest.
    header->resizeSection(WhatColumn, table->fontMetrics().averageCharWidth() * 24);
    return table;
}

void fillKeyDatesTable(QTableWidget* table, const QList<KeyDate>& dates, QDate today, const QLocale& locale)
{
    table->clearContents();
    table->setRowCount(static_cast<int>(dates.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const KeyDate& date = dates[row];
        const bool past = date.isPast(today);
        table->setItem(row, WhenColumn, cell(whenText(date, today, locale), false, past));
        table->setItem(row, WeeksColumn, cell(ageRangeText(date), false, past));
        table->setItem(row, WhatColumn, cell(date.title, true, past));
        table->setItem(row, NotesColumn, cell(date.note, false, past));
    }
    if (table->rowCount() > 0)
        table->setCurrentCell(0, WhenColumn);
}

} // namespace orvella
