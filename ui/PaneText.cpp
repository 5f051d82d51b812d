#include "ui/PaneText.h"

#include "ui/RtfReader.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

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

void setPaneText(QTextEdit& pane, const QString& text)
{
    // setPlainText gives the whole new text the character format of the pane's cursor, and after an RTF
    // text that cursor sits in the old formatted runs (bold, coloured, sized). A fresh cursor without a
    // selection and with an empty format leaves the new text to the pane's own font and palette.
    pane.setTextCursor(QTextCursor(pane.document()));
    pane.setCurrentCharFormat(QTextCharFormat());

    if (isRtf(text))
        renderRtf(*pane.document(), text, paneFormat(pane));
    else
        pane.setPlainText(text);

    // The pane scrolls to keep its cursor in view: a cursor at the start shows the text from the top.
    pane.setTextCursor(QTextCursor(pane.document()));
}

} // namespace orvella
