#pragma once

// How failure messages show Qt values. Every test source gets this header first (the test programs are
// compiled with -include), so that GoogleTest's printer for a type is the same in every file: a printer
// seen by some files and not by others would leave the linker to pick one of two.

#include <QByteArray>
#include <QDate>
#include <QString>

#include <ostream>

// Found by argument-dependent lookup, so they live beside the types, in the global namespace.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(QDate date, std::ostream* os)
{
    *os << date.toString(Qt::ISODate).toStdString();
}
