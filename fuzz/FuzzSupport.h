#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace orvella::fuzz {

// A finding: prints what broke and aborts, so that libFuzzer keeps the input that did it.
[[noreturn]] void fail(const char* what, const QString& detail = {});

inline void check(bool ok, const char* what, const QString& detail = {})
{
    if (!ok)
        fail(what, detail);
}

// `fileName` in a folder of this process's own, made on first use and removed at exit. It lies on tmpfs
// when /dev/shm is there: the data file writer syncs every file it writes, and on a disk that sync would
// cost more than the rest of a run.
QString scratchFile(const QString& fileName);

void writeFile(const QString& path, QByteArrayView bytes);
QByteArray readFile(const QString& path);

// The input's first `count` lines (UTF-8, without their line feeds) are a target's parameters; what
// follows is the file. Missing lines are empty.
struct SplitInput
{
    QStringList lines;
    QByteArrayView rest;
};
SplitInput splitInput(QByteArrayView input, int count);

// Characters, with a surrogate pair counted once.
qsizetype characterCount(const QString& text);

} // namespace orvella::fuzz
