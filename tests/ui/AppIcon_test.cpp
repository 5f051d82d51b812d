#include "ui/AppIcon.h"

#include <QImage>
#include <QPainter>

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

// The icon reads its files only when drawn; what it draws must be what an icon that read them all at once
// (QIcon's own engine) draws, for any request: between sizes, below the smallest, above the largest, and in
// the looks the style makes.
TEST(AppIconTest, DrawsWhatQIconsOwnEngineDraws)
{
    const QIcon onDemand = programIcon();
    QIcon eager;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        eager.addFile(QStringLiteral(":/icons/orvella-%1.png").arg(size), QSize(size, size));

    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected}) {
        for (const QSize size :
             {QSize(8, 8), QSize(16, 16), QSize(20, 20), QSize(40, 30), QSize(256, 256), QSize(300, 300)}) {
            SCOPED_TRACE(::testing::Message()
                         << "mode " << mode << ", " << size.width() << "x" << size.height());
            EXPECT_EQ(onDemand.actualSize(size, mode), eager.actualSize(size, mode));
            const QImage drawn = onDemand.pixmap(size, mode).toImage();
            ASSERT_FALSE(drawn.isNull());
            EXPECT_EQ(drawn, eager.pixmap(size, mode).toImage());

            const auto painted = [&](const QIcon& icon) {
                QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
                canvas.fill(Qt::transparent);
                QPainter painter(&canvas);
                icon.paint(&painter, canvas.rect(), Qt::AlignCenter, mode);
                return canvas;
            };
            EXPECT_EQ(painted(onDemand), painted(eager));
        }
    }
}

} // namespace
} // namespace orvella
