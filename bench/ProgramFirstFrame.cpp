// The program's start-up for the start-up benchmark: what app/main.cpp does, up to the first frame, which
// it reports (FirstFrameReport.h). Linked as the program is, against Orvella's libraries and Qt alone.
#include "FirstFrameReport.h"
#include "ui/AppIcon.h"
#include "ui/Main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setWindowIcon(orvella::programIcon());

    orvella::TF_Main F_Main;
    return orvella::bench::reportFirstFrame(F_Main);
}
