#pragma once

#include <QByteArray>
#include <QString>

namespace orvella {

// Writes a file she exports (a calendar, a printed list) whole or not at all. A new file is readable
// and writable by her alone (0600), as her data file is: it holds her dates. A file already at `path`
// keeps the permissions she gave it. A failure leaves any older file as it was and throws
// Error("Unable to write to <path>").
void saveExportFile(const QString& path, const QByteArray& bytes);

} // namespace orvella
