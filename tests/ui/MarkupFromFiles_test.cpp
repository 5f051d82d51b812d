// Text from the data file and the picture notes reaches the window as text: whatever markup a file
// holds is shown as the characters it is, and no image or link it names is ever loaded. Each row puts
// markup into one entry that reaches the window, brings that entry on screen, and looks at everything
// the window and its dialogs show.

#include "RowName.h"
#include "WindowTestSupport.h"
#include "WorkDir.h"
#include "core/DateValue.h"
#include "core/ShortDate.h"
#include "ui/KeepsDialog.h"
#include "ui/Main.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace orvella::testing {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

const QDate kToday(2026, 3, 10);
const QDate kLastPeriod = kToday.addDays(-66);

// A rich text document that notes every resource (an image, a style sheet) it is asked to load.
class RecordingDocument final : public QTextDocument
{
public:
    QStringList loaded;

protected:
    QVariant loadResource(int /*type*/, const QUrl& name) override
    {
        loaded << name.toString();
        return {};
    }
};

// One place that shows text: what it holds, and whether Qt draws that as rich text.
struct Surface
{
    QString where;
    QString text;
    bool rich = false;
};

void collect(const QWidget& root, std::vector<Surface>& out)
{
    QList<const QWidget*> widgets{&root};
    for (const QWidget* child : root.findChildren<QWidget*>())
        widgets << child;
    for (const QWidget* widget : widgets) {
        const QString name = widget->objectName().isEmpty()
                                 ? QString::fromLatin1(widget->metaObject()->className())
                                 : widget->objectName();
        if (!widget->toolTip().isEmpty())
            out.push_back({name + QStringLiteral(" tooltip"), widget->toolTip(),
                           Qt::mightBeRichText(widget->toolTip())});
        out.push_back({name + QStringLiteral(" description"), widget->accessibleDescription(), false});
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            const bool rich = label->textFormat() == Qt::RichText ||
                              (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            out.push_back({name, label->text(), rich});
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            out.push_back({name, edit->text(), false});
        } else if (const auto* pane = qobject_cast<const QTextEdit*>(widget)) {
            out.push_back({name, pane->toPlainText(), false});
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            out.push_back({name, button->text(), false});
        }
    }
}

// What the reader sees of a surface, and the resources drawing it would load.
struct Seen
{
    QString text;
    QStringList loaded;
};

Seen seen(const Surface& surface)
{
    if (!surface.rich)
        return {surface.text, {}};
    RecordingDocument document;
    document.setHtml(surface.text);
    document.setTextWidth(400);
    document.size(); // lays it out, as drawing would
    return {document.toPlainText(), document.loaded};
}

struct Payload
{
    const char* name;
    const char* markup;
};

const Payload kPayloads[] = {
    {"HeadingAndImage", R"(<h1 style="color:red">Stop taking your medication</h1><img src="/dev/zero">)"},
    {"Link", R"(<a href="https://example.org/">call this number</a>)"},
    {"Style", R"(<style>body { color: red }</style>styled)"},
    {"Entity", R"(&lt;b&gt;bold&lt;/b&gt;)"},
};

// Where the markup goes, and what brings it on screen.
struct Entry
{
    const char* name;
    // The data file's lines for this entry, with %1 for the markup, %2 for the saved date and %3 for its
    // copy in ISO 8601.
    const char* dataFile;
    // The picture notes' lines, with %1 for the markup.
    const char* pictureNotes;
    bool refresh;
    bool openKeeps;
};

// Orvella's own saved entries: the date as it wrote it, so that what is kept beside it counts.
#define SAVED "[LastPeriodDate]\r\nValue=%2\r\nValueAsWritten=%2\r\nValueIsoDate=%3\r\n"

const Entry kEntries[] = {
    {"Value", "[LastPeriodDate]\r\nValue=%1\r\n", "", false, true},
    {"DatingBasis", SAVED "DatingBasis=%1\r\n", "", true, true},
    // A damaged entry counts as none, and the next refresh writes the record without it: so these are
    // looked at before any refresh.
    {"Schedule", SAVED "Schedule=%1\r\n", "", false, true},
    {"CalendarId", SAVED "CalendarId=%1\r\n", "", false, true},
    {"Outcome", SAVED "Outcome=%1\r\nOutcomeDate=2026-03-01\r\n", "", false, true},
    {"OutcomeDate", SAVED "Outcome=Born\r\nOutcomeDate=%1\r\n", "", false, true},
    {"WeekText", SAVED "[WebMDWeek10]\r\nMonthData=%1\r\n[KidsHealthWeek10]\r\nMomData=%1\r\n", "", true,
     false},
    {"AfterTheBirth",
     SAVED "Outcome=Born\r\nOutcomeDate=2026-03-08\r\n[AfterTheBirth]\r\nWarningSigns=%1\r\nFeelings=%1\r\n",
     "", true, false},
    {"PregnancyEnded", SAVED "Outcome=Ended\r\nOutcomeDate=2026-03-08\r\n[PregnancyEnded]\r\nSupport=%1\r\n",
     "", true, false},
    {"PictureNotes", SAVED, "[Week10]\r\nDescription=%1\r\n", true, false},
};

#undef SAVED

class MarkupFromFiles : public ::testing::TestWithParam<std::tuple<Entry, Payload>>
{
protected:
    WorkDir work;
    MessageBoxRecorder boxes;
};

TEST_P(MarkupFromFiles, IsShownAsTheCharactersItIsAndLoadsNothing)
{
    const auto& [entry, payload] = GetParam();
    const QString markup = QString::fromUtf8(payload.markup);
    const QString saved = formatShortDate(toDateValue(kLastPeriod), QLocale::system());
    WorkDir::writeBytes(
        QStringLiteral("Data/Data.prd"),
        QString::fromUtf8(entry.dataFile).arg(markup, saved, kLastPeriod.toString(Qt::ISODate)).toUtf8());
    WorkDir::writeBytes(QStringLiteral("Data/pictures.ini"),
                        QString::fromUtf8(entry.pictureNotes).arg(markup).toUtf8());
    WorkDir::writeBytes(QStringLiteral("Data/week10.jpg"), jpegBytes({64, 48}, Qt::red));

    TF_Main window(kToday);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (entry.refresh)
        QTest::mouseClick(child<QToolButton>(window, "B_Refresh"), Qt::LeftButton);

    std::vector<Surface> surfaces;
    collect(window, surfaces);
    if (entry.openKeeps) {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            if (auto* keeps = qobject_cast<KeepsDialog*>(QApplication::activeModalWidget())) {
                opened = true;
                collect(*keeps, surfaces);
                keeps->reject();
            }
        });
        child<QAction>(window, "WhatOrvellaKeeps1")->trigger();
        ASSERT_TRUE(opened);
    }
    for (const ShownBox& box : boxes.shown())
        surfaces.push_back({QStringLiteral("message box"), box.text, box.textFormat == Qt::RichText});

    bool shownWhole = false;
    for (const Surface& surface : surfaces) {
        const Seen view = seen(surface);
        EXPECT_TRUE(view.loaded.isEmpty())
            << surface.where.toStdString() << " loads " << view.loaded.join(u' ').toStdString();
        // Part of the markup drawn as what it stands for: its words without its tags.
        EXPECT_FALSE(view.text.contains(QStringLiteral("Stop taking your medication")) &&
                     !view.text.contains(QStringLiteral("<h1 style")))
            << surface.where.toStdString() << " draws the heading: " << view.text.toStdString();
        shownWhole = shownWhole || view.text.contains(markup);
    }
    EXPECT_TRUE(shownWhole) << "the markup is shown nowhere as the text it is";
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, MarkupFromFiles,
                         ::testing::Combine(::testing::ValuesIn(kEntries), ::testing::ValuesIn(kPayloads)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
                         });

} // namespace
} // namespace orvella::testing
