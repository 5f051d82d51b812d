#pragma once

#include "PixelBuffer.h"

#include <QByteArray>

namespace orvella::testing {

enum class FixtureKind
{
    Baseline,
    Progressive,
    Grayscale,
    Cmyk
};

// How the coefficients are stored: Huffman codes, as every real week picture, or arithmetic coding.
enum class Coding
{
    Huffman,
    Arithmetic
};

// A small JPEG made with libjpeg: a horizontal red ramp over a constant green of 100 and blue of 200
// (grey ramp for Grayscale; for Cmyk the same colours stored as inverted Adobe CMYK).
QByteArray makeJpeg(int width, int height, FixtureKind kind);

// `jpeg` with the frame header's height and width replaced (Huffman or arithmetic, sequential or
// progressive).
QByteArray withClaimedSize(QByteArray jpeg, int width, int height);

// Pictures that cost a decoder far more than their size in bytes suggests.

// Baseline, arithmetic coding, 4:4:4, one uniform colour: a few hundred bytes for any size. Made at a
// small size, it claims `width` by `height`; arithmetic-coded data that end early decode as more of the
// same colour, so the decoder really works through the claimed size.
QByteArray arithmeticUniform(int width, int height);
// The same as Adobe CMYK (4:4:4): about 150 bytes for any size.
QByteArray arithmeticCmyk(int width, int height);
// Progressive, one uniform colour, 4:4:4, with `scans` scans (4 to 190): DC first, then the AC
// coefficients of each component in as many bands as that takes.
QByteArray uniformProgressive(int width, int height, int scans, Coding coding = Coding::Arithmetic);
// Progressive: DC, then for each component the whole AC band with `refinements` successive-approximation
// refinements (34 scans for ten), over blocks whose highest-frequency coefficient is set, so that every
// refinement walks all 63 coefficients of every block. Three components (YCbCr) or four (Adobe CMYK),
// 4:4:4. Four refinements make five passes over every coefficient.
QByteArray coefficientWalk(int width, int height, int refinements = 10, Coding coding = Coding::Arithmetic,
                           int components = 3);
// Noise in every sample at quality 100, the most a picture of that size can hold: stored as YCCK with
// arithmetic coding and the colour at half the width (about 12.8 MB at 2048 by 2048), or as Adobe CMYK
// with Huffman codes, 4:2:0.
QByteArray noise(int width, int height, Coding coding);
// The first third of a progressive Huffman-coded picture: a header that promises the size, scan data
// that end at once.
QByteArray truncatedProgressive(int width, int height);
// A grey progressive picture that sends each AC coefficient on its own and refines it bit by bit: 631
// scans, each a pass over the whole picture, where encoders write about a dozen.
QByteArray progressiveWithManyScans(int width, int height);

} // namespace orvella::testing
