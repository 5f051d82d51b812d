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

// The file a write to `path` changes. A data file that is not a symbolic link is replaced where it is.
// A link is followed only where it can only be one she made herself, to a file of her own: a data file
// kept elsewhere through a link stays where it is, while a link that someone else planted (in a folder
// they could write to, or one that later came to stand in for hers) leads nowhere. Exactly:
//   - every link on the way (the data file itself, another link it names, a folder named through a link)
//     belongs to her, or to the system (root), who could change anything anyway;
//   - every folder on the way belongs to her or to root, and nobody else can rename or remove what it
//     holds: nobody else may write to it, unless its sticky bit keeps others from touching what they do
//     not own (as /tmp's does). A folder her own private group may write to (a group of her name with no
//     member but her, the usual setup under a umask of 002) counts as hers alone. This holds for every
//     folder from the root down, so nothing checked can be swapped under the write before it renames;
//   - the file finally reached is a regular file of hers, or is not there yet (then it is made there).
// Where any of this fails, the result is `path` itself, the link, which replaceFile never replaces: the
// write then fails and nothing changes, neither the link nor what it names. A link that leads nowhere
// (a folder missing on the way, a loop) fails the same way, rather than being replaced by a plain file.
// Elsewhere than on Unix, links are followed as QSaveFile does.
QString writeTarget(const QString& path);

// Replaces the file at `target` (see writeTarget) by `bytes`: a temporary file with a hidden name beside
// it (see isTemporaryFileName), mode 0600, written and synced, renamed over the old one, and the folder
// synced after the rename so that a power cut keeps the newest whole file. Every step goes through the
// one folder opened at the start, so the new file lands beside the old one whatever happens to the path
// meanwhile. A symbolic link at `target` is never replaced (writeTarget returns one only when it refuses
// to follow it). False on any failure, with the old file as it was and the temporary file gone.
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
