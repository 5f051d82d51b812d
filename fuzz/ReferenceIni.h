#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace orvella::fuzz {

// A second reader of the data file, written straight from the reading rules and sharing nothing with
// IniFile but the byte decoding: it decodes the whole file first and splits the text, where IniFile
// scans the bytes. The two must agree on every file and every lookup.
std::optional<QString> referenceRead(QByteArrayView bytes, const QString& section, const QString& key);

// Every (section, key) pair that appears as an entry under a section, as IniScanner sees the file.
QList<std::pair<QString, QString>> entryNames(QByteArrayView bytes);

} // namespace orvella::fuzz
