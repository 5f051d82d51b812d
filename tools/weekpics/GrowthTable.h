#pragma once

#include <QList>
#include <QString>

namespace orvella::weekpics {

// One row of content/growth.csv: the typical size of the baby as a pregnancy week ends.
struct WeekGrowth
{
    int week = 0;
    double lengthCm = 0.0;
    QString measure; // "crown-rump", "crown-heel", or what is measured before there is an embryo
    QString weightG; // whole grams, or "<1"
    QString comparison;
    QString note;
    QString lengthSource; // in plain words, as the picture prints it
    QString weightSource;

    // A source line that starts with "Estimate" marks its value as approximate: the picture says "about".
    bool lengthApproximate() const { return lengthSource.startsWith(QLatin1String("Estimate")); }
    bool weightApproximate() const { return weightSource.startsWith(QLatin1String("Estimate")); }
};

// Reads the table and checks that it has exactly one well-formed row for each week 2..40, in order.
// On failure returns an empty list and puts the reason (with the line number) in `error`.
QList<WeekGrowth> readGrowthTable(const QString& path, QString& error);

} // namespace orvella::weekpics
