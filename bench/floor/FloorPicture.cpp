#include "FloorPicture.h"

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

#include <bit>
#include <csetjmp>
#include <cstddef>
#include <cstdio>

namespace qtfloor {

namespace {

struct ErrorExit
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1);
}

void ignoreMessage(j_common_ptr /*info*/) {}

// libjpeg writes 0xFFRRGGBB words byte by byte: which order that is depends on the machine.
constexpr J_COLOR_SPACE kRgb32 = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// Nothing in here may need a destructor that must run: a decoding error jumps out past this frame.
bool decodeInto(const QByteArray& bytes, QSize box, QImage& image)
{
    jpeg_decompress_struct info{};
    ErrorExit error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOut;
    error.manager.output_message = ignoreMessage;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = kRgb32;
    // libjpeg rounds a scaled side up.
    unsigned eighths = 1;
    while (eighths < 8 && (static_cast<int>((info.image_width * eighths + 7) / 8) < box.width() ||
                           static_cast<int>((info.image_height * eighths + 7) / 8) < box.height()))
        ++eighths;
    info.scale_num = eighths;
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage decodeJpeg(const QByteArray& bytes, QSize box)
{
    QImage image;
    if (!decodeInto(bytes, box, image))
        return {};
    return image;
}

} // namespace qtfloor
