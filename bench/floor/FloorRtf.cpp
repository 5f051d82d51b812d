#include "FloorRtf.h"

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace qtfloor {

namespace {

struct Run
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 16;
    bool skipped = false;

    bool operator==(const Run&) const = default;
};

bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

class Writer
{
public:
    Writer(QTextDocument& document, const QTextCharFormat& base) : m_cursor(&document), m_base(base)
    {
        m_basePoints = base.fontPointSize() > 0 ? base.fontPointSize() : 8;
    }

    void add(QChar c, const Run& run)
    {
        if (run.skipped)
            return;
        if (!m_text.isEmpty() && !(run == m_run))
            flush();
        m_run = run;
        m_text += c;
    }
    void paragraph()
    {
        flush();
        m_cursor.insertBlock();
    }
    void flush()
    {
        if (m_text.isEmpty())
            return;
        QTextCharFormat format = m_base;
        if (m_run.bold)
            format.setFontWeight(QFont::Bold);
        if (m_run.italic)
            format.setFontItalic(true);
        if (m_run.underline)
            format.setFontUnderline(true);
        if (m_run.halfPoints != 16)
            format.setFontPointSize(m_basePoints * m_run.halfPoints / 16);
        m_cursor.insertText(m_text, format);
        m_text.clear();
    }

private:
    QTextCursor m_cursor;
    QTextCharFormat m_base;
    qreal m_basePoints = 8;
    Run m_run;
    QString m_text;
};

} // namespace

void insertRtf(QTextDocument& document, QStringView rtf, const QTextCharFormat& base)
{
    Writer out(document, base);
    QList<Run> stack{Run{}};
    const qsizetype size = rtf.size();
    for (qsizetype i = 0; i < size;) {
        const QChar c = rtf[i];
        Run& run = stack.back();
        if (c == u'{') {
            stack.append(run);
            ++i;
            continue;
        }
        if (c == u'}') {
            if (stack.size() > 1)
                stack.removeLast();
            ++i;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            ++i;
            continue;
        }
        if (c != u'\\') {
            out.add(c, run);
            ++i;
            continue;
        }
        // A control symbol or word.
        if (i + 1 >= size)
            break;
        const QChar symbol = rtf[i + 1];
        if (!isLetter(symbol)) {
            i += 2;
            if (symbol == u'\'' && i + 2 <= size) {
                bool ok = false;
                const int code = rtf.sliced(i, 2).toInt(&ok, 16);
                if (ok)
                    out.add(QChar(code), run);
                i += 2;
            } else if (symbol == u'*') {
                run.skipped = true;
            } else {
                out.add(symbol, run);
            }
            continue;
        }
        qsizetype end = i + 1;
        while (end < size && isLetter(rtf[end]))
            ++end;
        const QStringView word = rtf.sliced(i + 1, end - i - 1);
        qsizetype numberEnd = end;
        if (numberEnd < size && rtf[numberEnd] == u'-')
            ++numberEnd;
        while (numberEnd < size && isDigit(rtf[numberEnd]))
            ++numberEnd;
        const bool hasNumber = numberEnd > end;
        const int number = hasNumber ? rtf.sliced(end, numberEnd - end).toInt() : 1;
        i = numberEnd < size && rtf[numberEnd] == u' ' ? numberEnd + 1 : numberEnd;

        if (word == u"b")
            run.bold = number != 0;
        else if (word == u"i")
            run.italic = number != 0;
        else if (word == u"ul")
            run.underline = number != 0;
        else if (word == u"ulnone")
            run.underline = false;
        else if (word == u"fs")
            run.halfPoints = hasNumber && number > 0 ? number : 16;
        else if (word == u"plain")
            run = Run{false, false, false, 16, run.skipped};
        else if (word == u"par")
            out.paragraph();
        else if (word == u"line")
            out.add(QChar::LineSeparator, run);
        else if (word == u"tab")
            out.add(u'\t', run);
        else if (word == u"u") {
            out.add(QChar(static_cast<char16_t>(number)), run);
            // The character for readers without Unicode follows.
            if (i < size && rtf[i] != u'\\' && rtf[i] != u'{' && rtf[i] != u'}')
                ++i;
        } else if (word == u"fonttbl" || word == u"colortbl" || word == u"stylesheet" || word == u"info")
            run.skipped = true;
    }
    out.flush();
}

} // namespace qtfloor
