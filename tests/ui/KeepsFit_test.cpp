// What Orvella Keeps shows every line whole, however long the values in the file: nothing cut, nothing
// elided. Run at 100 % and, by CTest, at 200 %.

#include "GlanceWindowFixture.h"
#include "WorkDir.h"
#include "ui/KeepsDialog.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace orvella::testing {
namespace {

using KeepsFit = GlanceWindowTest;

TEST_F(KeepsFit, EveryLineShowsWhole)
{
    const QString basis = QStringLiteral("dated by scan of Wednesday, 30 September 2026 at 12 weeks 3 days, "
                                         "and by a note of her own that runs on for a good many words more");
    const QString unbroken = QString(60, u'x');
    QByteArray ini = QStringLiteral("[LastPeriodDate]\r\nValue=%1\r\nDatingBasis=%2\r\nCalendarId=%3\r\n")
                         .arg(savedText(kToday.addDays(-66)), basis, unbroken)
                         .toUtf8();
    WorkDir::writeBytes(QStringLiteral("Data/Data.prd"), ini);
    // A deep folder, so that the path is longer than the dialog's texts are wide.
    const QString deep = QStringLiteral("a-folder-with-a-long-name/and-another-one-below-it/and-a-third");
    ASSERT_TRUE(QDir().mkpath(deep + QStringLiteral("/Data")));
    WorkDir::writeBytes(deep + QStringLiteral("/Data/Data.prd"), ini);
    ASSERT_TRUE(QDir::setCurrent(deep));
    open();

    withModal<KeepsDialog>("WhatOrvellaKeeps1", [&](KeepsDialog& dialog) {
        QStringList values;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->isVisible())
                continue;
            EXPECT_FALSE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height())
                    << label->text().toStdString();
                // No word wider than the line it is on.
                for (const QString& word : label->text().split(u' ', Qt::SkipEmptyParts))
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(word), room.width())
                        << word.toStdString();
            } else {
                EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
            }
            if (label->objectName() == QLatin1String("L_Value"))
                values << label->text();
        }
        EXPECT_TRUE(values.contains(basis));
        EXPECT_TRUE(values.contains(unbroken));
        const auto* path = child<QLineEdit>(dialog, "E_Path");
        EXPECT_TRUE(path->text().contains(deep)) << path->text().toStdString();
        EXPECT_LE(path->fontMetrics().horizontalAdvance(path->text()), path->contentsRect().width() - 4);
    });
    window.reset();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
}

} // namespace
} // namespace orvella::testing
