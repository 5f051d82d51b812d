#include "core/JpegPicture.h"

#include <QFile>
#include <QFileInfo>

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

namespace orvella {

namespace {

// libjpeg's own error handler ends the process. Ours jumps back to the caller instead, and treats
// warnings (which libjpeg raises for corrupt or truncated data while it goes on with grey pixels) as
// failures too.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void failJpeg(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

void onJpegMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        failJpeg(cinfo);
}

// A progressive file may hold hundreds of scans, each a pass over the whole picture, so a few hundred
// kilobytes could keep the decoder busy for half a minute. Encoders write about a dozen.
constexpr int kMaxScans = 100;

void limitScans(j_common_ptr cinfo)
{
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMaxScans)
        return;
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(manager->message, JMSG_LENGTH_MAX, "more than %d scans", kMaxScans);
    std::longjmp(manager->jump, 1);
}

void installErrorManager(jpeg_decompress_struct& cinfo, ErrorManager& manager)
{
    cinfo.err = jpeg_std_error(&manager.pub);
    manager.pub.error_exit = failJpeg;
    manager.pub.emit_message = onJpegMessage;
    manager.message[0] = '\0';
}

void setReason(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
}

JpegPicture::ColorSpace toColorSpace(J_COLOR_SPACE space)
{
    switch (space) {
    case JCS_GRAYSCALE:
        return JpegPicture::ColorSpace::Grayscale;
    case JCS_YCbCr:
        return JpegPicture::ColorSpace::YCbCr;
    case JCS_RGB:
        return JpegPicture::ColorSpace::Rgb;
    case JCS_CMYK:
        return JpegPicture::ColorSpace::Cmyk;
    case JCS_YCCK:
        return JpegPicture::ColorSpace::Ycck;
    default:
        return JpegPicture::ColorSpace::Unknown;
    }
}

struct Header
{
    int width = 0;
    int height = 0;
    bool progressive = false;
    J_COLOR_SPACE colorSpace = JCS_UNKNOWN;
};

// Returns false with libjpeg's message when the header does not parse. No C++ object with a destructor
// lives in this frame between setjmp and a possible longjmp.
bool readHeader(const QByteArray& bytes, Header& header, char* message)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager manager{};
    installErrorManager(cinfo, manager);
    if (setjmp(manager.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", manager.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    header.width = static_cast<int>(cinfo.image_width);
    header.height = static_cast<int>(cinfo.image_height);
    header.progressive = cinfo.progressive_mode != 0;
    header.colorSpace = cinfo.jpeg_color_space;
    jpeg_destroy_decompress(&cinfo);
    return true;
}

std::uint8_t cmykChannel(unsigned value, unsigned black, bool inverted)
{
    // Adobe writes CMYK inverted; plain CMYK needs the complement.
    if (!inverted) {
        value = 255 - value;
        black = 255 - black;
    }
    return static_cast<std::uint8_t>(value * black / 255);
}

bool decodeInto(const QByteArray& bytes, RgbPixels& pixels, std::uint8_t* cmykRow, char* message)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager manager{};
    installErrorManager(cinfo, manager);
    jpeg_progress_mgr progress{};
    progress.progress_monitor = limitScans;
    if (setjmp(manager.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", manager.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress; // after jpeg_create_decompress, which clears it
    // A bound on libjpeg's own buffers (progressive coefficients); beyond it libjpeg fails cleanly.
    cinfo.mem->max_memory_to_use = 512L * 1024 * 1024;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (static_cast<int>(cinfo.output_width) != pixels.width ||
        static_cast<int>(cinfo.output_height) != pixels.height) {
        std::snprintf(message, JMSG_LENGTH_MAX, "unexpected output size");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(pixels.width) * 3;
    while (cinfo.output_scanline < cinfo.output_height) {
        std::uint8_t* out = pixels.data.data() + stride * cinfo.output_scanline;
        JSAMPROW row = cmyk ? cmykRow : out;
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk) {
            for (std::ptrdiff_t x = 0; x < pixels.width; ++x) {
                const std::uint8_t* in = cmykRow + 4 * x;
                const bool inverted = cinfo.saw_Adobe_marker != 0;
                out[3 * x] = cmykChannel(in[0], in[3], inverted);
                out[3 * x + 1] = cmykChannel(in[1], in[3], inverted);
                out[3 * x + 2] = cmykChannel(in[2], in[3], inverted);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

std::optional<JpegPicture> JpegPicture::load(const QString& path, QString* why)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        setReason(why, QStringLiteral("not a file"));
        return std::nullopt;
    }
    if (info.size() > kMaxFileBytes) {
        setReason(why, QStringLiteral("file too large"));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setReason(why, file.errorString());
        return std::nullopt;
    }
    // Reads what the file holds, with room to notice a file that grew past the limit since the check.
    QByteArray bytes = file.read(std::min(file.size(), kMaxFileBytes) + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxFileBytes) {
        setReason(why, QStringLiteral("cannot read the file"));
        return std::nullopt;
    }
    return fromBytes(std::move(bytes), why);
}

std::optional<JpegPicture> JpegPicture::fromBytes(QByteArray bytes, QString* why)
{
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8) {
        setReason(why, QStringLiteral("not a JPEG file"));
        return std::nullopt;
    }
    Header header;
    char message[JMSG_LENGTH_MAX] = {};
    if (!readHeader(bytes, header, message)) {
        setReason(why, QString::fromLocal8Bit(message));
        return std::nullopt;
    }
    if (header.width <= 0 || header.height <= 0 || header.width > kMaxSide || header.height > kMaxSide ||
        std::int64_t{header.width} * header.height > kMaxPixels) {
        setReason(why, QStringLiteral("picture too large: %1 x %2").arg(header.width).arg(header.height));
        return std::nullopt;
    }
    JpegPicture picture;
    picture.m_bytes = std::move(bytes);
    picture.m_width = header.width;
    picture.m_height = header.height;
    picture.m_progressive = header.progressive;
    picture.m_colorSpace = toColorSpace(header.colorSpace);
    return picture;
}

std::optional<RgbPixels> JpegPicture::decode(QString* why) const
{
    RgbPixels pixels;
    pixels.width = m_width;
    pixels.height = m_height;
    pixels.data.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 3);
    std::vector<std::uint8_t> cmykRow(static_cast<std::size_t>(m_width) * 4);
    char message[JMSG_LENGTH_MAX] = {};
    if (!decodeInto(m_bytes, pixels, cmykRow.data(), message)) {
        setReason(why, QString::fromLocal8Bit(message));
        return std::nullopt;
    }
    return pixels;
}

} // namespace orvella
