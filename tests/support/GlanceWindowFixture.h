#pragma once

#include "WindowTestSupport.h"
#include "WorkDir.h"
#include "core/DateValue.h"
#include "core/IniFile.h"
#include "core/ShortDate.h"
#include "ui/Main.h"
#include "ui/PregnancySummary.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvella::testing {

// A main window in its own working directory, for the tests of the summary, the Due Date dialog and
// the key dates. Every window starts on the same system date.
class GlanceWindowTest : public ::testing::Test
{
protected:
    static inline const QDate kToday{2026, 3, 10};

    static QString savedText(QDate lastPeriod)
    {
        return formatShortDate(toDateValue(lastPeriod), QLocale::system());
    }

    // Content for weeks 1 to 42 that names its week, the week-10 picture, and the saved date.
    static void writeContent(QDate savedLastPeriod)
    {
        QString ini = QStringLiteral("[LastPeriodDate]\r\nValue=%1\r\n")
                          .arg(savedLastPeriod.isValid() ? savedText(savedLastPeriod) : QString());
        for (int week = 1; week <= 42; ++week)
            ini += QStringLiteral("[WebMDWeek%1]\r\nMonthData=month %1\r\n").arg(week);
        WorkDir::writeBytes(QStringLiteral("Data/Data.prd"), ini.toUtf8());
        WorkDir::writeBytes(QStringLiteral("Data/week10.jpg"), jpegBytes({64, 48}, Qt::red));
    }

    void open()
    {
        window = std::make_unique<TF_Main>(kToday);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Starts with the last period `daysBefore` days before today and refreshes once.
    void openAt(int daysBefore)
    {
        writeContent(kToday.addDays(-daysBefore));
        open();
        click("B_Refresh");
        ASSERT_TRUE(boxes.shown().isEmpty());
    }

    template <typename Widget> Widget* widget(const char* name) { return child<Widget>(*window, name); }
    void click(const char* buttonName) { QTest::mouseClick(widget<QToolButton>(buttonName), Qt::LeftButton); }
    QDate lastPeriodField() { return widget<QDateEdit>("D_LPDate")->date(); }
    PregnancySummary* summary() { return widget<PregnancySummary>("PregnancySummary"); }
    static QByteArray dataFile() { return WorkDir::readBytes(QStringLiteral("Data/Data.prd")); }
    // How the saved date was arrived at, as the data file keeps it.
    static QString savedBasis()
    {
        return IniFile(QStringLiteral("Data/Data.prd"))
            .readString(QStringLiteral("LastPeriodDate"), QStringLiteral("DatingBasis"), {});
    }
    // The week the status line names; 0 when it names none.
    int weekShown()
    {
        static const QRegularExpression week(QStringLiteral("^ You are now in week (\\d+) - "));
        return week.match(widget<QLineEdit>("E_Status")->text()).captured(1).toInt();
    }

    // Triggers a menu item that opens a modal dialog of type Dialog, and runs `interact` on the dialog
    // once it is up. Fails when no such dialog came up.
    template <typename Dialog>
    void withModal(const char* actionName, const std::function<void(Dialog&)>& interact)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            interact(*dialog);
            // Whatever the interaction left open closes now, so that the command returns.
            if (dialog->isVisible())
                dialog->reject();
        });
        widget<QAction>(actionName)->trigger();
        EXPECT_TRUE(seen) << "no dialog came up for " << actionName;
    }

    WorkDir work;
    MessageBoxRecorder boxes;
    std::unique_ptr<TF_Main> window;
};

} // namespace orvella::testing
