// The RTF reader on any text (the input as UTF-8), rendered into a document as a pane does.

#include "ui/RtfReader.h"

#include <QColor>
#include <QGuiApplication>
#include <QTextCharFormat>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

using namespace orvella;

// Qt keeps the font patterns it gets from fontconfig for the whole process and never frees them; they
// are not the reader's, and they do not grow with the inputs.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Documents need a GUI application for fonts; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTextCharFormat base = [] {
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("DejaVu Sans")});
        format.setFontPointSize(10);
        format.setForeground(QColor(128, 0, 0));
        return format;
    }();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    renderRtf(document, text, base);
    // Laying the text out is what a pane does next; it must cope with whatever the reader built.
    document.setTextWidth(400);
    (void)document.size();
    return 0;
}
