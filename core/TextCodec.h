#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orvella {

// How the bytes of a data file are read: UTF-8 when the file carries a UTF-8 byte-order mark or is valid
// UTF-8 throughout, Windows-1252 (the ANSI code page the format comes from) otherwise.
enum class TextEncoding
{
    Utf8,
    Windows1252
};

TextEncoding detectEncoding(QByteArrayView bytes);

QString decodeText(QByteArrayView bytes, TextEncoding encoding);

// Characters Windows-1252 cannot hold become '?'.
QByteArray encodeText(const QString& text, TextEncoding encoding);

} // namespace orvella
