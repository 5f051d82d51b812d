#include "core/IniScanner.h"

namespace orvella {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v';
}

qsizetype skipBlanks(QByteArrayView bytes, qsizetype from, qsizetype to)
{
    while (from < to && isBlank(bytes[from]))
        ++from;
    return from;
}

qsizetype trimBlanksBack(QByteArrayView bytes, qsizetype from, qsizetype to)
{
    while (to > from && isBlank(bytes[to - 1]))
        --to;
    return to;
}

} // namespace

IniScanner::IniScanner(QByteArrayView bytes, qsizetype start) : m_bytes(bytes), m_pos(start) {}

std::optional<IniLine> IniScanner::next()
{
    const qsizetype size = m_bytes.size();
    if (m_pos >= size)
        return std::nullopt;

    IniLine line;
    line.begin = m_pos;
    qsizetype end = m_pos;
    while (end < size && m_bytes[end] != '\n' && m_bytes[end] != '\r')
        ++end;
    line.end = end;
    if (end < size && m_bytes[end] == '\r' && end + 1 < size && m_bytes[end + 1] == '\n')
        line.next = end + 2;
    else
        line.next = end < size ? end + 1 : end;
    m_pos = line.next;

    const qsizetype first = skipBlanks(m_bytes, line.begin, line.end);
    if (first == line.end || m_bytes[first] == ';')
        return line;

    if (m_bytes[first] == '[') {
        line.kind = IniLine::Kind::Section;
        qsizetype close = first + 1;
        while (close < line.end && m_bytes[close] != ']')
            ++close;
        line.nameBegin = skipBlanks(m_bytes, first + 1, close);
        line.nameEnd = trimBlanksBack(m_bytes, line.nameBegin, close);
        return line;
    }

    qsizetype equals = first;
    while (equals < line.end && m_bytes[equals] != '=')
        ++equals;
    if (equals == line.end)
        return line;

    line.kind = IniLine::Kind::Entry;
    line.nameBegin = first;
    line.nameEnd = trimBlanksBack(m_bytes, first, equals);
    line.valueBegin = skipBlanks(m_bytes, equals + 1, line.end);
    line.valueEnd = trimBlanksBack(m_bytes, line.valueBegin, line.end);
    return line;
}

QByteArrayView IniScanner::firstLineBreak(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return bytes.sliced(i, 1);
        if (bytes[i] == '\r')
            return (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? bytes.sliced(i, 2) : bytes.sliced(i, 1);
    }
    return {};
}

} // namespace orvella
