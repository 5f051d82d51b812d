#pragma once

#include "core/IniFile.h"
#include "core/WindowOps.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace orvella {

// The main window's state for the whole run and the procedures that start it, refresh the week view
// and close it. They work on the window only through WindowOps.
class MainState
{
public:
    explicit MainState(QLocale locale = QLocale::system());

    std::optional<IniFile> DataFile;
    QString LastPeriodText;
    int DayCount = 0;
    int WeekNumber = 0;
    int MonthNumber = 0;
    QString WeekText;
    QString PicturePath;
    int FontSize = 0;

    // Sets today, opens the data file and restores the saved last-period date. Throws the parse error
    // when the saved text is not a date; the today field and the data file are set up by then.
    void startUp(WindowOps& window, QDate currentDate);

    // Fills the week view from the two date fields. A refused pair shows the "Error" box and changes
    // nothing else. Throws the write error when the date cannot be saved; the view is then unchanged
    // but for the four enabled navigation buttons.
    void refresh(WindowOps& window);

    // Moves the today field by the step of a navigation tag, then refreshes.
    void navigate(WindowOps& window, int tag);

    void close();

    const QLocale& locale() const { return m_locale; }

private:
    QLocale m_locale;
};

} // namespace orvella
