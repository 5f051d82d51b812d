#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringDecoder>

#include <gtest/gtest.h>

namespace orvella::testing {

// A small iCalendar reader written from RFC 5545 for the tests: it checks the physical form of the file
// (CRLF only, no line over 75 octets, valid UTF-8), unfolds it, and splits each content line into its
// name, parameters and value, with TEXT escapes undone on request.
struct IcsProperty
{
    QString name;
    QMap<QString, QString> parameters;
    QString value;
};

struct IcsComponent
{
    QString name;
    QList<IcsProperty> properties;
    QList<IcsComponent> components;

    const IcsProperty* property(const QString& wanted) const
    {
        for (const IcsProperty& p : properties) {
            if (p.name == wanted)
                return &p;
        }
        return nullptr;
    }
    int count(const QString& wanted) const
    {
        int n = 0;
        for (const IcsProperty& p : properties)
            n += p.name == wanted ? 1 : 0;
        return n;
    }
};

inline QString icsUnescapedText(const QString& value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const QChar next = value[++i];
        text += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
    }
    return text;
}

// Physical lines without their CRLF; records a failure for a bare CR or LF, an overlong line, or a
// file that does not end with CRLF.
inline QList<QByteArray> icsPhysicalLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    EXPECT_TRUE(bytes.endsWith("\r\n")) << "the last line has no CRLF";
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype crlf = bytes.indexOf("\r\n", start);
        const QByteArray line = bytes.mid(start, (crlf < 0 ? bytes.size() : crlf) - start);
        EXPECT_FALSE(line.contains('\r') || line.contains('\n'))
            << "bare line break in " << line.toStdString();
        EXPECT_LE(line.size(), 75) << "line longer than 75 octets: " << line.toStdString();
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(line);
        EXPECT_FALSE(utf8.hasError()) << "a line break splits a UTF-8 sequence: " << line.toStdString();
        lines.append(line);
        if (crlf < 0)
            break;
        start = crlf + 2;
    }
    return lines;
}

// Joins folded lines: a line that starts with a space or a tab continues the one before it.
inline QStringList icsUnfoldedLines(const QByteArray& bytes)
{
    QList<QByteArray> logical;
    for (const QByteArray& line : icsPhysicalLines(bytes)) {
        if (!logical.isEmpty() && (line.startsWith(' ') || line.startsWith('\t')))
            logical.last() += line.mid(1);
        else
            logical.append(line);
    }
    QStringList lines;
    for (const QByteArray& line : logical)
        lines.append(QString::fromUtf8(line));
    return lines;
}

inline IcsProperty icsProperty(const QString& line)
{
    // The value starts after the first colon outside a quoted parameter value.
    bool quoted = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size() && colon < 0; ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (line[i] == u':' && !quoted)
            colon = i;
    }
    EXPECT_GE(colon, 0) << "no value in " << line.toStdString();
    IcsProperty property;
    const QStringList head = line.left(colon).split(u';');
    property.name = head.front().toUpper();
    for (qsizetype i = 1; i < head.size(); ++i) {
        const qsizetype eq = head[i].indexOf(u'=');
        property.parameters.insert(head[i].left(eq).toUpper(), head[i].mid(eq + 1));
    }
    property.value = line.mid(colon + 1);
    return property;
}

// The top-level component of a file, with BEGIN and END matched.
inline IcsComponent icsRead(const QByteArray& bytes)
{
    QList<IcsComponent> stack;
    IcsComponent top;
    for (const QString& line : icsUnfoldedLines(bytes)) {
        const IcsProperty p = icsProperty(line);
        if (p.name == QLatin1String("BEGIN")) {
            stack.append({p.value, {}, {}});
        } else if (p.name == QLatin1String("END")) {
            if (stack.isEmpty() || stack.last().name != p.value) {
                ADD_FAILURE() << "unmatched END:" << p.value.toStdString();
                return top;
            }
            IcsComponent done = stack.takeLast();
            if (stack.isEmpty())
                top = done;
            else
                stack.last().components.append(done);
        } else if (!stack.isEmpty()) {
            stack.last().properties.append(p);
        } else {
            ADD_FAILURE() << "property outside any component: " << line.toStdString();
        }
    }
    EXPECT_TRUE(stack.isEmpty()) << "unclosed component";
    return top;
}

} // namespace orvella::testing
