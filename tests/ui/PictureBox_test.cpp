#include "ui/PictureBox.h"

#include "PixelBuffer.h"
#include "WindowTestSupport.h"
#include "WorkDir.h"
#include "ui/About.h"
#include "ui/Main.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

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

QByteArray jpegOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPG", 100));
    return bytes;
}

// The left part of the picture, up to `split`, in one colour and the rest in another.
QByteArray twoColourJpeg(QSize size, int split, const QColor& left, const QColor& right)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(right);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < split; ++x)
            image.setPixelColor(x, y, left);
    }
    return jpegOf(image);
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
    // A red part that only a shrunk picture would bring into the box.
    scene.box.setPicture(picture(twoColourJpeg({300, 200}, 200, Qt::blue, Qt::red)));

    const QImage shown = scene.shown();
    EXPECT_TRUE(near(shown.pixelColor(kBoxSize.width() - 1, kBoxSize.height() - 1), Qt::blue));
    EXPECT_EQ(scene.box.pictureSize(), QSize(300, 200));
}

TEST(PictureBoxTest, AnOversizePictureIsDecodedSmallButDrawnAtItsOwnSize)
{
    Scene scene;
    // Eight times the box on each side: an eighth of it covers the box.
    scene.box.setPicture(picture(twoColourJpeg({800, 640}, 400, Qt::blue, Qt::red)));

    const QImage shown = scene.shown();

    EXPECT_EQ(scene.box.decodedSize(), kBoxSize);
    EXPECT_EQ(scene.box.pictureSize(), QSize(800, 640));
    // Still placed at its own size: the box shows the blue top-left part only.
    EXPECT_TRUE(near(shown.pixelColor(0, 0), Qt::blue));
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
    const QByteArray whole = jpegOf(noise);
    const QByteArray damaged = whole.left(whole.size() * 2 / 3);
    JpegPicture broken = picture(damaged);
    PixelBuffer rows;
    ASSERT_FALSE(broken.decode(rows)) << "the fixture must fail only when decoded";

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

TEST(PictureBoxTest, DecodesAFileOnceWhileItStaysTheSame)
{
    WorkDir work;
    const QString path = QStringLiteral("Data/week10.jpg");
    WorkDir::writeBytes(path, jpegBytes(kPictureSize, Qt::red));
    Scene scene;
    ASSERT_TRUE(scene.box.showFile(path));
    scene.shown();
    ASSERT_TRUE(scene.box.isDecoded());

    // The same file again: the decoded pixels stay, so the next paint has nothing to decode.
    EXPECT_TRUE(scene.box.showFile(path));
    EXPECT_TRUE(scene.box.isDecoded());

    // Touched, the bytes the same: loaded and decoded again.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QFileInfo(path).lastModified().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(scene.box.showFile(path));
    EXPECT_FALSE(scene.box.isDecoded());
    scene.shown();

    // Replaced by another picture.
    WorkDir::writeBytes(path, jpegBytes(kPictureSize, Qt::blue));
    EXPECT_TRUE(scene.box.showFile(path));
    EXPECT_FALSE(scene.box.isDecoded());
    EXPECT_TRUE(near(scene.shown().pixelColor(0, 0), Qt::blue));

    // Cleared in between (a week without a picture), the file is read again.
    scene.box.clear();
    EXPECT_TRUE(scene.box.showFile(path));
    EXPECT_FALSE(scene.box.isDecoded());

    // Gone: the area is cleared.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(scene.box.showFile(path));
    EXPECT_FALSE(scene.box.hasPicture());
    EXPECT_TRUE(isEmpty(scene.shown()));
}

// Two screens side by side, the second at twice the density, as the offscreen platform makes them from a
// configuration file.
bool hasScreensAtRatios1And2()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.size() == 2 && screens[0]->devicePixelRatio() == 1 && screens[1]->devicePixelRatio() == 2;
}

// Runs the current test again in a child process that has those two screens, and returns true, unless
// this process already has them (then the caller goes on with the test itself).
bool ranInAChildWithTwoScreens()
{
    if (hasScreensAtRatios1And2())
        return false;
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    WorkDir::writeBytes(config, R"({"screens": [
        {"name": "one", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "dpr": 1},
        {"name": "two", "x": 1280, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "dpr": 2}]})");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))});
    EXPECT_TRUE(child.waitForFinished(120'000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The child really ran the test rather than finding none.
    EXPECT_TRUE(output.contains("1 test")) << output.toStdString();
    return true;
}

void moveToScreen(QWidget& window, int index)
{
    QScreen* screen = QGuiApplication::screens().at(index);
    window.windowHandle()->setScreen(screen);
    window.move(screen->geometry().topLeft() + QPoint(20, 20));
    QCoreApplication::processEvents();
}

std::string fileName(const QString& path)
{
    return QFileInfo(path).fileName().toStdString();
}

TEST(PictureBoxTwoScreens, TheWeekPictureUsesItsSharperTwinOnTheDenserScreen)
{
    if (ranInAChildWithTwoScreens())
        return;
    WorkDir work;
    const QSize size(374, 348);
    WorkDir::writeBytes(QStringLiteral("Data/week10.jpg"), jpegBytes(size, Qt::red));
    WorkDir::writeBytes(QStringLiteral("Data/week10@2x.jpg"), jpegBytes(size * 2, Qt::blue));
    const QDate today(2026, 3, 10);
    TF_Main window(today);
    auto* box = child<PictureBox>(window, "I_Image");
    window.show();
    moveToScreen(window, 0);
    child<QDateEdit>(window, "D_LPDate")->setDate(today.addDays(-66));

    const auto refreshAndDraw = [&] {
        window.B_RefreshClick(nullptr);
        return box->grab().toImage();
    };
    const auto centre = [](const QImage& image) {
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };

    QImage shown = refreshAndDraw();
    EXPECT_EQ(fileName(box->shownFile()), "week10.jpg");
    EXPECT_TRUE(near(centre(shown), Qt::red));

    // Dragged to the denser screen: the twin, at the same size, one pixel of it to each device pixel.
    moveToScreen(window, 1);
    ASSERT_EQ(box->devicePixelRatioF(), 2);
    shown = refreshAndDraw();
    EXPECT_EQ(fileName(box->shownFile()), "week10@2x.jpg");
    EXPECT_EQ(box->pictureSize(), size);
    EXPECT_EQ(box->decodedSize(), size * 2);
    EXPECT_EQ(shown.size(), size * 2);
    EXPECT_TRUE(near(centre(shown), Qt::blue));

    // Back again, before any refresh: the next paint already uses the plain file.
    moveToScreen(window, 0);
    shown = box->grab().toImage();
    EXPECT_EQ(fileName(box->shownFile()), "week10.jpg");
    EXPECT_TRUE(near(centre(shown), Qt::red));

    // On the denser screen without a twin, or with one that does not load, the plain file as always.
    moveToScreen(window, 1);
    WorkDir::writeBytes(QStringLiteral("Data/week10@2x.jpg"), "not a picture");
    shown = refreshAndDraw();
    EXPECT_EQ(fileName(box->shownFile()), "week10.jpg");
    EXPECT_EQ(box->pictureSize(), size);
    EXPECT_TRUE(near(centre(shown), Qt::red));
    ASSERT_TRUE(QFile::remove(QStringLiteral("Data/week10@2x.jpg")));
    shown = refreshAndDraw();
    EXPECT_EQ(fileName(box->shownFile()), "week10.jpg");
    EXPECT_TRUE(near(centre(shown), Qt::red));

    // A twin whose header loads but whose data are damaged: the plain file is drawn in its place, at the
    // next refreshes too, until the twin is mended.
    const QByteArray twin = jpegBytes(size * 2, Qt::blue);
    WorkDir::writeBytes(QStringLiteral("Data/week10@2x.jpg"), twin.left(twin.size() / 2));
    for (int refresh = 0; refresh < 2; ++refresh) {
        shown = refreshAndDraw();
        EXPECT_EQ(fileName(box->shownFile()), "week10.jpg") << refresh;
        EXPECT_FALSE(box->isDamaged()) << refresh;
        EXPECT_EQ(box->pictureSize(), size) << refresh;
        EXPECT_TRUE(near(centre(shown), Qt::red)) << refresh;
    }
    WorkDir::writeBytes(QStringLiteral("Data/week10@2x.jpg"), twin);
    shown = refreshAndDraw();
    EXPECT_EQ(fileName(box->shownFile()), "week10@2x.jpg");
    EXPECT_TRUE(near(centre(shown), Qt::blue));
}

TEST(PictureBoxTwoScreens, TheAboutPictureKeepsItsSizeOnTheDenserScreen)
{
    if (ranInAChildWithTwoScreens())
        return;
    TF_About dialog;
    auto* box = child<PictureBox>(dialog, "Image1");
    dialog.show();
    moveToScreen(dialog, 1);
    ASSERT_EQ(box->devicePixelRatioF(), 2);
    box->grab();

    // The sharper twin where the resources have one; the plain picture, without a word, where not.
    const QString twin = QStringLiteral(":/about/product@2x.jpg");
    EXPECT_EQ(box->shownFile().toStdString(),
              (QFile::exists(twin) ? twin : QStringLiteral(":/about/product.jpg")).toStdString());
    EXPECT_TRUE(box->isDecoded());
    EXPECT_FALSE(box->isDamaged());
    EXPECT_EQ(box->pictureSize(), QSize(255, 198));
}

} // namespace
} // namespace orvella::testing
