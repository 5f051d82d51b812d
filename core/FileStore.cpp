#include "core/FileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace orvella {

namespace {

const QString kTemporaryInfix = QStringLiteral(".orvella-tmp-");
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

// A rename is only durable once the folder that holds the name is on the disk too. Some file systems do
// not sync folders at all; the file itself is whole either way, so a failure here is not the write's.
void syncFolder(const QString& folder)
{
    const int fd = openRetrying(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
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

QString writeTarget(const QString& path)
{
    // As QSaveFile does: follow the chain of links (within reason) to the name that is finally written.
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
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

bool replaceFile(const QString& target, QByteArrayView bytes)
{
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    QByteArray temporary =
        QFile::encodeName(folder + QLatin1Char('/') + temporaryPrefix(info.fileName())) + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    Descriptor file(fd);
    const auto fail = [&temporary] {
        ::unlink(temporary.constData());
        return false;
    };

    // mkostemp asks for 0600 but the umask could take more away; her data is hers alone, never less.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || !writeAll(fd, bytes))
        return fail();
    // The data must be on the disk before the rename makes the new name point at it, or a power cut could
    // leave an empty file under the old name.
    if (::fsync(fd) != 0 || !file.close())
        return fail();
    if (::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        return fail();
    syncFolder(folder);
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
