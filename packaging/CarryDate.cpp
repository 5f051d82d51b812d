// orvella-carry-date FROM TO
//
// Copies the saved last-period date, with the entries kept beside it, from the data file FROM into the
// data file TO. The launcher runs it on a fresh copy of updated content before that copy replaces the
// user's Data.prd. It reads and writes the entries with Orvella's own data-file code, so the date lands
// exactly where the program will look for it and every other byte of TO stays as shipped.
//
// Exit status 0: the date was copied, or FROM holds no saved date (TO is then left alone). Exit status
// 1: FROM is missing or could not be read (anything but a regular file of sane size, which is never
// waited on), or the date could not be written to TO; the caller then throws TO away.

#include "core/Error.h"
#include "core/IniFile.h"
#include "core/SavedDate.h"

#include <QFile>
#include <QString>

#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "orvella-carry-date: %s\n", qPrintable(message));
    return 1;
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

    try {
        orvella::IniFile target(to);
        switch (orvella::carrySavedDate(orvella::IniFile(from), target)) {
        case orvella::CarryResult::Carried:
        case orvella::CarryResult::NothingSaved:
            return 0;
        case orvella::CarryResult::Unreadable:
            return fail(QStringLiteral("cannot read %1").arg(from));
        case orvella::CarryResult::NotReadBack:
            return fail(QStringLiteral("the date written to %1 does not read back").arg(to));
        }
    } catch (const orvella::Error& error) {
        return fail(error.message());
    }
    return 1;
}
