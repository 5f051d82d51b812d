#include "RefreshFloor.h"

#include "Stopwatch.h"
#include "core/Paths.h"
#include "core/SavedDate.h"
#include "ui/Fonts.h"
#include "ui/RtfReader.h"

#include <QFile>
#include <QTextCharFormat>

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstddef>
#include <cstdio>

namespace orvella::bench {

namespace {

struct TextSource
{
    const char* sectionPrefix;
    const char* key;
};

constexpr std::array<TextSource, RefreshFloor::kTexts> kTextSources{{
    {"WebMDWeek", "MonthData"},
    {"WebMDWeek", "BabyData"},
    {"WebMDWeek", "MomData"},
    {"WebMDWeek", "WeekTipData"},
    {"KidsHealthWeek", "BabyData"},
    {"KidsHealthWeek", "MomData"},
}};

constexpr int kPanePointSize = 8;

struct JpegErrorExit
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorExit*>(info->err)->jump, 1);
}

// Straight into 32-bit pixels in the order Qt draws from (blue, green, red, unused), so nothing is left to
// convert. Nothing in here may need a destructor: a decoding error jumps out past this frame's locals.
bool decodeJpeg(const QByteArray& bytes, std::vector<std::uint8_t>& pixels)
{
    jpeg_decompress_struct info{};
    JpegErrorExit error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOut;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    const std::size_t rowBytes = std::size_t{info.output_width} * 4;
    pixels.resize(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

const std::array<const char*, RefreshFloor::kTexts> RefreshFloor::kPaneNames{
    "E_MonthData", "E_BabyData", "E_MomData", "E_TipData", "E_BabyDev", "E_MomDev"};

RefreshFloor::RefreshFloor() : m_file(dataFilePath())
{
    for (QTextDocument& document : m_documents) {
        document.setUndoRedoEnabled(false);
        document.setDefaultFont(paneFont(kPanePointSize));
    }
}

RefreshFloor::Parts RefreshFloor::run(int week, const QString& savedText, QDate savedDay,
                                      const std::array<double, kTexts>& widths)
{
    Parts parts;
    const Stopwatch write;
    writeSavedDate(m_file, savedText, savedDay, {});
    parts.write = write.wallMs();

    const Stopwatch decode;
    QFile picture(weekPicturePath(week));
    if (picture.open(QIODevice::ReadOnly))
        parts.pictureDecoded = decodeJpeg(picture.readAll(), m_pixels);
    parts.picture = decode.wallMs();

    QTextCharFormat base;
    base.setFontFamilies(paneFont(kPanePointSize).families());
    base.setFontPointSize(kPanePointSize);
    const QString weekText = QString::number(week);
    for (std::size_t i = 0; i < kTexts; ++i) {
        const Stopwatch read;
        const QString text = m_file.readString(QLatin1String(kTextSources[i].sectionPrefix) + weekText,
                                               QLatin1String(kTextSources[i].key), QStringLiteral("N/A"));
        parts.reads += read.wallMs();
        const Stopwatch layout;
        QTextDocument& document = m_documents[i];
        // A new width lays the old text out again; emptied first, only the new text is laid out.
        if (widths[i] != m_widths[i]) {
            document.clear();
            document.setTextWidth(widths[i]);
            m_widths[i] = widths[i];
        }
        if (isRtf(text))
            renderRtf(document, text, base);
        else
            document.setPlainText(text);
        // The layout runs to the end of the text here, as it does when a pane sizes its scroll bar.
        (void)document.size();
        parts.layout += layout.wallMs();
    }
    return parts;
}

} // namespace orvella::bench
