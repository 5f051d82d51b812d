#include "core/JpegPicture.h"

#include "core/PixelSink.h"

#include <QFile>
#include <QFileInfo>

#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace orvella {

namespace {

// libjpeg's own error handler ends the process. Ours jumps back to the caller instead. Warnings are
// libjpeg's word for corrupt or truncated data that it goes on decoding as grey: harmless while the
// header is read (stray bytes before a marker, an unknown JFIF version), a damaged picture once the
// image data are decoded.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool warningsFail;
};

[[noreturn]] void failJpeg(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

void onJpegMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return; // trace messages
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    // A file that ends inside its header has no header to speak of.
    if (manager->warningsFail || cinfo->err->msg_code == JWRN_JPEG_EOF)
        failJpeg(cinfo);
}

void installErrorManager(jpeg_decompress_struct& cinfo, ErrorManager& manager)
{
    cinfo.err = jpeg_std_error(&manager.pub);
    manager.pub.error_exit = failJpeg;
    manager.pub.emit_message = onJpegMessage;
    manager.message[0] = '\0';
    manager.warningsFail = false;
}

// Formats into the manager's own buffer: nothing may need freeing once longjmp skips the callers' frames.
[[noreturn]] [[gnu::format(printf, 2, 3)]] void failWith(j_common_ptr cinfo, const char* format, ...)
{
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(manager->message, JMSG_LENGTH_MAX, format, arguments);
    va_end(arguments);
    std::longjmp(manager->jump, 1);
}

// A progressive file may hold hundreds of scans, each a pass over the whole picture, so a few hundred
// bytes could keep the decoder busy for seconds. Encoders write about a dozen.
constexpr int kMaxScans = 100;
// Each scan costs a visit to every coefficient in its band of every block of its components, however
// few bytes it takes (arithmetic coding makes a uniform picture nearly free to store). libjpeg's own
// progressive script visits each coefficient at most three times; refining every coefficient bit by bit
// visits it a dozen times.
constexpr std::int64_t kMaxPasses = 5;
// libjpeg's own buffers: a progressive picture keeps all its coefficients, two bytes each, up to four
// components at full resolution for the largest picture accepted (8 MiB), plus small tables. Beyond
// the bound libjpeg fails cleanly.
constexpr long kDecoderMemory = 12L * 1024 * 1024;

struct ScanBudget
{
    jpeg_progress_mgr pub; // first, so libjpeg's pointer is ours
    int scansSeen;
    std::int64_t visitsLeft;
};

void limitScans(j_common_ptr common)
{
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    auto* budget = reinterpret_cast<ScanBudget*>(cinfo->progress);
    if (cinfo->input_scan_number == budget->scansSeen)
        return;
    budget->scansSeen = cinfo->input_scan_number;
    if (cinfo->input_scan_number > kMaxScans)
        failWith(common, "more than %d scans", kMaxScans);
    std::int64_t visits = 0;
    for (int i = 0; i < cinfo->comps_in_scan; ++i) {
        const jpeg_component_info* component = cinfo->cur_comp_info[i];
        visits += std::int64_t{component->width_in_blocks} * component->height_in_blocks;
    }
    visits *= std::max(cinfo->Se - cinfo->Ss + 1, 1);
    budget->visitsLeft -= visits;
    if (budget->visitsLeft < 0)
        failWith(common, "more than %d passes over the coefficients", static_cast<int>(kMaxPasses));
}

std::int64_t coefficientCount(const jpeg_decompress_struct& cinfo)
{
    std::int64_t blocks = 0;
    for (int c = 0; c < cinfo.num_components; ++c)
        blocks += std::int64_t{cinfo.comp_info[c].width_in_blocks} * cinfo.comp_info[c].height_in_blocks;
    return blocks * DCTSIZE2;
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

void readFromMemory(jpeg_decompress_struct& cinfo, const QByteArray& bytes)
{
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
}

struct Header
{
    int width = 0;
    int height = 0;
    bool progressive = false;
    bool arithmetic = false;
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
    readFromMemory(cinfo, bytes);
    jpeg_read_header(&cinfo, TRUE);
    header.width = static_cast<int>(cinfo.image_width);
    header.height = static_cast<int>(cinfo.image_height);
    header.progressive = cinfo.progressive_mode != 0;
    header.arithmetic = cinfo.arith_code != 0;
    header.colorSpace = cinfo.jpeg_color_space;
    jpeg_destroy_decompress(&cinfo);
    return true;
}

std::uint32_t cmykChannel(unsigned value, unsigned black, bool inverted)
{
    // Adobe writes CMYK inverted; plain CMYK needs the complement.
    if (!inverted) {
        value = 255 - value;
        black = 255 - black;
    }
    return value * black / 255;
}

void cmykToRgb32(const JSAMPLE* in, std::uint32_t* out, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, in += 4) {
        out[x] = 0xFF000000U | cmykChannel(in[0], in[3], inverted) << 16 |
                 cmykChannel(in[1], in[3], inverted) << 8 | cmykChannel(in[2], in[3], inverted);
    }
}

// libjpeg writes 0xFFRRGGBB words byte by byte: which order that is depends on the machine.
constexpr J_COLOR_SPACE kRgb32 = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// The same rule for the frame as readHeader; additionally nothing in this frame may be read after a
// longjmp except through memory that libjpeg or the caller owns.
bool decodeInto(const QByteArray& bytes, int eighths, QSize expected, PixelSink& sink, char* message)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager manager{};
    installErrorManager(cinfo, manager);
    ScanBudget budget{};
    budget.pub.progress_monitor = limitScans;
    if (setjmp(manager.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", manager.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kDecoderMemory;
    readFromMemory(cinfo, bytes);
    jpeg_read_header(&cinfo, TRUE);
    manager.warningsFail = true;
    budget.visitsLeft = kMaxPasses * coefficientCount(cinfo);
    cinfo.progress = &budget.pub;

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : kRgb32;
    cinfo.scale_num = static_cast<unsigned>(eighths);
    cinfo.scale_denom = 8;
    // Reads every scan of a progressive picture: the pixel memory is asked for only once that went well.
    jpeg_start_decompress(&cinfo);
    const int width = static_cast<int>(cinfo.output_width);
    const int height = static_cast<int>(cinfo.output_height);
    if (width != expected.width() || height != expected.height())
        failWith(reinterpret_cast<j_common_ptr>(&cinfo), "unexpected output size (%d)", width);
    if (!sink.begin(width, height))
        failWith(reinterpret_cast<j_common_ptr>(&cinfo), "no room for %d rows", height);
    JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                           JPOOL_IMAGE, cinfo.output_width * 4, 1)
                              : nullptr;
    const bool inverted = cinfo.saw_Adobe_marker != 0;
    while (cinfo.output_scanline < cinfo.output_height) {
        std::uint32_t* out = sink.row(static_cast<int>(cinfo.output_scanline));
        if (cmyk) {
            jpeg_read_scanlines(&cinfo, cmykRow, 1);
            cmykToRgb32(cmykRow[0], out, width, inverted);
        } else {
            auto* row = reinterpret_cast<JSAMPROW>(out);
            jpeg_read_scanlines(&cinfo, &row, 1);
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
    if (header.width <= 0 || header.height <= 0 || header.width > kMaxSide || header.height > kMaxSide) {
        setReason(why, QStringLiteral("picture too large: %1 x %2").arg(header.width).arg(header.height));
        return std::nullopt;
    }
    if (header.arithmetic) {
        setReason(why, QStringLiteral("arithmetic coding"));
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

QSize JpegPicture::scaledSize(int eighths) const
{
    eighths = std::clamp(eighths, 1, 8);
    // libjpeg rounds up.
    return {(m_width * eighths + 7) / 8, (m_height * eighths + 7) / 8};
}

int JpegPicture::scaleToCover(QSize target) const
{
    for (int eighths = 1; eighths < 8; ++eighths) {
        const QSize size = scaledSize(eighths);
        if (size.width() >= target.width() && size.height() >= target.height())
            return eighths;
    }
    return 8;
}

bool JpegPicture::decode(PixelSink& sink, int eighths, QString* why) const
{
    eighths = std::clamp(eighths, 1, 8);
    char message[JMSG_LENGTH_MAX] = {};
    if (!decodeInto(m_bytes, eighths, scaledSize(eighths), sink, message)) {
        setReason(why, QString::fromLocal8Bit(message));
        return false;
    }
    return true;
}

} // namespace orvella
