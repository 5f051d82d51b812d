#pragma once

#include "core/Calendar.h"
#include "core/IniFile.h"
#include "core/SavedDate.h"
#include "core/WindowOps.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace orvella {

// The main window's state for the whole run and the procedures that start it, refresh the week view
// and close it. They work on the window only through WindowOps.
class MainState
{
public:
    explicit MainState(const QLocale& locale = QLocale::system());

    // Sets today, opens the data file (clearing away what interrupted writes left beside it) and restores
    // the saved last-period date with its dating basis. Throws the parse error when the saved text is
    // read by the locale's rules and is not a date the field can hold; the today field and the data file
    // are set up by then, and LastPeriodText holds the text.
    void startUp(WindowOps& window, QDate currentDate);

    // Fills the week view from the two date fields. A refused pair shows the "Error" box and changes
    // nothing else. Throws the write error when the date cannot be saved; the view is then unchanged
    // but for the four enabled navigation buttons.
    void refresh(WindowOps& window);

    // Removes her saved date, its kept copy and its basis from the data file in one write, and puts the
    // window back as on a first run: both date fields at `today`, the week view empty, the four
    // navigation buttons enabled. Throws the write error; nothing has changed then.
    void forgetSavedDate(WindowOps& window, QDate today);

    // What the data file holds about her now, read from the disk.
    KeptAboutHer keptAboutHer() const;

    // Moves the today field by the step of a navigation command, then refreshes.
    void navigate(WindowOps& window, NavigationTag tag);

    // Releases the data file.
    void close();

    // How the last-period date was arrived at when it came from another dating ("dated by scan of
    // 1 March 2027"); empty when she entered the last period herself. A hand change of the last-period
    // field clears it. Each refresh saves it beside the date, and start-up restores it with the date.
    void setDatingBasis(const QString& basis) { m_datingBasis = basis; }
    void clearDatingBasis() { m_datingBasis.clear(); }
    const QString& datingBasis() const { return m_datingBasis; }

    const IniFile& DataFile() const { return m_dataFile; }
    bool isDataFileOpen() const { return m_dataFileOpen; }
    const QString& LastPeriodText() const { return m_lastPeriodText; }
    int DayCount() const { return m_dayCount; }
    int WeekNumber() const { return m_weekNumber; }
    int MonthNumber() const { return m_monthNumber; }
    const QString& WeekText() const { return m_weekText; }
    const QString& PicturePath() const { return m_picturePath; }

    const QLocale& locale() const { return m_locale; }

private:
    QLocale m_locale;
    // Opening the data file touches nothing on disk; every read and write goes to the file at that moment.
    IniFile m_dataFile;
    bool m_dataFileOpen = false;
    QString m_lastPeriodText;
    int m_dayCount = 0;
    int m_weekNumber = 0;
    int m_monthNumber = 0;
    QString m_weekText;
    QString m_picturePath;
    QString m_datingBasis;
};

} // namespace orvella
