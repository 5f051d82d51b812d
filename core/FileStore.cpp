#include "core/FileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <utility>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstring>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#else
#include <QSaveFile>
#endif

namespace orvella {

namespace {

constexpr QLatin1StringView kTemporaryInfix{".orvella-tmp-"};
constexpr int kTemporarySuffixLength = 6;
constexpr int kStaleAfterSeconds = 60;

QString temporaryPrefix(const QString& dataFileName)
{
    return QLatin1Char('.') + dataFileName + kTemporaryInfix;
}

#if defined(Q_OS_UNIX)

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    // Closes now, reporting the error a delayed write may only give here.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

int openRetrying(const QByteArray& path, int flags, mode_t mode = 0)
{
    int fd = -1;
    do {
        fd = ::open(path.constData(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Links and folders of hers, or the system's: root can change anything anyway.
bool hersOrSystems(uid_t owner)
{
    return owner == ::geteuid() || owner == 0;
}

// Her primary group when it is a group of her own: named as she is, with no member but her. Systems that
// give each user such a group usually set a umask of 002, so her folders are writable by it.
bool isHerPrivateGroup(gid_t group)
{
    if (group != ::getegid())
        return false;
    std::vector<char> buffer(16384);
    passwd user{};
    passwd* userFound = nullptr;
    ::group entry{};
    ::group* groupFound = nullptr;
    if (::getpwuid_r(::geteuid(), &user, buffer.data(), buffer.size() / 2, &userFound) != 0 || !userFound ||
        ::getgrgid_r(group, &entry, buffer.data() + buffer.size() / 2, buffer.size() / 2, &groupFound) != 0 ||
        !groupFound)
        return false;
    if (std::strcmp(entry.gr_name, user.pw_name) != 0)
        return false;
    for (char** member = entry.gr_mem; member && *member; ++member) {
        if (std::strcmp(*member, user.pw_name) != 0)
            return false;
    }
    return true;
}

// Whether only she (or root) can rename or remove what the folder holds, as far as it is hers or root's.
bool onlyHersToChange(const struct stat& folder)
{
    if (!S_ISDIR(folder.st_mode) || !hersOrSystems(folder.st_uid))
        return false;
    // Others may add names to a sticky folder, but not rename or remove the names they do not own.
    if ((folder.st_mode & S_ISVTX) != 0)
        return true;
    if ((folder.st_mode & S_IWOTH) != 0)
        return false;
    return (folder.st_mode & S_IWGRP) == 0 || isHerPrivateGroup(folder.st_gid);
}

QList<QByteArray> pathNames(const QByteArray& path)
{
    return path.split('/');
}

// Resolves the link at `linkPath` name by name, as the kernel would, under the rule writeTarget states:
// the absolute path, free of links, of the file to write, or nothing where the rule refuses the way.
std::optional<QByteArray> followOwnLinks(const QByteArray& linkPath)
{
    // The longest chain of links the kernel itself follows.
    constexpr int kMaxLinks = 40;
    QByteArray start = linkPath;
    if (!start.startsWith('/')) {
        char here[PATH_MAX];
        if (!::getcwd(here, sizeof here))
            return std::nullopt;
        start = QByteArray(here) + '/' + start;
    }
    std::deque<QByteArray> pending;
    for (const QByteArray& name : pathNames(start))
        pending.push_back(name);

    QByteArray resolved; // a folder, "" for the root
    struct stat folder = {};
    if (::lstat("/", &folder) != 0)
        return std::nullopt;
    int links = 0;
    while (!pending.empty()) {
        const QByteArray name = pending.front();
        pending.pop_front();
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            resolved.truncate(std::max<qsizetype>(resolved.lastIndexOf('/'), 0));
            if (::lstat(resolved.isEmpty() ? "/" : resolved.constData(), &folder) != 0)
                return std::nullopt;
            continue;
        }
        // Whatever this name stands for, nobody else may be able to put something else in its place.
        if (!onlyHersToChange(folder))
            return std::nullopt;
        const QByteArray entry = resolved + '/' + name;
        const bool last = std::all_of(pending.cbegin(), pending.cend(),
                                      [](const QByteArray& rest) { return rest.isEmpty() || rest == "."; });
        struct stat status = {};
        if (::lstat(entry.constData(), &status) != 0) {
            // A file that is not there yet is made in a folder that passed.
            if (errno == ENOENT && last)
                return entry;
            return std::nullopt;
        }
        if (S_ISLNK(status.st_mode)) {
            if (!hersOrSystems(status.st_uid) || ++links > kMaxLinks)
                return std::nullopt;
            QByteArray target(static_cast<qsizetype>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1,
                              Qt::Uninitialized);
            const ssize_t length =
                ::readlink(entry.constData(), target.data(), static_cast<size_t>(target.size()));
            if (length <= 0 || length >= target.size())
                return std::nullopt;
            target.truncate(length);
            if (target.startsWith('/')) {
                resolved.clear();
                if (::lstat("/", &folder) != 0)
                    return std::nullopt;
            }
            const QList<QByteArray> names = pathNames(target);
            for (qsizetype i = names.size(); i-- > 0;)
                pending.push_front(names[i]);
            continue;
        }
        if (last)
            return S_ISREG(status.st_mode) && status.st_uid == ::geteuid() ? std::optional(entry)
                                                                           : std::nullopt;
        if (!S_ISDIR(status.st_mode))
            return std::nullopt;
        resolved = entry;
        folder = status;
    }
    return std::nullopt;
}

QByteArray randomLettersAndDigits(int count)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray text(count, Qt::Uninitialized);
    for (char& c : text)
        c = kAlphabet[QRandomGenerator::system()->bounded(static_cast<int>(sizeof kAlphabet - 1))];
    return text;
}

#endif

} // namespace

bool isTemporaryFileName(const QString& fileName, const QString& dataFileName)
{
    const QString prefix = temporaryPrefix(dataFileName);
    if (fileName.size() != prefix.size() + kTemporarySuffixLength || !fileName.startsWith(prefix))
        return false;
    return std::all_of(fileName.cbegin() + prefix.size(), fileName.cend(),
                       [](QChar c) { return c.unicode() < 0x80 && (c.isLetter() || c.isDigit()); });
}

#if defined(Q_OS_UNIX)

FileContents readRegularFile(const QString& path, qint64 maxSize)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that never comes.
    const int fd = openRetrying(QFile::encodeName(path), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return {missing ? FileReadStatus::Missing : FileReadStatus::Unreadable, {}};
    }
    Descriptor file(fd);
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maxSize)
        return {FileReadStatus::Unreadable, {}};

    // Straight into a buffer of the size fstat saw. The file may grow while it is read: what comes after
    // goes through a small chunk, and the bound holds for what is read, not for what fstat saw.
    FileContents contents{FileReadStatus::Read,
                          QByteArray(static_cast<qsizetype>(status.st_size), Qt::Uninitialized)};
    QByteArray& bytes = contents.bytes;
    qsizetype filled = 0;
    char chunk[4096];
    for (;;) {
        const bool intoBuffer = filled < bytes.size();
        const ssize_t n = intoBuffer
                              ? ::read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled))
                              : ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {FileReadStatus::Unreadable, {}};
        if (n == 0)
            break;
        if (!intoBuffer) {
            if (filled + n > maxSize)
                return {FileReadStatus::Unreadable, {}};
            bytes.append(chunk, n);
        }
        filled += n;
    }
    bytes.truncate(filled);
    return contents;
}

QString writeTarget(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    const std::optional<QByteArray> target = followOwnLinks(name);
    return target ? QFile::decodeName(*target) : path;
}

bool replaceFile(const QString& target, QByteArrayView bytes)
{
    const QFileInfo info(target);
    const QByteArray name = QFile::encodeName(info.fileName());
    const int folderFd = openRetrying(QFile::encodeName(info.path()), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return false;
    Descriptor folder(folderFd);
    struct stat status = {};
    if (::fstatat(folderFd, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode))
        return false;

    // O_EXCL and O_NOFOLLOW: a name someone else put there first is never written through.
    const QByteArray prefix = QFile::encodeName(temporaryPrefix(info.fileName()));
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = prefix + randomLettersAndDigits(kTemporarySuffixLength);
        do {
            fd = ::openat(folderFd, temporary.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    Descriptor file(fd);
    const auto fail = [folderFd, &temporary] {
        ::unlinkat(folderFd, temporary.constData(), 0);
        return false;
    };

    // Created as 0600 but the umask could take more away; her data is hers alone, never less.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || !writeAll(fd, bytes))
        return fail();
    // The data must be on the disk before the rename makes the new name point at it, or a power cut could
    // leave an empty file under the old name.
    if (::fsync(fd) != 0 || !file.close())
        return fail();
    if (::renameat(folderFd, temporary.constData(), folderFd, name.constData()) != 0)
        return fail();
    // A rename is only durable once the folder that holds the name is on the disk too. Some file systems
    // do not sync folders at all; the file itself is whole either way.
    ::fsync(folderFd);
    return true;
}

int removeStaleTemporaryFiles(const QString& target)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    const QString dataFileName = info.fileName();
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!isTemporaryFileName(name, dataFileName))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat status = {};
        if (::lstat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != ::geteuid() || now - status.st_mtime <= kStaleAfterSeconds)
            continue;
        if (::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

#else

// Elsewhere Qt's own file classes stand in: no FIFOs to fear, and QSaveFile names its own temporary file.
QString writeTarget(const QString& path)
{
    // As QSaveFile does: follow the chain of links (within reason) to the name that is finally written.
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

FileContents readRegularFile(const QString& path, qint64 maxSize)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {FileReadStatus::Missing, {}};
    QFile file(path);
    if (!info.isFile() || info.size() > maxSize || !file.open(QIODevice::ReadOnly))
        return {FileReadStatus::Unreadable, {}};
    FileContents contents{FileReadStatus::Read, file.read(maxSize + 1)};
    if (file.error() != QFileDevice::NoError || contents.bytes.size() > maxSize)
        return {FileReadStatus::Unreadable, {}};
    return contents;
}

bool replaceFile(const QString& target, QByteArrayView bytes)
{
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(bytes.data(), bytes.size()) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

int removeStaleTemporaryFiles(const QString& /*target*/)
{
    return 0;
}

#endif

} // namespace orvella
