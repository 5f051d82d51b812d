#pragma once

#include "core/PixelSink.h"

#include <QSize>

#include <cstdint>
#include <vector>

namespace orvella::testing {

// Decoded pixels in a plain buffer, with a count of the times the decoder asked for room.
class PixelBuffer final : public PixelSink
{
public:
    bool begin(int width, int height) override
    {
        ++begins;
        size = QSize(width, height);
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        return true;
    }
    std::uint32_t* row(int y) override { return pixels.data() + static_cast<std::size_t>(y) * size.width(); }

    int red(int x, int y) const { return channel(x, y, 16); }
    int green(int x, int y) const { return channel(x, y, 8); }
    int blue(int x, int y) const { return channel(x, y, 0); }
    // Every pixel opaque, as the image drawn from them expects.
    bool allOpaque() const
    {
        for (const std::uint32_t pixel : pixels) {
            if (pixel >> 24 != 0xFF)
                return false;
        }
        return true;
    }

    int begins = 0;
    QSize size;
    std::vector<std::uint32_t> pixels;

private:
    int channel(int x, int y, int shift) const
    {
        return static_cast<int>(pixels[static_cast<std::size_t>(y) * size.width() + x] >> shift & 0xFF);
    }
};

} // namespace orvella::testing
