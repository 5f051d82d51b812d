#include "tools/weekpics/GrowthTable.h"

#include <QFile>
#include <QStringList>

namespace orvella::weekpics {

namespace {

// The header the table must start with.
const QStringList& columns()
{
    static const QStringList names = {QStringLiteral("week"),          QStringLiteral("length_cm"),
                                      QStringLiteral("measure"),       QStringLiteral("weight_g"),
                                      QStringLiteral("comparison"),    QStringLiteral("note"),
                                      QStringLiteral("length_source"), QStringLiteral("weight_source")};
    return names;
}

// Splits one CSV record. Fields may be quoted so that the notes can hold commas; a doubled quote inside
// quotes is a literal quote. No field in the table spans lines, so records are single lines.
bool splitCsvLine(const QString& line, QStringList& fields)
{
    fields.clear();
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return !quoted;
}

bool validWeight(const QString& text)
{
    if (text == QLatin1String("<1"))
        return true;
    bool ok = false;
    const int grams = text.toInt(&ok);
    return ok && grams >= 1;
}

} // namespace

QList<WeekGrowth> readGrowthTable(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');

    QList<WeekGrowth> rows;
    bool headerSeen = false;
    int lineNo = 0;
    for (const QString& raw : lines) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const QString where = QStringLiteral("%1:%2: ").arg(path).arg(lineNo);
        QStringList fields;
        if (!splitCsvLine(line, fields)) {
            error = where + QStringLiteral("unclosed quote");
            return {};
        }
        if (!headerSeen) {
            if (fields != columns()) {
                error = where + QStringLiteral("expected the header ") + columns().join(u',');
                return {};
            }
            headerSeen = true;
            continue;
        }
        if (fields.size() != columns().size()) {
            error = where +
                    QStringLiteral("expected %1 fields, found %2").arg(columns().size()).arg(fields.size());
            return {};
        }
        WeekGrowth row;
        bool weekOk = false;
        bool lengthOk = false;
        row.week = fields[0].toInt(&weekOk);
        row.lengthCm = fields[1].toDouble(&lengthOk);
        row.measure = fields[2];
        row.weightG = fields[3];
        row.comparison = fields[4];
        row.note = fields[5];
        row.lengthSource = fields[6];
        row.weightSource = fields[7];
        const int expectedWeek = 2 + static_cast<int>(rows.size());
        if (!weekOk || row.week != expectedWeek) {
            error = where + QStringLiteral("expected week %1").arg(expectedWeek);
            return {};
        }
        if (!lengthOk || row.lengthCm <= 0.0 || row.lengthCm > 70.0) {
            error = where + QStringLiteral("length_cm must be a number of centimetres above 0");
            return {};
        }
        if (!validWeight(row.weightG)) {
            error = where + QStringLiteral("weight_g must be whole grams or \"<1\"");
            return {};
        }
        if (row.measure.isEmpty() || row.comparison.isEmpty() || row.lengthSource.isEmpty() ||
            row.weightSource.isEmpty()) {
            error = where + QStringLiteral("measure, comparison and both sources must be filled in");
            return {};
        }
        rows << row;
    }
    if (rows.size() != 39) {
        error = QStringLiteral("%1: expected weeks 2 to 40, found %2 rows").arg(path).arg(rows.size());
        return {};
    }
    return rows;
}

} // namespace orvella::weekpics
