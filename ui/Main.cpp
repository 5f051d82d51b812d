#include "ui/Main.h"

#include "core/Error.h"
#include "core/Pregnancy.h"
#include "ui/About.h"
#include "ui/AccessKeys.h"
#include "ui/ClientFit.h"
#include "ui/DateEdit.h"
#include "ui/DueDateDialog.h"
#include "ui/ErrorDialogs.h"
#include "ui/Fonts.h"
#include "ui/Keeps.h"
#include "ui/KeyDatesDialog.h"
#include "ui/MainGeometry.h"
#include "ui/PictureBox.h"
#include "ui/PregnancySummary.h"
#include "ui/TextPane.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <tuple>
#include <utility>

namespace orvella {

namespace {

// Colours of the window definition (Windows' named colours where it uses them).
const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kDetailsBackground(240, 251, 255);

constexpr int kInitialPaneFontSize = 8;

constexpr std::array kDetailsSlots{TextSlot::MonthData, TextSlot::BabyData, TextSlot::MomData,
                                   TextSlot::TipData};
constexpr std::array kExtrasSlots{TextSlot::BabyDev, TextSlot::MomDev};

const char* const kTagProperty = "tag";

QColor tooltipBackground()
{
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

void setColours(QWidget* widget, QPalette::ColorRole backgroundRole, const QColor& background,
                QPalette::ColorRole textRole, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(backgroundRole, background);
    palette.setColor(textRole, text);
    widget->setPalette(palette);
}

void place(QWidget* widget)
{
    widget->setGeometry(mainPlacement(widget->objectName()));
}

template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Raised outer and lowered inner bevel, one pixel each.
QFrame* framedPanel(const char* name, QWidget* parent)
{
    auto* panel = named(new QFrame(parent), name);
    panel->setFrameStyle(QFrame::Box | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setMidLineWidth(0);
    return panel;
}

// A label takes the width of its text from its left edge, so a wider substitute face never clips it.
QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    auto* label = named(new QLabel(text, parent), name);
    const QRect rect = mainPlacement(label->objectName());
    label->setGeometry(rect);
    label->resize(std::max(rect.width(), label->sizeHint().width()), rect.height());
    return label;
}

QLabel* heading(const char* name, const QString& text, QWidget* parent)
{
    auto* heading = label(name, text, parent);
    heading->setFont(headingFont());
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, kNavy);
    heading->setPalette(palette);
    heading->resize(std::max(heading->width(), heading->sizeHint().width()), heading->height());
    return heading;
}

TextPane* textPane(const char* name, QWidget* parent, const QColor& text, const QColor& background,
                   const QLabel* headingAbove)
{
    auto* pane = named(new TextPane(parent), name);
    // A right-click goes on to the page, whose context menu sets the font size.
    pane->setContextMenuPolicy(Qt::NoContextMenu);
    pane->setFont(paneFont(kInitialPaneFontSize));
    setColours(pane, QPalette::Base, background, QPalette::Text, text);
    pane->setAccessibleName(headingAbove->text());
    place(pane);
    return pane;
}

// The picture as drawn, with a disabled face that is empty: the artwork has no pure-black pixel, which
// is all a disabled speed button would draw of it. One empty face serves every screen density: scaled
// up, nothing stays nothing.
QIcon buttonIcon(const QString& path, QSize size)
{
    QIcon icon;
    if (QFile::exists(path))
        icon.addFile(path);
    QPixmap empty(size);
    empty.fill(Qt::transparent);
    icon.addPixmap(empty, QIcon::Disabled);
    return icon;
}

} // namespace

TF_Main::TF_Main(QDate currentDate, QWidget* parent) : QMainWindow(parent), m_currentDate(currentDate)
{
    setObjectName(QStringLiteral("F_Main"));
    setWindowTitle(QStringLiteral("Orvella " ORVELLA_VERSION));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    P_Main = framedPanel("P_Main", this);
    P_Main->setFont(windowFont());
    P_Main->setFixedSize(kMainClientSize);

    // ---- Client area that fits the screen ----
    SB_Main = named(new QScrollArea(this), "SB_Main");
    SB_Main->setFrameShape(QFrame::NoFrame);
    // Tab already brings the focused control into view; the area itself stays out of the tab order.
    SB_Main->setFocusPolicy(Qt::NoFocus);
    SB_Main->setWidget(P_Main);
    SB_Main->setFixedSize(kMainClientSize);
    setCentralWidget(SB_Main);
    // ---- end client area ----

    createTopPanel();
    createPages();
    createMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(E_Status, D_LPDate);
    setTabOrder(D_LPDate, D_Today);
    E_Status->setFocus();

    FormCreate(this);
}

TF_Main::~TF_Main() = default;

void TF_Main::createTopPanel()
{
    Panel1 = framedPanel("Panel1", P_Main);
    place(Panel1);

    Label1 = label("Label1", QStringLiteral("Date of Last Period"), Panel1);
    Label2 = label("Label2", QStringLiteral("Today"), Panel1);

    D_LPDate = named(new DateEdit(kLastPeriodTimeOfDay, m_state.locale(), Panel1), "D_LPDate");
    D_Today = named(new DateEdit(kTodayTimeOfDay, m_state.locale(), Panel1), "D_Today");
    for (auto [field, caption] : {std::pair{D_LPDate, Label1}, std::pair{D_Today, Label2}}) {
        place(field);
        field->setAccessibleName(caption->text());
        caption->setBuddy(field);
    }

    E_Status = named(new QLineEdit(Panel1), "E_Status");
    E_Status->setReadOnly(true);
    E_Status->setFrame(false);
    E_Status->setFont(headingFont());
    setColours(E_Status, QPalette::Base, tooltipBackground(), QPalette::Text, kRed);
    E_Status->setAccessibleName(QStringLiteral("Pregnancy week and month"));
    place(E_Status);

    struct ButtonDefinition
    {
        QToolButton*& button;
        const char* name;
        const char* hint;
        const char* picture;
        int tag;
    };
    const std::array buttons{
        ButtonDefinition{B_Refresh, "B_Refresh", "Refresh Data", "refresh", 0},
        ButtonDefinition{B_PrevM, "B_PrevM", "Previous Month Data", "prev-month", 0},
        ButtonDefinition{B_NextM, "B_NextM", "Next Month Data", "next-month", 1},
        ButtonDefinition{B_PrevW, "B_PrevW", "Previous Week Data", "prev-week", 2},
        ButtonDefinition{B_NextW, "B_NextW", "Next Week Data", "next-week", 3},
    };
    for (const ButtonDefinition& definition : buttons) {
        auto* button = named(new QToolButton(Panel1), definition.name);
        const QSize pictureSize = buttonPictureSize(button->objectName());
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(buttonIcon(QStringLiteral(":/buttons/%1.png").arg(QLatin1String(definition.picture)),
                                   pictureSize));
        button->setIconSize(pictureSize);
        button->setToolTip(QLatin1String(definition.hint));
        button->setAccessibleName(QLatin1String(definition.hint));
        button->setProperty(kTagProperty, definition.tag);
        place(button);
        definition.button = button;
    }
    connect(B_Refresh, &QToolButton::clicked, this, [this] { B_RefreshClick(B_Refresh); });
    for (QToolButton* navigation : {B_PrevM, B_NextM, B_PrevW, B_NextW})
        connect(navigation, &QToolButton::clicked, this, [this, navigation] { B_PrevMClick(navigation); });

    // ---- Summary, first-run hint and the dating basis ----
    m_summary = named(new PregnancySummary(Panel1), "PregnancySummary");
    m_summary->setGeometry(kSummaryPlacement);
    // Shown only while the status line is empty; its text stays empty until the first refresh.
    E_Status->setPlaceholderText(QStringLiteral("Set your last period, then Refresh"));
    connect(D_LPDate, &QDateEdit::dateChanged, this, &TF_Main::lastPeriodChanged);
}

void TF_Main::createPages()
{
    Panel2 = framedPanel("Panel2", P_Main);
    place(Panel2);
    PC_Main = named(new QTabWidget(Panel2), "PC_Main");
    place(PC_Main);

    const auto fillPage = [this](const char* pageName, const char* panelName, const QString& tab) {
        auto* page = named(new QWidget, pageName);
        auto* panel = framedPanel(panelName, page);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(panel);
        PC_Main->addTab(page, tab);
        return std::pair{page, panel};
    };
    std::tie(TS_1, Panel3) = fillPage("TS_1", "Panel3", QStringLiteral("Details"));
    std::tie(TS_2, Panel6) = fillPage("TS_2", "Panel6", QStringLiteral("Extras"));

    Label3 = heading("Label3", QStringLiteral("What is happening during this month?"), Panel3);
    E_MonthData = textPane("E_MonthData", Panel3, kMaroon, kDetailsBackground, Label3);
    Label4 = heading("Label4", QStringLiteral("Baby"), Panel3);
    Label5 = heading("Label5", QStringLiteral("Mom-to-be"), Panel3);
    E_BabyData = textPane("E_BabyData", Panel3, kMaroon, kDetailsBackground, Label4);
    E_MomData = textPane("E_MomData", Panel3, kMaroon, kDetailsBackground, Label5);
    Label6 = heading("Label6", QStringLiteral("Tip of this week"), Panel3);
    E_TipData = textPane("E_TipData", Panel3, kBlue, kDetailsBackground, Label6);

    Label7 = heading("Label7", QStringLiteral("Baby's Development"), Panel6);
    E_BabyDev = textPane("E_BabyDev", Panel6, kMaroon, tooltipBackground(), Label7);
    Label8 = heading("Label8", QStringLiteral("Mother's Body"), Panel6);
    E_MomDev = textPane("E_MomDev", Panel6, kMaroon, tooltipBackground(), Label8);

    // Inner and outer bevel lowered.
    P_Image = named(new QFrame(Panel6), "P_Image");
    P_Image->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    P_Image->setLineWidth(2);
    place(P_Image);
    I_Image = named(new PictureBox(P_Image), "I_Image");
    I_Image->setAccessibleName(QStringLiteral("Picture of the week"));
    place(I_Image);

    PC_Main->setCurrentWidget(TS_1);
    connect(PC_Main, &QTabWidget::currentChanged, this, [this] {
        if (!m_pageChangeFromCode)
            PC_MainChange(PC_Main);
    });
}

void TF_Main::createMenus()
{
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        auto* action = named(new QAction(caption, menu), name);
        menu->addAction(action);
        connect(action, &QAction::triggered, this, [this, action, handler] { (this->*handler)(action); });
        return action;
    };
    const auto separator = [](QMenu* menu, const char* name) { return named(menu->addSeparator(), name); };
    const auto navigation = [&](QMenu* menu, const char* name, const QString& caption, int tag) {
        QAction* action = item(menu, name, caption, &TF_Main::B_PrevMClick);
        action->setProperty(kTagProperty, tag);
        return action;
    };

    MainMenu1 = named(menuBar(), "MainMenu1");
    const QStringList menus = withAccessKeys({QStringLiteral("File"), QStringLiteral("Navigation"),
                                              QStringLiteral("View"), QStringLiteral("Help")});

    File1 = named(MainMenu1->addMenu(menus[0]), "File1");
    const QStringList file =
        withAccessKeys({QStringLiteral("Refresh Data"), QStringLiteral("Due Date..."),
                        QStringLiteral("Key Dates..."), QString(), QStringLiteral("Exit")});
    RefreshData1 = item(File1, "RefreshData1", file[0], &TF_Main::B_RefreshClick);
    DueDate1 = item(File1, "DueDate1", file[1], &TF_Main::DueDate1Click);
    KeyDates1 = item(File1, "KeyDates1", file[2], &TF_Main::KeyDates1Click);
    N1 = separator(File1, "N1");
    Exit1 = item(File1, "Exit1", file[4], &TF_Main::Exit1Click);

    Navigatopn1 = named(MainMenu1->addMenu(menus[1]), "Navigatopn1");
    const QStringList steps =
        withAccessKeys({QStringLiteral("Previous Month"), QStringLiteral("Next Month"), QString(),
                        QStringLiteral("Previous Week"), QStringLiteral("Next Week")});
    PreviousMonth1 = navigation(Navigatopn1, "PreviousMonth1", steps[0], 0);
    NextMonth1 = navigation(Navigatopn1, "NextMonth1", steps[1], 1);
    N2 = separator(Navigatopn1, "N2");
    PreviousWeek1 = navigation(Navigatopn1, "PreviousWeek1", steps[3], 2);
    NextWeek1 = navigation(Navigatopn1, "NextWeek1", steps[4], 3);

    PP_Font = named(new QMenu(this), "PP_Font");
    const QStringList font =
        withAccessKeys({QStringLiteral("Increase Font Size"), QStringLiteral("Decrease Font Size")});
    IncreaseFontSize1 = item(PP_Font, "IncreaseFontSize1", font[0], &TF_Main::IncreaseFontSize1Click);
    DecreaseFontSize1 = item(PP_Font, "DecreaseFontSize1", font[1], &TF_Main::IncreaseFontSize1Click);

    // ---- View menu ----
    // Its items repeat the context menu's. The font handler tells the two commands apart by the sender's
    // name, so each one hands it the context-menu item it stands for.
    View1 = named(MainMenu1->addMenu(menus[2]), "View1");
    const auto fontCommand = [&](const char* name, const QString& caption, QAction* repeated) {
        auto* action = named(new QAction(caption, View1), name);
        View1->addAction(action);
        connect(action, &QAction::triggered, this, [this, repeated] { IncreaseFontSize1Click(repeated); });
        return action;
    };
    IncreaseFontSize2 = fontCommand("IncreaseFontSize2", font[0], IncreaseFontSize1);
    DecreaseFontSize2 = fontCommand("DecreaseFontSize2", font[1], DecreaseFontSize1);
    // ---- end View menu ----

    Help1 = named(MainMenu1->addMenu(menus[3]), "Help1");
    const QStringList help =
        withAccessKeys({QStringLiteral("About..."), QStringLiteral("What Orvella Keeps...")});
    About1 = item(Help1, "About1", help[0], &TF_Main::About1Click);
    WhatOrvellaKeeps1 = item(Help1, "WhatOrvellaKeeps1", help[1], &TF_Main::WhatOrvellaKeeps1Click);

    // The page control and the Extras panel carry the context menu; a right-click on a control without
    // one of its own reaches them through its parents.
    for (QWidget* carrier : {static_cast<QWidget*>(PC_Main), static_cast<QWidget*>(Panel6)}) {
        carrier->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(carrier, &QWidget::customContextMenuRequested, this,
                [this, carrier](const QPoint& pos) { PP_Font->popup(carrier->mapToGlobal(pos)); });
    }
}

// ---- Handlers ----

void TF_Main::FormCreate(QObject* /*sender*/)
{
    // FormCreate runs while the window is being built, before it is on screen: an unreadable saved date
    // is told once the window is up, over it, rather than in a box with nothing behind it.
    ErrorDialogs::runCommand(this, [this] {
        try {
            m_state.startUp(*this, m_currentDate);
        } catch (const Error& error) {
            m_startUpError = error.message();
        }
    });
}

void TF_Main::FormClose(QObject* /*sender*/)
{
    ErrorDialogs::runCommand(this, [this] { m_state.close(); });
}

void TF_Main::B_RefreshClick(QObject* /*sender*/)
{
    ErrorDialogs::runCommand(this, [this] { m_state.refresh(*this); });
}

void TF_Main::B_PrevMClick(QObject* sender)
{
    ErrorDialogs::runCommand(this, [this, sender] {
        if (const std::optional<NavigationTag> tag =
                navigationTag(sender ? sender->property(kTagProperty).toInt() : -1))
            m_state.navigate(*this, *tag);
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
            for (const TextSlot slot : kDetailsSlots)
                pane(slot)->setPointSize(m_fontSize);
        } else {
            for (const TextSlot slot : kExtrasSlots)
                pane(slot)->setPointSize(m_fontSize);
        }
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
        DueDateDialog dialog(start, todayField, m_state.locale(), this);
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
        setLastPeriodFromProgram(effective);
        B_RefreshClick(DueDate1);
    });
}

void TF_Main::KeyDates1Click(QObject* /*sender*/)
{
    ErrorDialogs::runCommand(this, [this] {
        KeyDatesDialog dialog(D_LPDate->date(), m_state.datingBasis(), m_state.locale(), this);
        dialog.exec();
    });
}

void TF_Main::setLastPeriodFromProgram(QDate day)
{
    const QScopedValueRollback fromProgram(m_settingDate, true);
    D_LPDate->setDate(day);
}

void TF_Main::lastPeriodChanged()
{
    if (m_settingDate)
        return;
    // She changed the last period by hand: whatever dating gave the old one no longer holds.
    m_state.clearDatingBasis();
    m_lastDating.reset();
}

// ---- What Orvella keeps ----

void TF_Main::WhatOrvellaKeeps1Click(QObject* /*sender*/)
{
    ErrorDialogs::runCommand(this, [this] {
        TF_Keeps dialog([this] { return m_state.keptAboutHer(); },
                        [this] { m_state.forgetSavedDate(*this, today()); }, this);
        dialog.exec();
    });
}

QDate TF_Main::today() const
{
    // The date the window was given, moved on by the days that have passed since.
    return m_currentDate.addDays(m_clockAtStart.daysTo(QDate::currentDate()));
}

// ---- Window operations ----

DateEdit* TF_Main::dateEdit(DateField field) const
{
    return field == DateField::LastPeriod ? D_LPDate : D_Today;
}

TextPane* TF_Main::pane(TextSlot slot) const
{
    switch (slot) {
    case TextSlot::MonthData:
        return E_MonthData;
    case TextSlot::BabyData:
        return E_BabyData;
    case TextSlot::MomData:
        return E_MomData;
    case TextSlot::TipData:
        return E_TipData;
    case TextSlot::BabyDev:
        return E_BabyDev;
    case TextSlot::MomDev:
        return E_MomDev;
    case TextSlot::Status:
        break;
    }
    return nullptr;
}

QToolButton* TF_Main::button(NavButton which) const
{
    switch (which) {
    case NavButton::PrevM:
        return B_PrevM;
    case NavButton::NextM:
        return B_NextM;
    case NavButton::PrevW:
        return B_PrevW;
    case NavButton::NextW:
        return B_NextW;
    }
    return nullptr;
}

DateValue TF_Main::dateValue(DateField field) const
{
    return dateEdit(field)->value();
}

void TF_Main::setDate(DateField field, QDate day)
{
    const QScopedValueRollback fromProgram(m_settingDate, true);
    dateEdit(field)->setDate(day);
}

void TF_Main::setText(TextSlot slot, const QString& text)
{
    if (slot == TextSlot::Status) {
        E_Status->setText(text);
        // A line longer than the field shows its beginning, not its end.
        E_Status->setCursorPosition(0);
        return;
    }
    pane(slot)->setSourceText(text);
}

void TF_Main::showPregnancyFacts(const PregnancyFacts& facts)
{
    E_Status->setToolTip((pregnancyFactLines(facts, m_state.locale()) << notMedicalAdviceNote()).join(u'\n'));
    m_summary->showFacts(facts, m_state.locale());
    m_summary->setDatingBasis(m_state.datingBasis());
    // The week is known by now; an empty picture area says why when no week picture exists.
    const int week = m_state.WeekNumber();
    if (hasWeekPicture(week))
        I_Image->setEmptyText(QString());
    else
        I_Image->setEmptyText(week < 2 ? QStringLiteral("No picture before week 2")
                                       : QStringLiteral("No picture after week 40"));
}

void TF_Main::clearPregnancyFacts()
{
    E_Status->setToolTip(QString());
    m_summary->clearFacts();
    m_summary->setDatingBasis(QString());
    I_Image->setEmptyText(QString());
}

void TF_Main::setButtonEnabled(NavButton which, bool enabled)
{
    button(which)->setEnabled(enabled);
}

bool TF_Main::loadPicture(const QString& path)
{
    // The box picks the sharper twin of the file on a high-density screen; the state keeps `path`.
    return I_Image->showFile(path);
}

void TF_Main::clearPicture()
{
    I_Image->clear();
}

void TF_Main::setActivePage(Page page)
{
    const QScopedValueRollback fromCode(m_pageChangeFromCode, true);
    PC_Main->setCurrentWidget(page == Page::Details ? TS_1 : TS_2);
}

void TF_Main::showErrorBox(const QString& message)
{
    ErrorDialogs::showErrorBox(this, message);
}

// ---- Window events ----

void TF_Main::closeEvent(QCloseEvent* event)
{
    FormClose(this);
    QMainWindow::closeEvent(event);
}

void TF_Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_centred && screen()) {
        m_centred = true;
        // The window has its own native window from here on, and with it a screen it can leave.
        if (QWindow* window = windowHandle()) {
            connect(window, &QWindow::screenChanged, this, &TF_Main::followScreen);
            window->installEventFilter(this);
        }
        followScreen(screen());
        placeCentred();
    }
    if (!m_startUpError.isEmpty())
        QTimer::singleShot(0, this, &TF_Main::showStartUpError);
}

// ---- Fitting the screen ----

bool TF_Main::eventFilter(QObject* watched, QEvent* event)
{
    // A window manager puts its frame around the window only once the window is mapped, so the first fit
    // could not allow for the title bar; it is known by the time the window is first exposed.
    if (event->type() == QEvent::Expose && watched == windowHandle() && screen() &&
        windowHandle()->frameMargins() != m_fittedFrame)
        QTimer::singleShot(0, this, [this] {
            if (!screen())
                return;
            fitToScreen(screen()->availableGeometry());
            // Centred again now that the frame is known, only the first time: a window she moved stays.
            if (!std::exchange(m_placedWithFrame, true))
                placeCentred();
        });
    return QMainWindow::eventFilter(watched, event);
}

QRect TF_Main::frameRect() const
{
    // frameGeometry() learns of a frame the window manager added only later.
    return geometry().marginsAdded(windowHandle() ? windowHandle()->frameMargins() : QMargins());
}

void TF_Main::moveFrameTo(QPoint topLeft)
{
    // Placed by the client area, whose position means the same whether or not the frame has reached the
    // window yet; a move() by the frame's corner lands a frame's height too high when it has not.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), size()));
}

void TF_Main::placeCentred()
{
    const QRect available = screen()->availableGeometry();
    QRect frame = frameRect();
    frame.moveCenter(available.center());
    // A window as large as the area starts at its top left, so the title bar is never off screen.
    frame.moveTopLeft(
        QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top())));
    moveFrameTo(frame.topLeft());
}

void TF_Main::followScreen(QScreen* newScreen)
{
    disconnect(m_screenAreaWatch);
    if (!newScreen)
        return;
    m_screenAreaWatch = connect(newScreen, &QScreen::availableGeometryChanged, this, &TF_Main::fitToScreen);
    fitToScreen(newScreen->availableGeometry());
}

void TF_Main::fitToScreen(const QRect& available)
{
    m_fittedFrame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize frameSize(m_fittedFrame.left() + m_fittedFrame.right(),
                          m_fittedFrame.top() + m_fittedFrame.bottom());
    const int barExtent = SB_Main->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, SB_Main);
    const auto fitBelow = [&](int menuHeight) {
        return fitClientArea(kMainClientSize, available.size() - frameSize - QSize(0, menuHeight), barExtent);
    };
    ClientFit fit = fitBelow(MainMenu1->sizeHint().height());
    // A narrow window may wrap the menu bar onto a second line.
    const int wrappedMenuHeight = MainMenu1->heightForWidth(fit.area.width());
    if (wrappedMenuHeight > MainMenu1->sizeHint().height())
        fit = fitBelow(wrappedMenuHeight);
    SB_Main->setFixedSize(fit.area);
    layout()->activate();

    if (isVisible()) {
        // Keep the whole frame inside the area, the title bar first.
        const QRect before = frameRect();
        QRect frame = before;
        frame.moveRight(std::min(frame.right(), available.right()));
        frame.moveBottom(std::min(frame.bottom(), available.bottom()));
        frame.moveLeft(std::max(frame.left(), available.left()));
        frame.moveTop(std::max(frame.top(), available.top()));
        if (frame.topLeft() != before.topLeft())
            moveFrameTo(frame.topLeft());
    }
}

void TF_Main::showStartUpError()
{
    if (m_startUpError.isEmpty())
        return;
    const QString message = std::exchange(m_startUpError, QString());
    ErrorDialogs::showApplicationError(this, message);
}

} // namespace orvella
