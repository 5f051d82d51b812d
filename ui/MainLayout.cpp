// Building the main window: the control tree with its places, fonts and colours, and the menus.

#include "ui/AccessKeys.h"
#include "ui/DateEdit.h"
#include "ui/FocusRing.h"
#include "ui/Fonts.h"
#include "ui/Legibility.h"
#include "ui/Main.h"
#include "ui/MainGeometry.h"
#include "ui/PictureBox.h"
#include "ui/PregnancySummary.h"
#include "ui/StyleColours.h"
#include "ui/TextPane.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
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
// The tooltip colour of the desktop the window was drawn on: where a dark desktop's tooltip colour
// would hide the Extras texts, they are drawn on this instead.
const QColor kInfoBackground(255, 255, 225);

constexpr int kInitialPaneFontSize = 8;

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
    heading->resize(std::max(heading->width(), heading->sizeHint().width()), heading->height());
    return heading;
}

TextPane* textPane(const char* name, QWidget* parent, const QLabel* headingAbove)
{
    auto* pane = named(new TextPane(parent), name);
    // A right-click goes on to the page, whose context menu sets the font size.
    pane->setContextMenuPolicy(Qt::NoContextMenu);
    pane->setFont(paneFont(kInitialPaneFontSize));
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

void TF_Main::applyReadableColours()
{
    // What the pages' controls are drawn over: the style's own page colour, which need not be the
    // palette's window colour.
    const QColor page = tabPageColour(PC_Main);

    // Headings keep the window's navy wherever it reads on the page behind them.
    for (QLabel* heading : {Label3, Label4, Label5, Label6, Label7, Label8}) {
        QPalette palette = heading->palette();
        palette.setColor(QPalette::WindowText, readableOn(page, kNavy));
        heading->setPalette(palette);
    }
    // The picture box draws its empty text over the page, and takes the colour behind it from its
    // palette; it paints no background of its own.
    QPalette picture = I_Image->palette();
    picture.setColor(QPalette::Window, page);
    I_Image->setPalette(picture);
    for (TextPane* pane : {E_MonthData, E_BabyData, E_MomData, E_TipData, E_BabyDev, E_MomDev}) {
        if (FocusRing* ring = pane->focusRing())
            ring->setOutside(page);
    }
    placeTabFocusRing();

    // The status line and its first-run hint on the desktop's tooltip colour, in the red and the hint
    // colour nearest to the desktop's that read on it: pure red falls short even on the usual pale
    // yellow, and a dark desktop must never make a warning unreadable.
    const QColor tip = tooltipBackground();
    QPalette status = E_Status->palette();
    status.setColor(QPalette::Base, tip);
    status.setColor(QPalette::Text, readableOn(tip, kRed));
    status.setColor(QPalette::PlaceholderText,
                    readableOn(tip, QApplication::palette(E_Status).color(QPalette::PlaceholderText)));
    E_Status->setPalette(status);

    // The Details panes have their own pale background; the Extras panes take the desktop's tooltip
    // colour where their maroon reads on it, and the pale yellow it stands for where it does not.
    const QColor extras = contrastRatio(kMaroon, tip) >= kTextContrast ? tip : kInfoBackground;
    const std::array<std::tuple<TextPane*, QColor, QColor>, 6> panes{{
        {E_MonthData, kMaroon, kDetailsBackground},
        {E_BabyData, kMaroon, kDetailsBackground},
        {E_MomData, kMaroon, kDetailsBackground},
        {E_TipData, kBlue, kDetailsBackground},
        {E_BabyDev, kMaroon, extras},
        {E_MomDev, kMaroon, extras},
    }};
    for (const auto& [pane, text, background] : panes) {
        const QPalette before = pane->palette();
        if (before.color(QPalette::Base) != background || before.color(QPalette::Text) != text)
            setColours(pane, QPalette::Base, background, QPalette::Text, text);
    }
}

void TF_Main::createClientArea()
{
    P_Main = framedPanel("P_Main", this);
    P_Main->setFont(windowFont());
    P_Main->setFixedSize(kMainClientSize);

    // Scrolls the client area on a screen too small for it; on any other it is just the client area.
    SB_Main = named(new QScrollArea(this), "SB_Main");
    SB_Main->setFrameShape(QFrame::NoFrame);
    // Tab already brings the focused control into view; the area itself stays out of the tab order.
    SB_Main->setFocusPolicy(Qt::NoFocus);
    SB_Main->setWidget(P_Main);
    SB_Main->setFixedSize(kMainClientSize);
    setCentralWidget(SB_Main);
}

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
    E_Status->setAccessibleName(QStringLiteral("Pregnancy week and month"));
    place(E_Status);

    struct ButtonDefinition
    {
        QToolButton*& button;
        const char* name;
        const char* hint;
        const char* picture;
    };
    const std::array buttons{
        ButtonDefinition{B_Refresh, "B_Refresh", "Refresh Data", "refresh"},
        ButtonDefinition{B_PrevM, "B_PrevM", "Previous Month Data", "prev-month"},
        ButtonDefinition{B_NextM, "B_NextM", "Next Month Data", "next-month"},
        ButtonDefinition{B_PrevW, "B_PrevW", "Previous Week Data", "prev-week"},
        ButtonDefinition{B_NextW, "B_NextW", "Next Week Data", "next-week"},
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
    // A screen reader does not read the hint of a line without text; it reads the description.
    E_Status->setAccessibleDescription(E_Status->placeholderText());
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
    E_MonthData = textPane("E_MonthData", Panel3, Label3);
    Label4 = heading("Label4", QStringLiteral("Baby"), Panel3);
    Label5 = heading("Label5", QStringLiteral("Mom-to-be"), Panel3);
    E_BabyData = textPane("E_BabyData", Panel3, Label4);
    E_MomData = textPane("E_MomData", Panel3, Label5);
    Label6 = heading("Label6", QStringLiteral("Tip of this week"), Panel3);
    E_TipData = textPane("E_TipData", Panel3, Label6);

    Label7 = heading("Label7", QStringLiteral("Baby's Development"), Panel6);
    E_BabyDev = textPane("E_BabyDev", Panel6, Label7);
    Label8 = heading("Label8", QStringLiteral("Mother's Body"), Panel6);
    E_MomDev = textPane("E_MomDev", Panel6, Label8);

    // Inner and outer bevel lowered.
    P_Image = named(new QFrame(Panel6), "P_Image");
    P_Image->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    P_Image->setLineWidth(2);
    place(P_Image);
    I_Image = named(new PictureBox(P_Image), "I_Image");
    I_Image->setAccessibleName(QStringLiteral("Picture of the week"));
    I_Image->setDescriptions(QString(), noWeekShownText());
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
    const auto navigation = [&](QMenu* menu, const char* name, const QString& caption) {
        return item(menu, name, caption, &TF_Main::B_PrevMClick);
    };

    MainMenu1 = named(menuBar(), "MainMenu1");
    const QStringList menus = withAccessKeys({QStringLiteral("File"), QStringLiteral("Navigation"),
                                              QStringLiteral("View"), QStringLiteral("Help")});

    File1 = named(MainMenu1->addMenu(menus[0]), "File1");
    const QStringList file = withAccessKeys(
        {QStringLiteral("Refresh Data"), QStringLiteral("Due Date..."), QStringLiteral("Key Dates..."),
         QStringLiteral("Pregnancy Ended..."), QString(), QStringLiteral("Exit")});
    RefreshData1 = item(File1, "RefreshData1", file[0], &TF_Main::B_RefreshClick);
    DueDate1 = item(File1, "DueDate1", file[1], &TF_Main::DueDate1Click);
    KeyDates1 = item(File1, "KeyDates1", file[2], &TF_Main::KeyDates1Click);
    PregnancyEnded1 = item(File1, "PregnancyEnded1", file[3], &TF_Main::PregnancyEnded1Click);
    N1 = separator(File1, "N1");
    Exit1 = item(File1, "Exit1", file[5], &TF_Main::Exit1Click);

    Navigatopn1 = named(MainMenu1->addMenu(menus[1]), "Navigatopn1");
    const QStringList steps =
        withAccessKeys({QStringLiteral("Previous Month"), QStringLiteral("Next Month"), QString(),
                        QStringLiteral("Previous Week"), QStringLiteral("Next Week")});
    PreviousMonth1 = navigation(Navigatopn1, "PreviousMonth1", steps[0]);
    NextMonth1 = navigation(Navigatopn1, "NextMonth1", steps[1]);
    N2 = separator(Navigatopn1, "N2");
    PreviousWeek1 = navigation(Navigatopn1, "PreviousWeek1", steps[3]);
    NextWeek1 = navigation(Navigatopn1, "NextWeek1", steps[4]);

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

} // namespace orvella
