// The start-up floor: the least a Qt program must do to show what Orvella shows when it starts, written
// with Qt alone. A window of the program's size, in the fonts the program draws with, with the same kinds
// of widgets in the same places: the menu bar and its menus, the framed panels, the captions, two date
// fields with calendar pop-ups (the saved date read from the data file), the empty status line with its
// hint, the five picture buttons, the empty summary, and the two pages of empty text panes, headings and
// the empty picture area. It reports its first frame as the program's child does (FirstFrameReport.h).
//
//   orvella_floor_first_frame WIDTH HEIGHT WINDOW-FAMILY HEADING-FAMILY PANE-FAMILY
#include "FirstFrameReport.h"
#include "floor/FloorDataFile.h"
#include "floor/FloorIcon.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace {

struct Fonts
{
    QFont window;
    QFont heading;
    QFont pane;
    QFont summary;
};

QFrame* panel(QWidget* parent, QFrame::Shape shape, QFrame::Shadow shadow)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(shape | shadow);
    return frame;
}

QLabel* heading(const QString& text, const QRect& place, const Fonts& fonts, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(fonts.heading);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    label->move(place.topLeft());
    label->adjustSize();
    return label;
}

void setColours(QWidget* widget, const QColor& background, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
}

QTextEdit* pane(const QRect& place, const Fonts& fonts, QWidget* parent, const QColor& background)
{
    auto* edit = new QTextEdit(parent);
    edit->setReadOnly(true);
    edit->setFont(fonts.pane);
    setColours(edit, background, QColor(128, 0, 0));
    edit->setGeometry(place);
    return edit;
}

QDateEdit* dateField(QDate day, const QRect& place, QWidget* parent)
{
    auto* field = new QDateEdit(parent);
    field->setCalendarPopup(true);
    QString pattern = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!pattern.contains(QLatin1String("yyyy")))
        pattern.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    field->setDisplayFormat(pattern);
    field->setDateRange(QDate(1899, 12, 30), QDate(9999, 12, 31));
    field->setDate(day);
    field->setGeometry(place);
    return field;
}

void addMenu(QMenuBar* bar, const QString& title, std::initializer_list<const char*> items)
{
    QMenu* menu = bar->addMenu(title);
    for (const char* item : items) {
        if (*item == '\0')
            menu->addSeparator();
        else
            menu->addAction(QString::fromLatin1(item));
    }
}

// The saved last-period date, or today when there is none.
QDate savedDay()
{
    qtfloor::FloorDataFile file(QStringLiteral("Data/Data.prd"));
    file.refresh();
    const QDate day = QLocale::system().toDate(file.value("LastPeriodDate", "Value").value_or(QString()),
                                               QLocale::ShortFormat);
    return day.isValid() ? day : QDate::currentDate();
}

void fillTopPanel(QWidget* top, const Fonts& fonts)
{
    for (const auto& [caption, place] : {std::pair{QStringLiteral("Date of Last Period"), QPoint(12, 8)},
                                         std::pair{QStringLiteral("Today"), QPoint(122, 9)}}) {
        auto* label = new QLabel(caption, top);
        label->move(place);
        label->adjustSize();
    }
    dateField(savedDay(), {12, 23, 106, 21}, top);
    dateField(QDate::currentDate(), {121, 23, 106, 21}, top);

    auto* status = new QLineEdit(top);
    status->setReadOnly(true);
    status->setFrame(false);
    status->setFont(fonts.heading);
    setColours(status, QToolTip::palette().color(QPalette::ToolTipBase), Qt::red);
    status->setPlaceholderText(QStringLiteral("Set your last period, then Refresh"));
    status->setGeometry(12, 54, 215, 17);

    int x = 273;
    for (const char* picture : {"refresh", "prev-month", "next-month", "prev-week", "next-week"}) {
        auto* button = new QToolButton(top);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(QIcon(QStringLiteral(":/buttons/%1.png").arg(QLatin1String(picture))));
        button->setIconSize({43, 42});
        button->setToolTip(QLatin1String(picture));
        button->setGeometry(x, 16, 55, 55);
        x += 55;
    }

    auto* summary = new QLabel(top);
    summary->setFont(fonts.summary);
    summary->setTextFormat(Qt::RichText);
    summary->setWordWrap(true);
    summary->setGeometry(558, 8, 220, 68);
}

QWidget* page(QTabWidget* pages, const QString& caption)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* inner = panel(page, QFrame::Box, QFrame::Raised);
    layout->addWidget(inner);
    pages->addTab(page, caption);
    return inner;
}

void fillPages(QWidget* bottom, const Fonts& fonts)
{
    auto* pages = new QTabWidget(bottom);
    pages->setGeometry(2, 2, 782, 429);

    const QColor detailsBackground(240, 251, 255);
    const QColor extrasBackground = QToolTip::palette().color(QPalette::ToolTipBase);
    QWidget* details = page(pages, QStringLiteral("Details"));
    heading(QStringLiteral("What is happening during this month?"), {9, 6, 213, 13}, fonts, details);
    pane({9, 22, 753, 103}, fonts, details, detailsBackground);
    heading(QStringLiteral("Baby"), {9, 133, 28, 13}, fonts, details);
    heading(QStringLiteral("Mom-to-be"), {389, 134, 64, 13}, fonts, details);
    pane({9, 148, 375, 144}, fonts, details, detailsBackground);
    pane({388, 148, 375, 144}, fonts, details, detailsBackground);
    heading(QStringLiteral("Tip of this week"), {9, 297, 88, 13}, fonts, details);
    pane({9, 313, 753, 78}, fonts, details, detailsBackground);

    QWidget* extras = page(pages, QStringLiteral("Extras"));
    heading(QStringLiteral("Baby's Development"), {9, 7, 116, 13}, fonts, extras);
    pane({9, 21, 369, 161}, fonts, extras, extrasBackground);
    heading(QStringLiteral("Mother's Body"), {9, 193, 81, 13}, fonts, extras);
    pane({9, 208, 369, 171}, fonts, extras, extrasBackground);
    auto* pictureFrame = panel(extras, QFrame::Panel, QFrame::Sunken);
    pictureFrame->setLineWidth(2);
    pictureFrame->setGeometry(385, 23, 378, 352);
    (new QWidget(pictureFrame))->setGeometry(2, 2, 374, 348);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 6)
        return 2;
    QList<qtfloor::FloorIcon::File> icons;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icons.append({QSize(size, size), QStringLiteral(":/icons/orvella-%1.png").arg(size)});
    QApplication::setWindowIcon(QIcon(new qtfloor::FloorIcon(std::move(icons))));

    Fonts fonts{QFont(arguments[3], 8), QFont(arguments[4], 8, QFont::Bold), QFont(arguments[5], 8),
                QFont(arguments[3], 9)};

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.setFixedSize(arguments[1].toInt(), arguments[2].toInt());
    addMenu(window.menuBar(), QStringLiteral("&File"),
            {"&Refresh Data", "&Due Date...", "&Key Dates...", "&Pregnancy Ended...", "", "E&xit"});
    addMenu(window.menuBar(), QStringLiteral("&Navigation"),
            {"&Previous Month", "&Next Month", "", "P&revious Week", "N&ext Week", "", "&Back to Today"});
    addMenu(window.menuBar(), QStringLiteral("&View"), {"&Increase Font Size", "&Decrease Font Size"});
    addMenu(window.menuBar(), QStringLiteral("&Help"), {"&About...", "&What Orvella Keeps..."});
    auto* contextMenu = new QMenu(&window);
    contextMenu->addAction(QStringLiteral("&Increase Font Size"));
    contextMenu->addAction(QStringLiteral("&Decrease Font Size"));

    auto* client = panel(&window, QFrame::Box, QFrame::Raised);
    client->setFont(fonts.window);
    window.setCentralWidget(client);
    auto* top = panel(client, QFrame::Box, QFrame::Raised);
    top->setGeometry(2, 2, 786, 83);
    fillTopPanel(top, fonts);
    auto* bottom = panel(client, QFrame::Box, QFrame::Raised);
    bottom->setGeometry(2, 85, 786, 433);
    fillPages(bottom, fonts);

    return orvella::bench::reportFirstFrame(window);
}
