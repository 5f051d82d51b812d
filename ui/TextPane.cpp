#include "ui/TextPane.h"

#include "ui/RtfReader.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextLayout>

namespace orvella {

namespace {

QTextCharFormat paneFormat(const QTextEdit& pane)
{
    const QFont& font = pane.font();
    QTextCharFormat format;
    format.setFontFamilies(font.families().isEmpty() ? QStringList{font.family()} : font.families());
    if (font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    format.setForeground(pane.palette().color(QPalette::Text));
    return format;
}

} // namespace

TextPane::TextPane(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setFocusPolicy(Qt::ClickFocus);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TextPane::setSourceText(const QString& text)
{
    // A refresh sets every pane again, and a pane often gets the text it already shows (a month's text
    // stays four weeks): laid out already, it only goes back to the top, as a new text would. A formatted
    // text is taken again where the pane's font or colour changed since, as they are part of its runs.
    if (text == m_source && (!isRtf(text) || paneFormat(*this) == m_rtfBase)) {
        setTextCursor(QTextCursor(document()));
        verticalScrollBar()->setValue(0);
        return;
    }
    m_source = text;
    render();
}

void TextPane::setPointSize(int pointSize)
{
    QFont resized = font();
    resized.setPointSize(pointSize);
    setFont(resized);
    if (isRtf(m_source))
        render();
}

void TextPane::render()
{
    // An empty pane hides its scroll bar; the new text would then be laid out at the full width, the bar
    // come back for a long text, and everything be laid out again at the narrower width. Holding the bar
    // up while the text goes in lays a long text out once; letting it go afterwards hides the bar again
    // only for a text that fits. Putting the bar up lays out again whatever is in the pane, so where it
    // is not up already, the old text goes first.
    const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
    const bool barUp = viewport()->width() < contentsRect().width();
    if (barUp)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The old text goes first, in one step: the pane would otherwise ask where its cursor is in it, which
    // costs a fresh shaping of its paragraph. Emptied, the document also leaves the pane's cursor without a
    // format of its own, so nothing of an RTF text's runs (bold, coloured, sized) carries over to the next.
    document()->clear();
    setCurrentCharFormat(QTextCharFormat());
    if (!barUp)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Qt lays a paragraph out and then drops its shaped glyphs, shaping it again for every later question
    // (where the cursor is, the drawing). Kept, each text is shaped once for its layout, its cursor and its
    // drawing. The text goes in as one edit, laid out once at its end with the glyphs kept.
    // Plain text goes in through the document too: QTextEdit::setPlainText would ask where the pane's cursor
    // is halfway through the edit, and so lay the text out once before the edit ends and once after.
    QTextCursor edit(document());
    edit.beginEditBlock();
    if (isRtf(m_source)) {
        m_rtfBase = paneFormat(*this);
        renderRtf(*document(), m_source, m_rtfBase);
    } else
        edit.insertText(m_source);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    edit.endEditBlock();
    // The pane scrolls to keep its cursor in view: a cursor at the start shows the text from the top. The
    // insertions moved it to the end.
    setTextCursor(QTextCursor(document()));

    setVerticalScrollBarPolicy(policy);
}

} // namespace orvella
