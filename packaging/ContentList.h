#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace orvella {

// One line of the content's checksum list, as sha256sum writes it for a file of the content.
struct ContentEntry
{
    QByteArray sum;  // 64 lower-case hexadecimal digits
    QByteArray name; // a plain file name in Data/

    bool operator==(const ContentEntry&) const = default;
};

// Whether `name` can be a file of the content: 1 to 255 letters, digits, '.', '_', '@' and '-', not
// beginning with '.'. The launcher builds paths from these names and splits lists of them at blanks, so
// no separator, blank, wildcard, quote or hidden name may pass.
bool isContentFileName(QByteArrayView name);

// The entries of a checksum list that name a file of the content, in the list's order. A line is a
// checksum of 64 lower-case hexadecimal digits, a blank, a blank or sha256sum's '*' (binary mode), and
// the name; a final CR is dropped from it. Every other line is left out, and of two lines for the same
// name the first counts.
QList<ContentEntry> readContentList(QByteArrayView text);

// The entries as a checksum list, one "SUM  NAME" line each, every line ended by a line feed.
QByteArray writeContentList(const QList<ContentEntry>& entries);

} // namespace orvella
