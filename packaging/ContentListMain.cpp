// orvella-content-list FILE
//
// Reads the content's checksum list FILE (the installed content.sha256, or the record of what a user's
// copy came from) for the launcher, and prints the entries it may act on, one "SUM  NAME" line each, in
// the list's order (see readContentList): the launcher then splits the lines into words and builds paths
// from the names, so only plain file names may ever reach it.
//
// Exit status 0: the list was read (it may hold no entry). Exit status 1: FILE is missing or cannot be
// read (anything but a regular file of at most 1 MiB, which is never waited on).

#include "ContentList.h"
#include "core/FileStore.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvella-content-list FILE\n");
        return 2;
    }
    // A list of every content file, with room to spare: a few KiB today.
    constexpr qint64 kMaxListSize = qint64{1024} * 1024;
    const orvella::FileContents list = orvella::readRegularFile(QFile::decodeName(argv[1]), kMaxListSize);
    if (list.status != orvella::FileReadStatus::Read) {
        std::fprintf(stderr, "orvella-content-list: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray entries = orvella::writeContentList(orvella::readContentList(list.bytes));
    if (std::fwrite(entries.constData(), 1, static_cast<std::size_t>(entries.size()), stdout) !=
            static_cast<std::size_t>(entries.size()) ||
        std::fflush(stdout) != 0)
        return 1;
    return 0;
}
