#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace orvella::fuzz {

void fail(const char* what, const QString& detail)
{
    // Control characters shown as escapes: a NUL would end the message and a line break hide its shape.
    QString shown;
    for (const QChar c : detail) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Format)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    std::fprintf(stderr, "\nFINDING: %s\n%s\n", what, shown.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

QString scratchFile(const QString& fileName)
{
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
        auto made = std::make_unique<QTemporaryDir>(base + QStringLiteral("/orvella-fuzz-XXXXXX"));
        check(made->isValid(), "cannot make the scratch folder", made->errorString());
        return made;
    }();
    return dir->filePath(fileName);
}

void writeFile(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot open the scratch file",
          file.errorString());
    check(file.write(bytes.data(), bytes.size()) == bytes.size(), "cannot write the scratch file",
          file.errorString());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    check(file.open(QIODevice::ReadOnly), "cannot open the scratch file", file.errorString());
    return file.readAll();
}

SplitInput splitInput(QByteArrayView input, int count)
{
    SplitInput split;
    for (int i = 0; i < count; ++i) {
        const qsizetype end = input.indexOf('\n');
        if (end < 0) {
            split.lines << QString::fromUtf8(input);
            input = {};
            continue;
        }
        split.lines << QString::fromUtf8(input.first(end));
        input = input.sliced(end + 1);
    }
    split.rest = input;
    return split;
}

qsizetype characterCount(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())
            continue;
        ++count;
    }
    return count;
}

} // namespace orvella::fuzz
