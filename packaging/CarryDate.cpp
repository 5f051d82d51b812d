// orvella-carry-date FROM TO
//
// Copies the saved last-period date from the data file FROM into the data file TO. The launcher runs it
// on a fresh copy of updated content before that copy replaces the user's Data.prd. It reads and writes
// the entry with Orvella's own data-file code, so the date lands exactly where the program will look
// for it and every other byte of TO stays as shipped.
//
// Exit status 0: the date was copied, or FROM holds no saved date (TO is then left alone). Exit status
// 1: FROM could not be read, or the date could not be written to TO; the caller then throws TO away.

#include "core/Error.h"
#include "core/IniFile.h"

#include <QFile>
#include <QString>

#include <cstdio>

namespace {

const QString kSection = QStringLiteral("LastPeriodDate");
const QString kKey = QStringLiteral("Value");

int fail(const QString& message)
{
    std::fprintf(stderr, "orvella-carry-date: %s\n", qPrintable(message));
    return 1;
}

// IniFile answers its default both for a missing entry and for a file it cannot read; only the first
// may let the new content go in without her date.
bool readable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.readAll();
    return file.error() == QFileDevice::NoError;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvella-carry-date FROM TO\n");
        return 2;
    }
    const QString from = QFile::decodeName(argv[1]);
    const QString to = QFile::decodeName(argv[2]);

    if (!readable(from))
        return fail(QStringLiteral("cannot read %1").arg(from));

    // No value can hold a line break, so this default can only mean the entry is missing.
    const QString missing = QStringLiteral("\n");
    const QString saved = orvella::IniFile(from).readString(kSection, kKey, missing);
    if (saved == missing)
        return 0;

    try {
        orvella::IniFile target(to);
        target.writeString(kSection, kKey, saved);
        if (target.readString(kSection, kKey, missing) != saved)
            return fail(QStringLiteral("the date written to %1 does not read back").arg(to));
    } catch (const orvella::Error& error) {
        return fail(error.message());
    }
    return 0;
}
