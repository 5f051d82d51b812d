#include "ui/AppIcon.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(AppIconTest, HoldsEverySizeOfTheProgramIcon)
{
    const QIcon icon = programIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
        EXPECT_EQ(icon.pixmap(QSize(size, size)).size(), QSize(size, size)) << size;
    }
}

} // namespace
} // namespace orvella
