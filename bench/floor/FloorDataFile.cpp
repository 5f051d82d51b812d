#include "FloorDataFile.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qtfloor {

namespace {

constexpr qsizetype kMaxValueLength = 2047;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v';
}

struct Line
{
    qsizetype begin = 0; // first non-blank character
    qsizetype end = 0;   // end of the text, before the line break
    qsizetype next = 0;  // the next line
};

Line lineAt(const QByteArray& bytes, qsizetype at)
{
    const qsizetype size = bytes.size();
    qsizetype end = at;
    while (end < size && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    qsizetype next = end;
    if (next < size)
        next += (bytes[next] == '\r' && next + 1 < size && bytes[next + 1] == '\n') ? 2 : 1;
    while (at < end && isBlank(bytes[at]))
        ++at;
    return {at, end, next};
}

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

bool sameName(QByteArrayView name, const QByteArray& wanted)
{
    if (name.size() != wanted.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        char w = wanted[i];
        if (w >= 'A' && w <= 'Z')
            w = static_cast<char>(w - 'A' + 'a');
        if (c != w)
            return false;
    }
    return true;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

FloorDataFile::FloorDataFile(const QString& path) : m_path(QFile::encodeName(path)) {}

std::optional<FloorDataFile::Identity> FloorDataFile::identityOf(const QByteArray& path)
{
    struct stat status = {};
    if (::stat(path.constData(), &status) != 0)
        return std::nullopt;
    return Identity{static_cast<quint64>(status.st_dev),
                    static_cast<quint64>(status.st_ino),
                    static_cast<qint64>(status.st_size),
                    {status.st_mtim.tv_sec, status.st_mtim.tv_nsec},
                    {status.st_ctim.tv_sec, status.st_ctim.tv_nsec}};
}

bool FloorDataFile::refresh()
{
    const std::optional<Identity> now = identityOf(m_path);
    if (now && now == m_identity)
        return false;
    QByteArray bytes;
    const int fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        bytes.resize(now ? now->size : 0);
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        bytes.truncate(got);
        ::close(fd);
    }
    take(std::move(bytes));
    m_identity = now;
    return true;
}

void FloorDataFile::take(QByteArray bytes)
{
    m_bytes = std::move(bytes);
    m_utf8 = QByteArrayView(m_bytes).isValidUtf8();
    m_sections.clear();
    m_lineBreak = "\r\n";
    const qsizetype firstBreak = m_bytes.indexOf('\n');
    if (firstBreak > 0 && m_bytes[firstBreak - 1] != '\r')
        m_lineBreak = "\n";

    // The section whose lines are being passed, until the next header ends it.
    std::optional<QByteArray> current;
    for (qsizetype at = m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0; at < m_bytes.size();) {
        const Line line = lineAt(m_bytes, at);
        if (line.begin < line.end && m_bytes[line.begin] == '[') {
            if (current)
                m_sections[*current].end = at;
            current.reset();
            qsizetype close = line.begin + 1;
            while (close < line.end && m_bytes[close] != ']')
                ++close;
            const QByteArray name =
                trimmed(QByteArrayView(m_bytes).sliced(line.begin + 1, close - line.begin - 1))
                    .toByteArray()
                    .toLower();
            if (!m_sections.contains(name)) {
                m_sections.insert(name, {at, line.next, m_bytes.size()});
                current = name;
            }
        }
        at = line.next;
    }
}

std::optional<QByteArray> FloorDataFile::rawValue(const QByteArray& section, const QByteArray& key) const
{
    const auto found = m_sections.constFind(section.toLower());
    if (found == m_sections.cend())
        return std::nullopt;
    for (qsizetype at = found->begin; at < found->end;) {
        const Line line = lineAt(m_bytes, at);
        at = line.next;
        if (line.begin == line.end || m_bytes[line.begin] == ';')
            continue;
        const QByteArrayView text = QByteArrayView(m_bytes).sliced(line.begin, line.end - line.begin);
        const qsizetype equals = text.indexOf('=');
        if (equals < 0 || !sameName(trimmed(text.first(equals)), key))
            continue;
        return trimmed(text.sliced(equals + 1)).toByteArray();
    }
    return std::nullopt;
}

std::optional<QString> FloorDataFile::value(const QByteArray& section, const QByteArray& key) const
{
    std::optional<QByteArray> raw = rawValue(section, key);
    if (!raw)
        return std::nullopt;
    if (raw->size() >= 2 && (raw->front() == '"' || raw->front() == '\'') && raw->back() == raw->front())
        *raw = raw->sliced(1, raw->size() - 2);
    QString text = m_utf8 ? QString::fromUtf8(*raw) : QString::fromLatin1(*raw);
    if (text.size() > kMaxValueLength)
        text.truncate(kMaxValueLength);
    return text;
}

bool FloorDataFile::writeSection(const QByteArray& section, const QList<Entry>& entries)
{
    QByteArray lines;
    for (const Entry& entry : entries)
        lines += entry.first + '=' + entry.second + m_lineBreak;

    QByteArray updated;
    const auto found = m_sections.constFind(section.toLower());
    if (found == m_sections.cend()) {
        updated = m_bytes;
        if (!updated.isEmpty() && !updated.endsWith('\n') && !updated.endsWith('\r'))
            updated += m_lineBreak;
        updated += '[' + section + ']' + m_lineBreak + lines;
    } else {
        // The entries' lines go; blank and comment lines that close the section stay.
        qsizetype entriesEnd = found->begin;
        for (qsizetype at = found->begin; at < found->end;) {
            const Line line = lineAt(m_bytes, at);
            at = line.next;
            if (line.begin < line.end && m_bytes[line.begin] != ';')
                entriesEnd = line.next;
        }
        updated.reserve(m_bytes.size() - (entriesEnd - found->begin) + lines.size());
        updated += QByteArrayView(m_bytes).first(found->begin);
        updated += lines;
        updated += QByteArrayView(m_bytes).sliced(entriesEnd);
    }
    if (!replaceFile(updated))
        return false;
    take(std::move(updated));
    m_identity = identityOf(m_path);
    return true;
}

bool FloorDataFile::replaceFile(const QByteArray& bytes) const
{
    const QString path = QFile::decodeName(m_path);
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray temporary =
        QFile::encodeName(folder + QStringLiteral("/.floor-tmp-") +
                          QString::number(QRandomGenerator::global()->generate(), 36));
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.constData(), m_path.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    // The rename is durable once the folder is.
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

} // namespace qtfloor
