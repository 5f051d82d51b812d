#include "ui/PregnancySummary.h"

#include "ui/Fonts.h"
#include "ui/Legibility.h"
#include "ui/PlainText.h"
#include "ui/RtfReader.h"

#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolTip>

namespace orvella {

namespace {

const QColor kHeadline(0, 0, 128);
const QColor kUrgent(192, 0, 0);

QString span(const QString& text, const QColor& colour, bool bold)
{
    return QStringLiteral("<span style=\"color:%1;%2\">%3</span>")
        .arg(colour.name(), bold ? QLatin1String("font-weight:bold;") : QLatin1String(),
             text.toHtmlEscaped());
}

// The lines as the label's rich text: each in its colour and weight, one below the other.
QString htmlOf(const QList<PregnancySummary::Line>& lines)
{
    QStringList spans;
    for (const PregnancySummary::Line& line : lines)
        spans.append(span(line.text, line.colour, line.bold));
    return spans.join(QStringLiteral("<br>"));
}

// Space between two texts in the tooltip, in pixels.
constexpr qreal kTextSpacing = 6;

// The texts one after the other in one document, in the tooltip's font: an RTF text through the
// program's own reader, any other text as plain text, so nothing in a file ever reaches the tooltip
// as markup.
void fillDocument(QTextDocument& document, const QStringList& texts)
{
    QTextCharFormat base;
    base.setFont(QToolTip::font());
    document.setDefaultFont(QToolTip::font());
    QTextCursor cursor(&document);
    QTextBlockFormat spaced;
    spaced.setTopMargin(kTextSpacing);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(spaced, base);
        if (isRtf(texts[i])) {
            QTextDocument part;
            part.setDefaultFont(QToolTip::font());
            renderRtf(part, texts[i], base);
            cursor.insertFragment(QTextDocumentFragment(&part));
        } else {
            cursor.insertText(texts[i], base);
        }
    }
}

} // namespace

PregnancySummary::PregnancySummary(QWidget* parent) : QLabel(parent)
{
    setFont(windowFont(kPointSize));
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void PregnancySummary::showFacts(const FactLines& lines)
{
    m_lines = lines;
    m_ended.reset();
    render();
}

void PregnancySummary::showEnded(const EndedSummary& ended)
{
    m_ended = ended;
    m_lines.reset();
    render();

    QTextDocument document;
    fillDocument(document, ended.texts);
    setToolTip(ended.texts.isEmpty() ? QString() : document.toHtml());
    setAccessibleDescription(document.toPlainText());
}

void PregnancySummary::render()
{
    const QColor ground = palette().color(QPalette::Window);
    const QColor text = palette().color(QPalette::WindowText);
    if (m_ended) {
        // Quiet words in the text's own colour; only the line that leads to the warning signs stands out.
        QList<Line> shown{{m_ended->headline, text, false}};
        if (!m_ended->warning.isEmpty())
            shown.append({m_ended->warning, text, true});
        showLines(shown, m_ended->lines());
        return;
    }
    if (!m_lines)
        return;
    const FactLines& lines = *m_lines;
    if (!lines.beyondCounting.isEmpty()) {
        // Nothing to count and no one to call: one calm line.
        showLines({{lines.beyondCounting, text, false}}, {lines.beyondCounting});
        return;
    }
    // Age and trimester, the due date, and the days to go or the call to the maternity unit.
    const QString headline = lines.age + QStringLiteral(" \u00b7 ") + lines.trimester;
    showLines({{headline, readableOn(ground, kHeadline), true},
               {lines.dueDate, text, false},
               {lines.count, lines.urgent ? readableOn(ground, kUrgent) : text, lines.urgent}},
              {headline, lines.dueDate, lines.count});
}

void PregnancySummary::showLines(const QList<Line>& shown, const QStringList& lines)
{
    m_shown = shown;
    setText(htmlOf(shown));
    m_plainText = lines.join(u'\n');
    setAccessibleName(lines.join(QStringLiteral(". ")));
}

void PregnancySummary::clearFacts()
{
    m_lines.reset();
    m_ended.reset();
    m_shown.clear();
    clear();
    m_plainText.clear();
    setAccessibleName(QString());
    setToolTip(QString());
    setAccessibleDescription(QString());
}

void PregnancySummary::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        render();
}

// The lines drawn as the label lays its rich text out (wrapped at its width, one below the other),
// without taking that text apart again at every paint: a refresh paints new lines every time, and the
// label's own painting would parse and lay out its HTML first. The label keeps the text for its size
// hints.
void PregnancySummary::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    drawFrame(&painter);
    QRect area = contentsRect();
    for (const Line& line : std::as_const(m_shown)) {
        QFont face = font();
        face.setBold(line.bold);
        painter.setFont(face);
        painter.setPen(line.colour);
        QRect used;
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, line.text, &used);
        area.setTop(used.bottom() + 1);
    }
}

void PregnancySummary::setDatingBasis(const QString& basis)
{
    // The basis reads as the end of a sentence ("dated by scan of ..."); on its own it starts a line.
    QString tip = basis;
    if (!tip.isEmpty())
        tip[0] = tip[0].toUpper();
    setToolTip(plainToolTip(tip));
    setAccessibleDescription(tip);
}

} // namespace orvella
