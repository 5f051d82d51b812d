#include "IcoWriter.h"

#include <QHash>
#include <QRgb>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvella::artwork {

namespace {

void putU8(QByteArray& out, int value)
{
    out.append(static_cast<char>(value & 0xff));
}

void putU16(QByteArray& out, quint32 value)
{
    putU8(out, static_cast<int>(value));
    putU8(out, static_cast<int>(value >> 8));
}

void putU32(QByteArray& out, quint32 value)
{
    putU16(out, value & 0xffff);
    putU16(out, value >> 16);
}

int rowBytes(int width, int bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4;
}

struct Lab
{
    double l, a, b;
};

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double labCurve(double t)
{
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
}

// CIELAB distances pick the palette colour a viewer would call closest; plain RGB distances send every
// soft warm tone to grey.
Lab toLab(QRgb rgb)
{
    const double r = linear(qRed(rgb));
    const double g = linear(qGreen(rgb));
    const double b = linear(qBlue(rgb));
    const double fx = labCurve((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
    const double fy = labCurve(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double fz = labCurve((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// Every palette starts with black: a transparent pixel must be black in the colour bits, so that the
// screen shows through unchanged where the AND mask keeps it.
QList<QRgb> paletteFor(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
        return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    case 4:
        return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    case 8: {
        QList<QRgb> palette;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    palette.append(qRgb(r * 51, g * 51, b * 51));
        // 41 does not divide 255 evenly against 51, so no grey repeats one of the cube's.
        for (int i = 1; i <= 40; ++i) {
            const int grey = (255 * i + 20) / 41;
            palette.append(qRgb(grey, grey, grey));
        }
        return palette;
    }
    default:
        throw std::invalid_argument("unsupported icon depth");
    }
}

bool isTransparent(QRgb pixel)
{
    return qAlpha(pixel) < 128;
}

class Quantiser
{
public:
    Quantiser(const QImage& image, int bitsPerPixel) : m_palette(paletteFor(bitsPerPixel))
    {
        for (const QRgb colour : m_palette)
            m_paletteLab.append(toLab(colour));
        if (bitsPerPixel == 1)
            chooseThreshold(image);
    }

    const QList<QRgb>& palette() const { return m_palette; }

    int indexOf(QRgb pixel)
    {
        if (isTransparent(pixel))
            return 0;
        const QRgb colour = qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
        const Lab lab = toLab(colour);
        if (m_threshold >= 0)
            return lab.l >= m_threshold ? 1 : 0;
        const auto found = m_cache.constFind(colour);
        if (found != m_cache.constEnd())
            return *found;
        int best = 0;
        double bestDistance = std::numeric_limits<double>::max();
        for (qsizetype i = 0; i < m_paletteLab.size(); ++i) {
            const Lab& p = m_paletteLab[i];
            const double distance =
                (lab.l - p.l) * (lab.l - p.l) + (lab.a - p.a) * (lab.a - p.a) + (lab.b - p.b) * (lab.b - p.b);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<int>(i);
            }
        }
        m_cache.insert(colour, best);
        return best;
    }

private:
    // Black and white alone cannot follow colour, only lightness: cut halfway between the darkest and
    // the lightest visible pixel, so a light motif on a mid-tone ground stays light on black.
    void chooseThreshold(const QImage& image)
    {
        double darkest = 100.0;
        double lightest = 0.0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (isTransparent(pixel))
                    continue;
                const double l = toLab(pixel).l;
                darkest = std::min(darkest, l);
                lightest = std::max(lightest, l);
            }
        m_threshold = (darkest + lightest) / 2.0;
    }

    QList<QRgb> m_palette;
    QList<Lab> m_paletteLab;
    QHash<QRgb, int> m_cache;
    double m_threshold = -1.0;
};

QByteArray encodeDib(const QImage& source, int bitsPerPixel)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const qsizetype colourRow = rowBytes(width, bitsPerPixel);
    const qsizetype maskRow = rowBytes(width, 1);

    QByteArray colourBits(colourRow * height, '\0');
    QByteArray maskBits(maskRow * height, '\0');
    QList<QRgb> palette;
    if (bitsPerPixel == 32) {
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<uchar*>(colourBits.data()) + qsizetype{height - 1 - y} * colourRow;
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = image.pixel(x, y);
                row[4 * x + 0] = static_cast<uchar>(qBlue(pixel));
                row[4 * x + 1] = static_cast<uchar>(qGreen(pixel));
                row[4 * x + 2] = static_cast<uchar>(qRed(pixel));
                row[4 * x + 3] = static_cast<uchar>(qAlpha(pixel));
            }
        }
    } else {
        Quantiser quantiser(image, bitsPerPixel);
        palette = quantiser.palette();
        const int perByte = 8 / bitsPerPixel;
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<uchar*>(colourBits.data()) + qsizetype{height - 1 - y} * colourRow;
            for (int x = 0; x < width; ++x) {
                const int index = quantiser.indexOf(image.pixel(x, y));
                const int shift = (perByte - 1 - x % perByte) * bitsPerPixel;
                row[x / perByte] = static_cast<uchar>(row[x / perByte] | (index << shift));
            }
        }
    }
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uchar*>(maskBits.data()) + qsizetype{height - 1 - y} * maskRow;
        for (int x = 0; x < width; ++x)
            if (isTransparent(image.pixel(x, y)))
                row[x / 8] = static_cast<uchar>(row[x / 8] | (0x80 >> (x % 8)));
    }

    QByteArray dib;
    putU32(dib, 40);                               // biSize
    putU32(dib, static_cast<quint32>(width));      // biWidth
    putU32(dib, static_cast<quint32>(2 * height)); // biHeight: colour bits and mask, stacked
    putU16(dib, 1);                                // biPlanes
    putU16(dib, static_cast<quint32>(bitsPerPixel));
    putU32(dib, 0); // biCompression: BI_RGB
    putU32(dib, static_cast<quint32>(colourBits.size() + maskBits.size()));
    putU32(dib, 0); // biXPelsPerMeter
    putU32(dib, 0); // biYPelsPerMeter
    putU32(dib, 0); // biClrUsed: the full 2^bits palette follows
    putU32(dib, 0); // biClrImportant
    for (const QRgb colour : palette) {
        putU8(dib, qBlue(colour));
        putU8(dib, qGreen(colour));
        putU8(dib, qRed(colour));
        putU8(dib, 0);
    }
    dib.append(colourBits);
    dib.append(maskBits);
    return dib;
}

} // namespace

QByteArray encodeIco(const QList<IcoEntry>& entries)
{
    constexpr std::array supportedDepths{1, 4, 8, 32};
    QList<QByteArray> dibs;
    for (const IcoEntry& entry : entries) {
        if (std::find(supportedDepths.begin(), supportedDepths.end(), entry.bitsPerPixel) ==
            supportedDepths.end())
            throw std::invalid_argument("unsupported icon depth");
        if (entry.image.isNull() || entry.image.width() > 256 || entry.image.height() > 256)
            throw std::invalid_argument("icon images must be 1 to 256 pixels wide and high");
        dibs.append(encodeDib(entry.image, entry.bitsPerPixel));
    }

    QByteArray ico;
    putU16(ico, 0); // reserved
    putU16(ico, 1); // type: icon
    putU16(ico, static_cast<quint32>(entries.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const IcoEntry& entry = entries[i];
        putU8(ico, entry.image.width() % 256); // 0 stands for 256
        putU8(ico, entry.image.height() % 256);
        putU8(ico, entry.bitsPerPixel < 8 ? 1 << entry.bitsPerPixel : 0);
        putU8(ico, 0);  // reserved
        putU16(ico, 1); // planes
        putU16(ico, static_cast<quint32>(entry.bitsPerPixel));
        putU32(ico, static_cast<quint32>(dibs[i].size()));
        putU32(ico, offset);
        offset += static_cast<quint32>(dibs[i].size());
    }
    for (const QByteArray& dib : dibs)
        ico.append(dib);
    return ico;
}

} // namespace orvella::artwork
