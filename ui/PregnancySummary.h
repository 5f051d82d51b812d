#pragma once

#include "core/Pregnancy.h"

#include <QLabel>
#include <QString>

#include <optional>

namespace orvella {

// What matters at a glance, in the top panel beside the navigation buttons: the age and trimester, the
// due date and the days to go, as the pregnancy rules word them. Lines that are too long for the
// space wrap; screen readers get the same text as one plain sentence. Empty until facts are shown. The
// headline's navy and the warning's red give way to the nearest colours that read on the desktop's
// background where they would not.
class PregnancySummary final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PregnancySummary)

public:
    explicit PregnancySummary(QWidget* parent = nullptr);

    void showFacts(const FactLines& lines);
    void clearFacts();
    // How the pregnancy was dated, shown as the tooltip; empty for none.
    void setDatingBasis(const QString& basis);

    // The summary as plain text, one line per line shown.
    const QString& plainText() const { return m_plainText; }

    // The point size of the summary: a step above the window's 8-point text, for reading at a glance.
    static constexpr int kPointSize = 9;

protected:
    void changeEvent(QEvent* event) override;

private:
    void render();

    QString m_plainText;
    std::optional<FactLines> m_lines;
};

} // namespace orvella
