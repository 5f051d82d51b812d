// The main window's handlers, and how it shows what they give.

#include "ui/Main.h"

#include "core/Error.h"
#include "core/Pregnancy.h"
#include "ui/About.h"
#include "ui/Announcer.h"
#include "ui/DateEdit.h"
#include "ui/DueDateDialog.h"
#include "ui/ErrorDialogs.h"
#include "ui/KeepsDialog.h"
#include "ui/KeyDatesDialog.h"
#include "ui/PictureBox.h"
#include "ui/PlainText.h"
#include "ui/PregnancySummary.h"
#include "ui/TextPane.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace orvella {

TF_Main::TF_Main(QDate currentDate, QWidget* parent) : QMainWindow(parent), m_currentDate(currentDate)
{
    setObjectName(QStringLiteral("F_Main"));
    setWindowTitle(QStringLiteral("Orvella " ORVELLA_VERSION));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    createClientArea();
    createTopPanel();
    createPages();
    createMenus();
    addDateCommands();
    createKeys();
    applyReadableColours();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_announcer = new Announcer(this);
    m_announcementTimer = new QTimer(this);
    m_announcementTimer->setSingleShot(true);
    m_announcementTimer->setInterval(kAnnouncementDelayMs);
    connect(m_announcementTimer, &QTimer::timeout, this,
            [this] { m_announcer->announce(m_pendingAnnouncement); });

    setTabOrder(E_Status, D_LPDate);
    setTabOrder(D_LPDate, D_Today);
    E_Status->setFocus();

    FormCreate(this);
}

TF_Main::~TF_Main() = default;

// ---- Handlers ----

void TF_Main::FormCreate(QObject* /*sender*/)
{
    // FormCreate runs while the window is being built, before it is on screen: an unreadable saved date
    // is told once the window is up, over it, rather than in a box with nothing behind it.
    ErrorDialogs::runCommand(this, [this] {
        setDateFromProgram(D_Today, m_currentDate);
        try {
            const RestoredDate restored = m_state.startUp();
            setDateFromProgram(D_LPDate, restored.day.value_or(m_currentDate));
            showStartHint(restored.day);
            showLastPeriodNote();
        } catch (const Error& error) {
            m_startUpError = error.message();
        }
        setActivePage(TS_1);
    });
}

void TF_Main::FormClose(QObject* /*sender*/)
{
    ErrorDialogs::runCommand(this, [this] { m_state.close(); });
}

void TF_Main::B_RefreshClick(QObject* /*sender*/)
{
    ErrorDialogs::runCommand(this, [this] {
        if (refuseUnfinishedDates())
            return;
        for (QToolButton* button : {B_PrevM, B_NextM, B_PrevW, B_NextW})
            button->setEnabled(true);
        // Saves the date before anything is shown; a failed write leaves the view as it was.
        const Refresh refresh = m_state.refresh(D_LPDate->value(), D_Today->value());
        if (refresh.refused()) {
            ErrorDialogs::showErrorBox(this, refresh.refusal);
            return;
        }
        showWeekView(refresh.view);
        announceWeek(refresh.view.announcement);
    });
}

void TF_Main::B_PrevMClick(QObject* sender)
{
    ErrorDialogs::runCommand(this, [this, sender] {
        const std::optional<NavigationTag> tag = navigationTagOf(sender);
        if (!tag || refuseUnfinishedDates())
            return;
        // Only the day moves, before the dates are checked: a step onto the last period stays.
        setDateFromProgram(D_Today, D_Today->date().addDays(navigationStep(*tag)));
        B_RefreshClick(sender);
    });
}

void TF_Main::PC_MainChange(QObject* sender)
{
    ErrorDialogs::runCommand(this, [this, sender] {
        if (!E_MonthData->toPlainText().isEmpty())
            B_RefreshClick(sender);
    });
}

void TF_Main::IncreaseFontSize1Click(QObject* sender)
{
    ErrorDialogs::runCommand(this, [this, sender] {
        const bool increase = sender && sender->objectName() == QLatin1String("IncreaseFontSize1");
        const bool details = PC_Main->currentWidget() == TS_1;
        const TextPane* reference = details ? E_MonthData : E_BabyDev;
        m_fontSize = std::clamp(reference->font().pointSize() + (increase ? 2 : -2), kMinPaneFontSize,
                                kMaxPaneFontSize);
        if (details) {
            for (TextPane* pane : {E_MonthData, E_BabyData, E_MomData, E_TipData})
                pane->setPointSize(m_fontSize);
        } else {
            for (TextPane* pane : {E_BabyDev, E_MomDev})
                pane->setPointSize(m_fontSize);
        }
        if (m_wholeTexts)
            layOutPages();
    });
}

void TF_Main::Exit1Click(QObject* /*sender*/)
{
    ErrorDialogs::runCommand(this, [this] { close(); });
}

void TF_Main::About1Click(QObject* /*sender*/)
{
    // A fresh dialog each time, without an owner, destroyed however its modal display ends.
    ErrorDialogs::runCommand(this, [] { showAboutDialog(); });
}

// ---- Dating and key dates ----

void TF_Main::DueDate1Click(QObject* /*sender*/)
{
    ErrorDialogs::runCommand(this, [this] {
        const QDate lastPeriod = D_LPDate->date();
        const QDate todayField = D_Today->date();
        // What she confirmed last time, while the field still holds its result; otherwise every basis
        // filled in to agree with the fields as they are.
        Dating start = m_lastDating && effectiveLastPeriod(*m_lastDating) == lastPeriod
                           ? *m_lastDating
                           : Dating::consistentWith(lastPeriod, todayField);
        DueDateDialog dialog(start, todayField, today(), m_state.locale(), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const Dating dating = dialog.dating();
        const QDate effective = effectiveLastPeriod(dating);
        if (!effective.isValid())
            return;
        m_lastDating = dating;
        const QString basis = datingBasisText(dating, m_state.locale());
        if (basis.isEmpty())
            m_state.clearDatingBasis();
        else
            m_state.setDatingBasis(basis);
        m_state.lastPeriodChanged();
        setDateFromProgram(D_LPDate, effective);
        showLastPeriodNote();
        B_RefreshClick(DueDate1);
    });
}

void TF_Main::KeyDates1Click(QObject* /*sender*/)
{
    ErrorDialogs::runCommand(this, [this] {
        const QDate lastPeriod = D_LPDate->date();
        KeyDatesContext context;
        context.lastPeriod = lastPeriod;
        context.datingBasis = m_state.datingBasis();
        context.schedule = m_state.schedule();
        context.end = m_state.pregnancyEnd();
        context.locale = m_state.locale();
        context.today = today();
        // The id goes into the file she saves: it is kept with her date from then on, so that the next
        // export updates those events instead of adding new ones.
        context.calendarId = [this, lastPeriod] {
            QString id = m_state.calendarId();
            m_state.saveRecord(lastPeriod);
            return id;
        };
        context.scheduleChosen = [this, lastPeriod](CareSchedule schedule) {
            m_state.setSchedule(schedule);
            m_state.saveRecord(lastPeriod);
        };
        KeyDatesDialog dialog(std::move(context), this);
        dialog.exec();
    });
}

void TF_Main::setDateFromProgram(DateEdit* field, QDate day)
{
    const QScopedValueRollback fromProgram(m_settingDate, true);
    field->setDate(day);
}

void TF_Main::lastPeriodChanged()
{
    if (m_settingDate)
        return;
    // She changed the last period by hand: whatever dating gave the old one no longer holds.
    m_state.clearDatingBasis();
    m_state.lastPeriodChanged();
    m_lastDating.reset();
    showLastPeriodNote();
}

// ---- What Orvella keeps ----

void TF_Main::WhatOrvellaKeeps1Click(QObject* /*sender*/)
{
    ErrorDialogs::runCommand(this, [this] {
        KeepsDialog dialog([this] { return m_state.keptAboutHer(); }, [this] { forgetDates(); }, this);
        dialog.exec();
    });
}

void TF_Main::forgetDates()
{
    m_state.forgetSavedDate();
    // Back as on a first run.
    setDateFromProgram(D_LPDate, today());
    setDateFromProgram(D_Today, today());
    clearWeekView();
    showStartHint(std::nullopt);
    showLastPeriodNote();
}

QDate TF_Main::today() const
{
    // The date the window was given, moved on by the days that have passed since.
    return m_currentDate.addDays(m_clockAtStart.daysTo(QDate::currentDate()));
}

// ---- Showing the week ----

std::optional<NavigationTag> TF_Main::navigationTagOf(const QObject* sender) const
{
    using enum NavigationTag;
    if (sender == nullptr)
        return std::nullopt;
    if (sender == B_PrevM || sender == PreviousMonth1)
        return PreviousMonth;
    if (sender == B_NextM || sender == NextMonth1)
        return NextMonth;
    if (sender == B_PrevW || sender == PreviousWeek1)
        return PreviousWeek;
    if (sender == B_NextW || sender == NextWeek1)
        return NextWeek;
    return std::nullopt;
}

TextPane* TF_Main::pane(WeekPane which) const
{
    switch (which) {
    case WeekPane::MonthData:
        return E_MonthData;
    case WeekPane::BabyData:
        return E_BabyData;
    case WeekPane::MomData:
        return E_MomData;
    case WeekPane::TipData:
        return E_TipData;
    case WeekPane::BabyDev:
        return E_BabyDev;
    case WeekPane::MomDev:
        return E_MomDev;
    }
    return nullptr;
}

void TF_Main::showWeekView(const WeekView& view)
{
    // The box picks the sharper twin of the file on a high-density screen.
    I_Image->setEmptyText(view.noPictureText);
    I_Image->setDescriptions(view.pictureDescription,
                             view.showsPicture ? view.missingPictureText : view.pictureDescription);
    if (!view.showsPicture || !I_Image->showFile(view.picturePath))
        I_Image->clear();

    if (!view.forwardEnabled) {
        B_NextM->setEnabled(false);
        B_NextW->setEnabled(false);
    }

    E_Status->setText(view.status);
    // A line longer than the field shows its beginning, not its end.
    E_Status->setCursorPosition(0);
    E_Status->setToolTip(plainToolTip((view.statusTipLines() << notMedicalAdviceNote()).join(u'\n')));
    // The tooltip's facts describe the line from now on.
    E_Status->setAccessibleDescription(QString());
    if (view.ended) {
        m_summary->showEnded(*view.ended);
    } else {
        m_summary->showFacts(view.factLines);
        m_summary->setDatingBasis(m_state.datingBasis());
    }

    for (std::size_t i = 0; i < kWeekPaneCount; ++i)
        pane(static_cast<WeekPane>(i))->setSourceText(view.texts[i]);
    if (m_wholeTexts)
        layOutPages();
}

void TF_Main::clearWeekView()
{
    E_Status->setText(QString());
    E_Status->setToolTip(QString());
    E_Status->setAccessibleDescription(E_Status->placeholderText());
    m_summary->clearFacts();
    m_summary->setDatingBasis(QString());
    for (std::size_t i = 0; i < kWeekPaneCount; ++i)
        pane(static_cast<WeekPane>(i))->setSourceText(QString());
    if (m_wholeTexts)
        layOutPages();
    I_Image->clear();
    I_Image->setEmptyText(QString());
    I_Image->setDescriptions(QString(), noWeekShownText());
    for (QToolButton* button : {B_PrevM, B_NextM, B_PrevW, B_NextW})
        button->setEnabled(true);
}

QString TF_Main::noWeekShownText()
{
    return QStringLiteral("No week shown yet");
}

void TF_Main::announceWeek(const QString& sentence)
{
    // Said once the keystroke or click that asked for it has finished moving the focus (a screen reader
    // announces a focus change as it comes, cutting off whatever it was saying), and only the last of
    // several refreshes in quick succession.
    m_pendingAnnouncement = sentence;
    m_announcementTimer->start();
}

void TF_Main::setActivePage(QWidget* page)
{
    const QScopedValueRollback fromCode(m_pageChangeFromCode, true);
    PC_Main->setCurrentWidget(page);
}

// ---- Window events ----

void TF_Main::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The desktop's colours changed: the fixed ones are fitted to them again.
    if (event->type() == QEvent::PaletteChange && SB_Main)
        applyReadableColours();
}

void TF_Main::closeEvent(QCloseEvent* event)
{
    FormClose(this);
    QMainWindow::closeEvent(event);
}

void TF_Main::showStartUpError()
{
    if (m_startUpError.isEmpty())
        return;
    const QString message = std::exchange(m_startUpError, QString());
    ErrorDialogs::showApplicationError(this, message);
}

} // namespace orvella
