#include "ui/PictureBox.h"

#include "WindowTestSupport.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvella::testing {
namespace {

constexpr QSize kBoxSize(100, 80);
constexpr QSize kPictureSize(40, 30);
const QColor kBackground(10, 200, 10);

JpegPicture picture(const QByteArray& bytes)
{
    std::optional<JpegPicture> loaded = JpegPicture::fromBytes(bytes);
    EXPECT_TRUE(loaded.has_value());
    return std::move(*loaded);
}

// A box on a known background, so an empty area can be told from a drawn one.
struct Scene
{
    Scene()
    {
        parent.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, kBackground);
        parent.setPalette(palette);
        parent.resize(kBoxSize);
        box.setGeometry(QRect(QPoint(0, 0), kBoxSize));
    }
    QImage shown() { return parent.grab().toImage(); }

    QWidget parent;
    PictureBox box{&parent};
};

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

bool isEmpty(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != kBackground)
                return false;
        }
    }
    return true;
}

TEST(PictureBoxTest, DrawsThePictureAtItsOwnSizeFromTheTopLeftCornerOnFirstPaint)
{
    Scene scene;
    scene.box.setPicture(picture(jpegBytes(kPictureSize, Qt::red)));
    EXPECT_FALSE(scene.box.isDecoded());

    const QImage shown = scene.shown();

    EXPECT_TRUE(scene.box.isDecoded());
    EXPECT_TRUE(near(shown.pixelColor(0, 0), Qt::red));
    EXPECT_TRUE(near(shown.pixelColor(kPictureSize.width() - 1, kPictureSize.height() - 1), Qt::red));
    // Not stretched, not centred: right of and below the picture the box stays empty.
    EXPECT_EQ(shown.pixelColor(kPictureSize.width(), 0), kBackground);
    EXPECT_EQ(shown.pixelColor(0, kPictureSize.height()), kBackground);
    EXPECT_EQ(shown.pixelColor(kBoxSize.width() - 1, kBoxSize.height() - 1), kBackground);
}

TEST(PictureBoxTest, ALargerPictureIsCutAtTheBoxNotShrunk)
{
    Scene scene;
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // A red band that only a shrunk picture would bring into the box.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 200; x < image.width(); ++x)
            image.setPixelColor(x, y, Qt::red);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPG", 100));
    scene.box.setPicture(picture(bytes));

    const QImage shown = scene.shown();
    EXPECT_TRUE(near(shown.pixelColor(kBoxSize.width() - 1, kBoxSize.height() - 1), Qt::blue));
}

TEST(PictureBoxTest, DamagedDataLeaveTheAreaEmptyWithoutComplaint)
{
    // Noise, so that the compressed pixels and not the tables make up most of the file.
    QImage noise(128, 128, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1103515245 + 12345;
            noise.setPixel(x, y, seed >> 8);
        }
    }
    QByteArray whole;
    QBuffer buffer(&whole);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(noise.save(&buffer, "JPG", 90));
    const QByteArray damaged = whole.left(whole.size() * 2 / 3);
    JpegPicture broken = picture(damaged);
    ASSERT_FALSE(broken.decode().has_value()) << "the fixture must fail only when decoded";

    Scene scene;
    scene.box.setPicture(std::move(broken));
    EXPECT_TRUE(scene.box.hasPicture());

    EXPECT_TRUE(isEmpty(scene.shown()));
    EXPECT_TRUE(scene.box.isDamaged());
    EXPECT_FALSE(scene.box.hasPicture());
    EXPECT_TRUE(isEmpty(scene.shown()));
}

TEST(PictureBoxTest, ClearingEmptiesTheArea)
{
    Scene scene;
    scene.box.setPicture(picture(jpegBytes(kPictureSize, Qt::red)));
    ASSERT_FALSE(isEmpty(scene.shown()));

    scene.box.clear();

    EXPECT_FALSE(scene.box.hasPicture());
    EXPECT_TRUE(isEmpty(scene.shown()));
}

} // namespace
} // namespace orvella::testing
