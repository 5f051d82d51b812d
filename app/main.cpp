#include "ui/Main.h"

#include "ui/AppIcon.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setWindowIcon(orvella::programIcon());

    orvella::TF_Main F_Main;
    F_Main.show();
    return app.exec();
}
