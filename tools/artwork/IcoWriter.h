#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace orvella::artwork {

struct IcoEntry
{
    QImage image;     // at most 256 x 256; its alpha decides the transparent pixels
    int bitsPerPixel; // 1, 4, 8 or 32
};

// A Windows .ico file holding each entry as a bottom-up DIB (BITMAPINFOHEADER, colour bits, then the
// 1-bit AND mask). Entries below 32 bits are quantised onto fixed palettes: black and white for 1 bit,
// the 16 VGA colours for 4 bits, a 6x6x6 colour cube and 40 greys for 8 bits. A pixel less than half
// opaque is transparent in every depth. Throws std::invalid_argument for an unsupported depth or size.
QByteArray encodeIco(const QList<IcoEntry>& entries);

} // namespace orvella::artwork
