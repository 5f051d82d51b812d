#include "ui/PregnancySummary.h"

#include "ui/Fonts.h"
#include "ui/Legibility.h"

#include <QColor>
#include <QEvent>
#include <QStringList>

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
    render();
}

void PregnancySummary::render()
{
    if (!m_lines)
        return;
    const FactLines& lines = *m_lines;
    // Age and trimester, the due date, and the days to go or the call to the maternity unit.
    const QString headline = lines.age + QStringLiteral(" \u00b7 ") + lines.trimester;
    const QColor ground = palette().color(QPalette::Window);
    const QColor text = palette().color(QPalette::WindowText);
    setText(span(headline, readableOn(ground, kHeadline), true) + QStringLiteral("<br>") +
            span(lines.dueDate, text, false) + QStringLiteral("<br>") +
            span(lines.count, lines.urgent ? readableOn(ground, kUrgent) : text, lines.urgent));
    m_plainText = QStringList{headline, lines.dueDate, lines.count}.join(u'\n');
    setAccessibleName(QStringList{headline, lines.dueDate, lines.count}.join(QStringLiteral(". ")));
}

void PregnancySummary::clearFacts()
{
    m_lines.reset();
    clear();
    m_plainText.clear();
    setAccessibleName(QString());
}

void PregnancySummary::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        render();
}

void PregnancySummary::setDatingBasis(const QString& basis)
{
    // The basis reads as the end of a sentence ("dated by scan of ..."); on its own it starts a line.
    QString tip = basis;
    if (!tip.isEmpty())
        tip[0] = tip[0].toUpper();
    setToolTip(tip);
    setAccessibleDescription(tip);
}

} // namespace orvella
