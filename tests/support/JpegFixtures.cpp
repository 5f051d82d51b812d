#include "JpegFixtures.h"

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace orvella::testing {

namespace {

struct Encoding
{
    int width = 0;
    int height = 0;
    J_COLOR_SPACE input = JCS_RGB;      // the colour space of the rows given
    J_COLOR_SPACE stored = JCS_UNKNOWN; // the one written: libjpeg's default for the input unless given
    int components = 3;
    int quality = 95;
    bool arithmetic = false;
    bool fullChroma = false;                   // 4:4:4 instead of libjpeg's default 4:2:0
    std::vector<std::pair<int, int>> sampling; // each component's own, when given
    bool simpleProgression = false;            // libjpeg's own progressive script
    std::vector<jpeg_scan_info> scans;
    // Fills one row of width * components samples.
    std::function<void(int y, JSAMPLE* row)> fill;
};

QByteArray encode(const Encoding& e)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = static_cast<JDIMENSION>(e.width);
    cinfo.image_height = static_cast<JDIMENSION>(e.height);
    cinfo.input_components = e.components;
    cinfo.in_color_space = e.input;
    jpeg_set_defaults(&cinfo);
    if (e.stored != JCS_UNKNOWN)
        jpeg_set_colorspace(&cinfo, e.stored);
    jpeg_set_quality(&cinfo, e.quality, TRUE);
    cinfo.arith_code = e.arithmetic ? TRUE : FALSE;
    if (e.fullChroma) {
        for (int c = 0; c < cinfo.num_components; ++c) {
            cinfo.comp_info[c].h_samp_factor = 1;
            cinfo.comp_info[c].v_samp_factor = 1;
        }
    }
    for (std::size_t c = 0; c < e.sampling.size(); ++c) {
        cinfo.comp_info[c].h_samp_factor = e.sampling[c].first;
        cinfo.comp_info[c].v_samp_factor = e.sampling[c].second;
    }
    if (e.simpleProgression)
        jpeg_simple_progression(&cinfo);
    if (!e.scans.empty()) {
        cinfo.scan_info = e.scans.data();
        cinfo.num_scans = static_cast<int>(e.scans.size());
    }
    jpeg_start_compress(&cinfo, TRUE);

    std::vector<JSAMPLE> row(static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.components));
    while (cinfo.next_scanline < cinfo.image_height) {
        e.fill(static_cast<int>(cinfo.next_scanline), row.data());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

std::function<void(int, JSAMPLE*)> uniform(int width, const std::vector<JSAMPLE>& pixel)
{
    return [width, pixel](int, JSAMPLE* row) {
        for (int x = 0; x < width; ++x) {
            for (std::size_t c = 0; c < pixel.size(); ++c)
                row[static_cast<std::size_t>(x) * pixel.size() + c] = pixel[c];
        }
    };
}

// The size the uniform arithmetic pictures are made at before they claim theirs.
constexpr int kSmall = 16;

} // namespace

QByteArray makeJpeg(int width, int height, FixtureKind kind)
{
    Encoding e;
    e.width = width;
    e.height = height;
    e.components = kind == FixtureKind::Grayscale ? 1 : kind == FixtureKind::Cmyk ? 4 : 3;
    e.input = kind == FixtureKind::Grayscale ? JCS_GRAYSCALE : kind == FixtureKind::Cmyk ? JCS_CMYK : JCS_RGB;
    e.simpleProgression = kind == FixtureKind::Progressive;
    e.fill = [width, kind, components = e.components](int, JSAMPLE* row) {
        for (int x = 0; x < width; ++x) {
            const auto red = static_cast<JSAMPLE>(x * 255 / (width > 1 ? width - 1 : 1));
            JSAMPLE* px = row + static_cast<std::ptrdiff_t>(x) * components;
            px[0] = red;
            if (kind == FixtureKind::Grayscale)
                continue;
            // Adobe's inverted CMYK with no black: the stored values equal the RGB values.
            px[1] = 100;
            px[2] = 200;
            if (kind == FixtureKind::Cmyk)
                px[3] = 255;
        }
    };
    return encode(e);
}

QByteArray withClaimedSize(QByteArray jpeg, int width, int height)
{
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        const bool frame =
            marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && frame) {
            jpeg[i + 5] = static_cast<char>(height >> 8);
            jpeg[i + 6] = static_cast<char>(height & 0xFF);
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width & 0xFF);
            break;
        }
    }
    return jpeg;
}

QByteArray arithmeticUniform(int width, int height)
{
    Encoding e;
    e.width = e.height = kSmall;
    e.arithmetic = true;
    e.fullChroma = true;
    e.fill = uniform(kSmall, {40, 160, 90});
    return withClaimedSize(encode(e), width, height);
}

QByteArray uniformProgressive(int width, int height, int scans, Coding coding)
{
    Encoding e;
    e.width = width;
    e.height = height;
    e.arithmetic = coding == Coding::Arithmetic;
    e.fullChroma = true;
    e.fill = uniform(width, {40, 160, 90});
    e.scans.push_back({3, {0, 1, 2}, 0, 0, 0, 0});
    // The AC scans shared out among the three components; each component's last band takes the rest.
    const int acScans = scans - 1;
    for (int c = 0; c < 3; ++c) {
        const int bands = acScans / 3 + (c < acScans % 3 ? 1 : 0);
        for (int k = 1; k < bands; ++k)
            e.scans.push_back({1, {c}, k, k, 0, 0});
        e.scans.push_back({1, {c}, bands, 63, 0, 0});
    }
    return encode(e);
}

QByteArray coefficientWalk(int width, int height, int refinements, Coding coding, int components)
{
    Encoding e;
    e.width = width;
    e.height = height;
    // Stored as given, so every component keeps the pattern.
    e.components = components;
    e.input = components == 4 ? JCS_CMYK : JCS_YCbCr;
    e.quality = 100;
    e.arithmetic = coding == Coding::Arithmetic;
    e.fullChroma = true;
    // A one-pixel checkerboard puts its energy in the highest frequency, the last coefficient.
    e.fill = [width, components](int y, JSAMPLE* row) {
        for (int x = 0; x < width * components; ++x)
            row[x] = static_cast<JSAMPLE>((x / components + y) % 2 ? 192 : 64);
    };
    e.scans.push_back({components, {0, 1, 2, 3}, 0, 0, 0, 0});
    for (int c = 0; c < components; ++c) {
        e.scans.push_back({1, {c}, 1, 63, 0, refinements});
        for (int al = refinements - 1; al >= 0; --al)
            e.scans.push_back({1, {c}, 1, 63, al + 1, al});
    }
    return encode(e);
}

QByteArray arithmeticCmyk(int width, int height)
{
    Encoding e;
    e.width = e.height = kSmall;
    e.input = JCS_CMYK;
    e.components = 4;
    e.arithmetic = true;
    e.fill = uniform(kSmall, {200, 120, 60, 230});
    return withClaimedSize(encode(e), width, height);
}

QByteArray noise(int width, int height, Coding coding)
{
    Encoding e;
    e.width = width;
    e.height = height;
    e.input = JCS_CMYK;
    e.components = 4;
    e.quality = 100;
    e.arithmetic = coding == Coding::Arithmetic;
    if (coding == Coding::Arithmetic) {
        // Colour at half the width, luminance and black in full: 4:2:2.
        e.stored = JCS_YCCK;
        e.sampling = {{2, 1}, {1, 1}, {1, 1}, {2, 1}};
    }
    std::mt19937 random(20261212);
    e.fill = [width, &random](int, JSAMPLE* row) {
        for (int x = 0; x < width * 4; ++x)
            row[x] = static_cast<JSAMPLE>(random() & 0xFF);
    };
    return encode(e);
}

QByteArray truncatedProgressive(int width, int height)
{
    const QByteArray whole = makeJpeg(320, 240, FixtureKind::Progressive);
    return withClaimedSize(whole.left(whole.size() / 3), width, height);
}

QByteArray progressiveWithManyScans(int width, int height)
{
    Encoding e;
    e.width = width;
    e.height = height;
    e.input = JCS_GRAYSCALE;
    e.components = 1;
    e.fill = uniform(width, {128});
    e.scans.push_back({1, {0}, 0, 0, 0, 0});
    constexpr int firstShift = 9;
    for (int k = 1; k <= 63; ++k) {
        e.scans.push_back({1, {0}, k, k, 0, firstShift});
        for (int shift = firstShift - 1; shift >= 0; --shift)
            e.scans.push_back({1, {0}, k, k, shift + 1, shift});
    }
    return encode(e);
}

} // namespace orvella::testing
