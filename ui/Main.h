#pragma once

#include "core/Dating.h"
#include "core/MainState.h"

#include <QDate>
#include <QMainWindow>
#include <QMargins>

#include <optional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QScrollArea;
class QScreen;
class QTabWidget;
class QTimer;
class QToolButton;

namespace orvella {

class Announcer;
class DateEdit;
class FocusRing;
class PictureBox;
class PregnancySummary;
class TextPane;

// The main window: the two date fields, the status line, the navigation buttons and the two pages of
// the week view. Its handlers carry the names of the events they serve; each one catches whatever goes
// wrong and shows it in the application's error display.
class TF_Main final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_Main)

public:
    // Builds the window and runs FormCreate, taking `currentDate` as the system date.
    explicit TF_Main(QDate currentDate = QDate::currentDate(), QWidget* parent = nullptr);
    ~TF_Main() override;

    // The last size a font command computed for the active page's panes; 0 before the first.
    int FontSize() const { return m_fontSize; }

    // Event handlers. A sender tells shared handlers apart: by the navigation command it stands for
    // (navigation) or by its object name (font commands).
    void FormCreate(QObject* sender);
    void FormClose(QObject* sender);
    void B_RefreshClick(QObject* sender);
    void B_PrevMClick(QObject* sender);
    void PC_MainChange(QObject* sender);
    void IncreaseFontSize1Click(QObject* sender);
    void Exit1Click(QObject* sender);
    void About1Click(QObject* sender);
    // Dating and key dates: the Due Date dialog sets the last period from another dating and refreshes;
    // Key Dates lists the dates that follow from the last period.
    void DueDate1Click(QObject* sender);
    void KeyDates1Click(QObject* sender);
    void WhatOrvellaKeeps1Click(QObject* sender);
    // She says that her baby was born or that her pregnancy has ended, or forgets her dates.
    void PregnancyEnded1Click(QObject* sender);
    // Sets the today field to the calendar's today and refreshes.
    void BackToToday1Click(QObject* sender);

    // Sizes the window to a screen's available area (logical pixels): the client area at its full size
    // where there is room for it, otherwise as much of it as fits, scrolled. A visible window is kept
    // inside the area. The window does this itself whenever it changes screens or its screen's
    // available area changes.
    void fitToScreen(const QRect& available);

    // Keyboard commands that have no menu item. F6 and Shift+F6 move the focus through the active page's
    // panes in reading order and back to the last-period field; Ctrl+Tab and Ctrl+Page Down go to the
    // next page, Ctrl+Shift+Tab and Ctrl+Page Up to the previous one, as a click on its tab does.
    void cyclePanes(bool forward);
    void cyclePages(bool forward);

    // How long after a refresh its week is announced, in milliseconds: enough for the focus change that
    // the same keystroke may bring to be spoken first.
    static constexpr int kAnnouncementDelayMs = 150;

    // The font commands keep each page's pane size within these bounds.
    static constexpr int kMinPaneFontSize = 4;
    static constexpr int kMaxPaneFontSize = 72;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createClientArea();
    void createTopPanel();
    void createPages();
    void createMenus();
    void createKeys();
    // Fits the colours that the window fixes to the desktop's: each text stands out enough from the
    // background it is drawn on.
    void applyReadableColours();
    // The panes of the page shown, in reading order.
    QList<TextPane*> activePanes() const;
    // Brings a control that took the focus into view, and marks a focused page tab.
    void followFocus(QWidget* focused);
    void placeTabFocusRing();
    // On a screen too small for the window every pane shows its whole text, growing downwards, and the
    // window's scroll area is the only one; otherwise the pages are as designed and long texts scroll in
    // their panes.
    void setWholeTexts(bool whole);
    void layOutPages();
    void followCaret(TextPane* pane);
    void showStartUpError();
    void followScreen(QScreen* newScreen);
    QDate today() const;
    TextPane* pane(WeekPane which) const;
    // The navigation command a control stands for; none for any other sender.
    std::optional<NavigationTag> navigationTagOf(const QObject* sender) const;
    // Shows what a successful refresh gives, in the order the refresh fills the view.
    void showWeekView(const WeekView& view);
    // Empties the view as before the first refresh, the four navigation buttons enabled.
    void clearWeekView();
    void setActivePage(QWidget* page);
    // What the picture area is said to show before any week is.
    static QString noWeekShownText();
    // Has the summary of the week just shown said once, whatever has the focus.
    void announceWeek(const QString& sentence);
    // Sets a date field as the program, not as a hand change: the dating basis stays.
    void setDateFromProgram(DateEdit* field, QDate day);
    void lastPeriodChanged();
    // Forgets her saved dates and starts again as on a first run. Throws the write error; nothing has
    // changed then.
    void forgetDates();

    // The date fields' own commands: F5 and Enter in a field refresh, Back to Today, and what the
    // fields and the status line tell her before the first refresh.
    void addDateCommands();
    // Refuses, with a message naming the field, while a date field holds no whole date.
    bool refuseUnfinishedDates();
    // The status line's hint until the first refresh: the saved date, when there is one.
    void showStartHint(const std::optional<QDate>& saved);
    // The last-period field's tooltip and description when it holds another dating's result.
    void showLastPeriodNote();

    MainState m_state;
    QDate m_currentDate;
    bool m_pageChangeFromCode = false;
    bool m_centred = false;
    bool m_wholeTexts = false;
    int m_fontSize = 0;
    // A saved date that could not be read at start-up, told once the window is on screen.
    QString m_startUpError;
    // True while the program itself sets a date field, so that only a hand change of the last period
    // clears the dating basis.
    bool m_settingDate = false;
    // The inputs last confirmed in the Due Date dialog, offered again while the last period is theirs.
    std::optional<Dating> m_lastDating;
    // The system date when the window was built, to tell how many days have passed since.
    QDate m_clockAtStart = QDate::currentDate();
    // The window manager's frame that the last fit allowed for.
    QMargins m_fittedFrame;
    bool m_placedWithFrame = false;
    QMetaObject::Connection m_screenAreaWatch;
    // Tells a screen reader the week a refresh shows.
    Announcer* m_announcer = nullptr;
    QTimer* m_announcementTimer = nullptr;
    QString m_pendingAnnouncement;
    // Marks the page tab while the tab bar has the focus; the style's own mark is too faint.
    FocusRing* m_tabRing = nullptr;

    QScrollArea* SB_Main = nullptr;

    QFrame* P_Main = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    DateEdit* D_LPDate = nullptr;
    DateEdit* D_Today = nullptr;
    QLineEdit* E_Status = nullptr;
    QToolButton* B_Refresh = nullptr;
    QToolButton* B_PrevM = nullptr;
    QToolButton* B_NextM = nullptr;
    QToolButton* B_PrevW = nullptr;
    QToolButton* B_NextW = nullptr;
    PregnancySummary* m_summary = nullptr;
    QFrame* Panel2 = nullptr;
    QTabWidget* PC_Main = nullptr;
    QWidget* TS_1 = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* Label3 = nullptr;
    TextPane* E_MonthData = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    TextPane* E_BabyData = nullptr;
    TextPane* E_MomData = nullptr;
    QLabel* Label6 = nullptr;
    TextPane* E_TipData = nullptr;
    QWidget* TS_2 = nullptr;
    QFrame* Panel6 = nullptr;
    QLabel* Label7 = nullptr;
    TextPane* E_BabyDev = nullptr;
    QLabel* Label8 = nullptr;
    TextPane* E_MomDev = nullptr;
    QFrame* P_Image = nullptr;
    PictureBox* I_Image = nullptr;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* RefreshData1 = nullptr;
    QAction* DueDate1 = nullptr;
    QAction* KeyDates1 = nullptr;
    QAction* PregnancyEnded1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Navigatopn1 = nullptr;
    QAction* PreviousMonth1 = nullptr;
    QAction* NextMonth1 = nullptr;
    QAction* N2 = nullptr;
    QAction* PreviousWeek1 = nullptr;
    QAction* NextWeek1 = nullptr;
    QAction* N3 = nullptr;
    QAction* BackToToday1 = nullptr;
    // The font commands again, for those who never right-click.
    QMenu* View1 = nullptr;
    QAction* IncreaseFontSize2 = nullptr;
    QAction* DecreaseFontSize2 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;
    QAction* WhatOrvellaKeeps1 = nullptr;
    QMenu* PP_Font = nullptr;
    QAction* IncreaseFontSize1 = nullptr;
    QAction* DecreaseFontSize1 = nullptr;
};

} // namespace orvella
