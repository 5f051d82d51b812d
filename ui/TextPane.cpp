#include "ui/TextPane.h"

#include "ui/FocusRing.h"
#include "ui/RtfReader.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <memory>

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
    // A caret that the keys move, and a screen reader reads the line it lands on; the text stays
    // read-only.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (parent)
        m_ring = FocusRing::around(this);
}

TextPane::~TextPane()
{
    delete m_ring;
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

int TextPane::wholeTextHeight() const
{
    // Laid out in a copy, at the width the text has with a scroll bar beside it: a text that fits at
    // that width fits without the bar as well, so the bar cannot stay for want of the room it takes.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->setTextWidth(width() - 2 * frameWidth() - bar);
    return static_cast<int>(std::ceil(copy->size().height())) + 2 * frameWidth();
}

void TextPane::keyPressEvent(QKeyEvent* event)
{
    // With nothing to scroll, a page key scrolls whatever holds the pane.
    if ((event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) &&
        verticalScrollBar()->maximum() == 0) {
        event->ignore();
        return;
    }
    // Home and End take a reader to the start and the end of the text, not of the line: the pane is
    // read, not edited.
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        moveCursor(event->key() == Qt::Key_Home ? QTextCursor::Start : QTextCursor::End);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool TextPane::event(QEvent* event)
{
    const bool handled = QTextEdit::event(event);
    if (event->type() == QEvent::Paint)
        paintFrameEdges();
    return handled;
}

void TextPane::paintFrameEdges()
{
    // At a scale between whole numbers the style's one-pixel frame line at the pane's edge can fall
    // outside the pane's clip and vanish. The frame's own colours are painted again there as bands one
    // pixel wide, which always cover a whole device pixel inside the pane.
    const qreal ratio = devicePixelRatioF();
    if (qFuzzyCompare(ratio, std::round(ratio)) || frameWidth() <= 0)
        return;
    constexpr int kSample = 24;
    QImage sample(kSample, kSample, QImage::Format_ARGB32_Premultiplied);
    sample.fill(Qt::transparent);
    {
        QPainter samplePainter(&sample);
        QStyleOptionFrame option;
        initStyleOption(&option);
        option.rect = sample.rect();
        style()->drawControl(QStyle::CE_ShapedFrame, &option, &samplePainter, this);
    }
    const int middle = kSample / 2;
    const int edge = frameWidth();
    QPainter painter(this);
    const auto band = [&](QRect where, QPoint at) {
        const QColor colour = sample.pixelColor(at);
        if (colour.alpha() > 0)
            painter.fillRect(where, colour);
    };
    const QRect whole = rect();
    band(QRect(0, 0, edge, whole.height()), QPoint(0, middle));
    band(QRect(whole.width() - edge, 0, edge, whole.height()), QPoint(kSample - 1, middle));
    band(QRect(0, 0, whole.width(), edge), QPoint(middle, 0));
    band(QRect(0, whole.height() - edge, whole.width(), edge), QPoint(middle, kSample - 1));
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
