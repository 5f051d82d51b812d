#pragma once

#include <cstdint>

namespace orvella {

// Where a decoded picture goes, row by row. The receiver owns the pixel memory, so the decoder writes
// straight into it and nothing is copied afterwards.
class PixelSink
{
public:
    // Called once, when the decoder has read everything it needs before the first row (for a progressive
    // picture, all its scans), with the size of the picture as decoded. Returns false when there is no
    // room for it, which ends the decode.
    virtual bool begin(int width, int height) = 0;
    // Row y (0 at the top): `width` pixels, each a native-endian 32-bit word 0xFFRRGGBB.
    virtual std::uint32_t* row(int y) = 0;

protected:
    PixelSink() = default;
    ~PixelSink() = default;
    PixelSink(const PixelSink&) = default;
    PixelSink& operator=(const PixelSink&) = default;
    PixelSink(PixelSink&&) = default;
    PixelSink& operator=(PixelSink&&) = default;
};

} // namespace orvella
