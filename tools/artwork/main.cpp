// Draws Orvella's artwork into a source tree: `orvella_artwork <repository root>` writes
// resources/buttons/, resources/icons/, resources/about/product.jpg and product@2x.jpg, and
// packaging/windows/orvella.ico.

#include "AboutPicture.h"
#include "Buttons.h"
#include "IcoWriter.h"
#include "ProgramIcon.h"
#include "tools/common/JpegWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include <stdexcept>

namespace {

using namespace orvella::artwork;

void ensureFolder(const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error("cannot create the folder for " + path.toStdString());
}

void savePng(const QImage& image, const QString& path)
{
    ensureFolder(path);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

void saveBytes(const QByteArray& bytes, const QString& path)
{
    ensureFolder(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void drawButtons(const QDir& root)
{
    struct ArrowButton
    {
        const char* name = nullptr;
        QSize size;
        Arrow arrow{};
    };
    const ArrowButton arrowButtons[] = {
        {"prev-month", {43, 40}, Arrow::Left},
        {"next-month", {41, 39}, Arrow::Right},
        {"prev-week", {41, 39}, Arrow::Down},
        {"next-week", {42, 42}, Arrow::Up},
    };
    for (const int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        savePng(drawRefreshPicture({42, 37}, scale),
                root.filePath(QStringLiteral("resources/buttons/refresh") + suffix + QStringLiteral(".png")));
        for (const ArrowButton& button : arrowButtons)
            savePng(
                drawArrowButtonPicture(button.size, button.arrow, scale),
                root.filePath(
                    QStringLiteral("resources/buttons/%1%2.png").arg(QLatin1String(button.name), suffix)));
    }
}

void drawIcons(const QDir& root)
{
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        savePng(drawProgramIcon(size),
                root.filePath(QStringLiteral("resources/icons/orvella-%1.png").arg(size)));

    QList<IcoEntry> entries;
    for (const int size : {16, 32, 48})
        for (const int depth : {1, 4, 8, 32})
            entries.append({drawProgramIcon(size), depth});
    entries.append({drawProgramIcon(128), 32});
    saveBytes(encodeIco(entries), root.filePath(QStringLiteral("packaging/windows/orvella.ico")));
}

void drawAbout(const QDir& root)
{
    // The 2x picture is for high-density screens; both are progressive, as the program has always read
    // the About picture.
    for (const int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        const QString path =
            root.filePath(QStringLiteral("resources/about/product") + suffix + QStringLiteral(".jpg"));
        ensureFolder(path);
        if (!orvella::tools::writeJpeg(drawAboutPicture(scale), path, orvella::tools::JpegMode::Progressive,
                                       92))
            throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Drawing needs a QGuiApplication (fonts, painting) but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTextStream err(stderr);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        err << "usage: orvella_artwork <repository root>\n";
        return 2;
    }
    try {
        const QDir root(arguments.at(1));
        drawButtons(root);
        drawIcons(root);
        drawAbout(root);
    } catch (const std::exception& error) {
        err << "orvella_artwork: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
