#pragma once

#include "core/Pregnancy.h"
#include "core/PregnancyEnded.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QString>

#include <optional>

namespace orvella {

// What matters at a glance, in the top panel beside the navigation buttons: the age and trimester, the
// due date and the days to go, as the pregnancy rules word them; once the pregnancy is over, how it
// ended, with the texts for that time in the tooltip. Lines that are too long for the space wrap;
// screen readers get the same text as one plain sentence. Empty until facts are shown. The
// headline's navy and the warning's red give way to the nearest colours that read on the desktop's
// background where they would not.
class PregnancySummary final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PregnancySummary)

public:
    explicit PregnancySummary(QWidget* parent = nullptr);
    ~PregnancySummary() override = default;

    void showFacts(const FactLines& lines);
    // Shows how the pregnancy ended, with its texts (RTF or plain) as the tooltip and, in plain words,
    // the accessible description.
    void showEnded(const EndedSummary& ended);
    void clearFacts();
    // How the pregnancy was dated, shown as the tooltip while the pregnancy goes on; empty for none.
    void setDatingBasis(const QString& basis);

    // The summary as plain text, one line per line shown.
    const QString& plainText() const { return m_plainText; }

    // The point size of the summary: a step above the window's 8-point text, for reading at a glance.
    static constexpr int kPointSize = 9;

    // A line as shown: its text, its colour and whether it is bold.
    struct Line
    {
        QString text;
        QColor colour;
        bool bold = false;
    };

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Draws what is shown again in the colours the palette allows.
    void render();
    void showLines(const QList<Line>& shown, const QStringList& lines);

    QString m_plainText;
    QList<Line> m_shown;
    // What is shown: the facts, or how the pregnancy ended.
    std::optional<FactLines> m_lines;
    std::optional<EndedSummary> m_ended;
};

} // namespace orvella
