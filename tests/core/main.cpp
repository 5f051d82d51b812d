#include "ChildModes.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Some tests start this program again as a child that runs one job (a write loop, a write as another
    // user, a write under a file-size limit) so that it can be killed or restricted on its own.
    if (const auto code = orvella::testing::runChildMode(argc, argv))
        return *code;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
