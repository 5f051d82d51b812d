#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orvella {

// How the data file reaches the disk and comes back: a file another program, a broken disk or a planted
// link may have put there is read without blocking and within a size bound, and a new version replaces
// the old one whole, private to her, and durably.

enum class FileReadStatus
{
    Read,
    Missing,   // no file (or no folder) at the path
    Unreadable // there is something, but not a regular file of at most the bound that could be read
};

struct FileContents
{
    FileReadStatus status = FileReadStatus::Missing;
    QByteArray bytes;
};

// Opens without blocking, so a FIFO or a device cannot hold the caller; requires a regular file (checked on
// the opened descriptor, not on the path) of at most `maxSize` bytes, and reads it whole.
FileContents readRegularFile(const QString& path, qint64 maxSize);

// The file a write to `path` changes: a symbolic link is followed to the file it names, so that a data
// file kept elsewhere through a link stays where it is. `path` itself when it is not a link or the link
// leads nowhere.
QString writeTarget(const QString& path);

// Replaces the file at `target` (see writeTarget) by `bytes`: a temporary file with a hidden name beside
// it (see isTemporaryFileName), mode 0600, written and synced, renamed over the old one, and the folder
// synced after the rename so that a power cut keeps the newest whole file. False on any failure, with
// the old file as it was and the temporary file gone.
bool replaceFile(const QString& target, QByteArrayView bytes);

// Whether `fileName` is one that replaceFile gives its temporary files for a file named `dataFileName`:
// "." + dataFileName + ".orvella-tmp-" + six letters or digits.
bool isTemporaryFileName(const QString& fileName, const QString& dataFileName);

// Removes the temporary files an interrupted replaceFile left beside `target` (a crash or a power cut
// between creating and renaming one): regular files of this user, with such a name, last changed over a
// minute ago, when a write may still be busy with a newer one. Nothing else is ever removed; failures are
// ignored. Returns how many were removed.
int removeStaleTemporaryFiles(const QString& target);

} // namespace orvella
