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
//
// orvella-carry-date --replace DATAFILE NEW
//
// Puts the contents of the file NEW where a write of the program to the data file DATAFILE lands, the
// same atomic way, and removes NEW. The launcher uses it when her Data.prd is a symbolic link: the file
// it names gets the update and the link stays. A link is followed only as the program follows it (see
// writeTarget): to a file of hers, through links and folders nobody else can change.
//
// Exit status 0: replaced. Exit status 1: NEW could not be read, DATAFILE leads somewhere the program
// does not write, or the write failed; DATAFILE and what it names are then as they were, and NEW stays.

#include "core/Error.h"
#include "core/FileStore.h"
#include "core/IniFile.h"
#include "core/SavedDate.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "orvella-carry-date: %s\n", qPrintable(message));
    return 1;
}

int replace(const QString& dataFile, const QString& newFile)
{
    const orvella::FileContents contents = orvella::readRegularFile(newFile, orvella::IniFile::kMaxFileSize);
    if (contents.status != orvella::FileReadStatus::Read)
        return fail(QStringLiteral("cannot read %1").arg(newFile));
    const QString target = orvella::writeTarget(dataFile);
    if (!orvella::replaceFile(target, contents.bytes)) {
        if (QFileInfo(target).isSymLink())
            return fail(QStringLiteral("%1 is a link Orvella does not write through").arg(dataFile));
        return fail(QStringLiteral("cannot write %1").arg(target));
    }
    QFile::remove(newFile);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--replace") == 0)
        return replace(QFile::decodeName(argv[2]), QFile::decodeName(argv[3]));
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: orvella-carry-date FROM TO\n       orvella-carry-date --replace DATAFILE NEW\n");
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
