#include "ui/TextPane.h"

#include "ui/RtfReader.h"

#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>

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
    // Replacing a text first empties the pane, which hides its scroll bar; the new text would then be laid
    // out at the full width, the bar come back for a long text, and everything be laid out again at the
    // narrower width. Holding the bar up while the text goes in lays a long text out once; letting it go
    // afterwards hides the bar again only for a text that fits.
    const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // setPlainText gives the whole new text the character format of the pane's cursor, and after an RTF
    // text that cursor sits in the old formatted runs (bold, coloured, sized). A fresh cursor without a
    // selection and with an empty format leaves the new text to the pane's own font and palette.
    setTextCursor(QTextCursor(document()));
    setCurrentCharFormat(QTextCharFormat());
    if (isRtf(m_source))
        renderRtf(*document(), m_source, paneFormat(*this));
    else
        setPlainText(m_source);
    // The pane scrolls to keep its cursor in view: a cursor at the start shows the text from the top.
    setTextCursor(QTextCursor(document()));

    setVerticalScrollBarPolicy(policy);
}

} // namespace orvella
