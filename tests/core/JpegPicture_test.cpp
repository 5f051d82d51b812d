#include "core/JpegPicture.h"

#include "JpegFixtures.h"
#include "RowName.h"
#include "WorkDir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <ostream>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

using testing::FixtureKind;
using testing::makeJpeg;
using testing::PixelBuffer;
using testing::WorkDir;

struct DecodeCase
{
    const char* name;
    FixtureKind kind;
    bool progressive;
    JpegPicture::ColorSpace space;
    int green; // expected green channel at every pixel
    int blue;
};

class JpegDecode : public ::testing::TestWithParam<DecodeCase>
{};

TEST_P(JpegDecode, LoadsHeaderThenDecodesPixels)
{
    const DecodeCase& c = GetParam();
    WorkDir dir;
    WorkDir::writeBytes("Data/week10.jpg", makeJpeg(64, 48, c.kind));

    const auto picture = JpegPicture::load("Data/week10.jpg");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 64);
    EXPECT_EQ(picture->height(), 48);
    EXPECT_EQ(picture->isProgressive(), c.progressive);
    EXPECT_EQ(picture->colorSpace(), c.space);

    PixelBuffer pixels;
    ASSERT_TRUE(picture->decode(pixels));
    EXPECT_EQ(pixels.begins, 1);
    ASSERT_EQ(pixels.size, QSize(64, 48));
    EXPECT_TRUE(pixels.allOpaque());
    // The red ramp runs from dark on the left to bright on the right; lossy, so within a margin.
    EXPECT_LT(pixels.red(1, 20), 30);
    EXPECT_GT(pixels.red(62, 20), 225);
    EXPECT_NEAR(pixels.green(32, 20), c.green, 12);
    EXPECT_NEAR(pixels.blue(32, 20), c.blue, 12);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, JpegDecode,
    ::testing::Values(
        DecodeCase{"Baseline", FixtureKind::Baseline, false, JpegPicture::ColorSpace::YCbCr, 100, 200},
        DecodeCase{"Progressive", FixtureKind::Progressive, true, JpegPicture::ColorSpace::YCbCr, 100, 200},
        DecodeCase{"Grayscale", FixtureKind::Grayscale, false, JpegPicture::ColorSpace::Grayscale, 129, 129},
        DecodeCase{"AdobeCmyk", FixtureKind::Cmyk, false, JpegPicture::ColorSpace::Cmyk, 100, 200}),
    RowName());

TEST(JpegPicture, BadFilesFailAtLoad)
{
    WorkDir dir;
    const QByteArray good = makeJpeg(64, 48, FixtureKind::Baseline);
    WorkDir::writeBytes("Data/empty.jpg", {});
    WorkDir::writeBytes("Data/text.jpg", "This is not a picture at all.\n");
    WorkDir::writeBytes("Data/png.jpg", "\x89PNG\r\n\x1a\n0000000000000000");
    WorkDir::writeBytes("Data/header.jpg", good.left(120));
    WorkDir::writeBytes("Data/soi.jpg", good.left(2));
    ASSERT_TRUE(QDir().mkdir("Data/folder.jpg"));

    for (const char* path : {"Data/missing.jpg", "Data/empty.jpg", "Data/text.jpg", "Data/png.jpg",
                             "Data/header.jpg", "Data/soi.jpg", "Data/folder.jpg"}) {
        QString why;
        EXPECT_FALSE(JpegPicture::load(QString::fromLatin1(path), &why).has_value()) << path;
        EXPECT_FALSE(why.isEmpty()) << path;
    }
}

TEST(JpegPicture, PicturesOver1024PixelsOnASideAreRefusedFromTheHeader)
{
    const QByteArray good = makeJpeg(16, 16, FixtureKind::Progressive);
    struct Claim
    {
        int width, height;
        bool accepted;
    };
    for (const Claim claim :
         {Claim{1024, 1024, true}, Claim{1024, 1, true}, Claim{1025, 16, false}, Claim{16, 1025, false},
          Claim{2048, 2048, false}, Claim{16384, 4096, false}, Claim{65535, 65535, false}}) {
        const auto picture =
            JpegPicture::fromBytes(testing::withClaimedSize(good, claim.width, claim.height));
        EXPECT_EQ(picture.has_value(), claim.accepted) << claim.width << " x " << claim.height;
    }
}

// However small and sound: a few bytes of arithmetic-coded data can stand for seconds of decoding.
TEST(JpegPicture, ArithmeticCodingIsRefusedFromTheHeader)
{
    using testing::Coding;
    const struct
    {
        const char* name;
        QByteArray bytes;
    } pictures[] = {
        {"baseline", testing::arithmeticUniform(64, 48)},
        {"baseline CMYK", testing::arithmeticCmyk(64, 48)},
        {"progressive", testing::uniformProgressive(64, 48, 10)},
        {"progressive CMYK", testing::coefficientWalk(64, 48, 4, Coding::Arithmetic, 4)},
        {"YCCK noise", testing::noise(64, 48, Coding::Arithmetic)},
    };
    for (const auto& picture : pictures) {
        QString why;
        EXPECT_FALSE(JpegPicture::fromBytes(picture.bytes, &why).has_value()) << picture.name;
        EXPECT_EQ(why, "arithmetic coding") << picture.name;
    }
    // The same shapes with Huffman codes load.
    EXPECT_TRUE(JpegPicture::fromBytes(testing::uniformProgressive(64, 48, 10, Coding::Huffman)));
    EXPECT_TRUE(JpegPicture::fromBytes(testing::coefficientWalk(64, 48, 4, Coding::Huffman, 4)));
    EXPECT_TRUE(JpegPicture::fromBytes(testing::noise(64, 48, Coding::Huffman)));
}

TEST(JpegPicture, DamagedImageDataFailsAtDecode)
{
    for (const FixtureKind kind : {FixtureKind::Baseline, FixtureKind::Progressive}) {
        const QByteArray good = makeJpeg(200, 150, kind);
        // The header parses; the scan data end early.
        const auto truncated = JpegPicture::fromBytes(good.left(good.size() * 2 / 3));
        ASSERT_TRUE(truncated.has_value());
        QString why;
        PixelBuffer pixels;
        EXPECT_FALSE(truncated->decode(pixels, 8, &why));
        EXPECT_FALSE(why.isEmpty());
        // A progressive picture reads all its scans before its first row: no pixel memory for a damaged one.
        if (kind == FixtureKind::Progressive) {
            EXPECT_EQ(pixels.begins, 0);
        }

        // A claimed size larger than the data hold.
        const auto stretched = JpegPicture::fromBytes(testing::withClaimedSize(good, 1000, 750));
        ASSERT_TRUE(stretched.has_value());
        PixelBuffer more;
        EXPECT_FALSE(stretched->decode(more));
    }
}

QByteArray insertedBefore(QByteArray jpeg, const QByteArray& marker, const QByteArray& bytes)
{
    const qsizetype at = marker == "\xFF\xD9" ? jpeg.lastIndexOf(marker) : jpeg.indexOf(marker);
    EXPECT_GT(at, 0);
    return jpeg.insert(at, bytes);
}

// Between the markers before the second scan (after the first scan's data, which the decoder reads ahead
// of itself).
QByteArray strayBytesBeforeTheSecondScan(QByteArray jpeg)
{
    const qsizetype second = jpeg.indexOf("\xFF\xDA", jpeg.indexOf("\xFF\xDA") + 2);
    EXPECT_GT(second, 0);
    return jpeg.insert(second, "\x12\x34");
}

QByteArray withJfifVersion(QByteArray jpeg, char major, char minor)
{
    // SOI, then APP0: length, "JFIF\0", version.
    EXPECT_EQ(jpeg.mid(6, 5), QByteArray("JFIF\0", 5));
    jpeg[11] = major;
    jpeg[12] = minor;
    return jpeg;
}

struct WarningCase
{
    const char* name;
    QByteArray (*make)();
    bool decodes;
};

class JpegWarnings : public ::testing::TestWithParam<WarningCase>
{};

// libjpeg warns about stray bytes and odd versions and reads on. In the header that is harmless; in the
// image data it means damage.
TEST_P(JpegWarnings, RefuseOnlyDamagedImageData)
{
    const auto picture = JpegPicture::fromBytes(GetParam().make());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 64);
    PixelBuffer pixels;
    QString why;
    EXPECT_EQ(picture->decode(pixels, 8, &why), GetParam().decodes) << why.toStdString();
    if (GetParam().decodes) {
        EXPECT_GT(pixels.red(62, 20), 225);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, JpegWarnings,
    ::testing::Values(
        WarningCase{
            "StrayBytesBeforeATableInTheHeader",
            [] { return insertedBefore(makeJpeg(64, 48, FixtureKind::Baseline), "\xFF\xDB", "\x12\x34"); },
            true},
        WarningCase{"StrayBytesBeforeTheFrameOfAProgressivePicture",
                    [] {
                        return insertedBefore(makeJpeg(64, 48, FixtureKind::Progressive), "\xFF\xC2",
                                              QByteArray(2, '\0'));
                    },
                    true},
        WarningCase{"JfifVersion2_01",
                    [] { return withJfifVersion(makeJpeg(64, 48, FixtureKind::Baseline), 2, 1); }, true},
        WarningCase{"JfifVersion3_00",
                    [] { return withJfifVersion(makeJpeg(64, 48, FixtureKind::Baseline), 3, 0); }, true},
        WarningCase{"StrayBytesBetweenScans",
                    [] { return strayBytesBeforeTheSecondScan(makeJpeg(64, 48, FixtureKind::Progressive)); },
                    false},
        WarningCase{
            "StrayBytesBeforeTheEnd",
            [] { return insertedBefore(makeJpeg(64, 48, FixtureKind::Baseline), "\xFF\xD9", "\x12\x34"); },
            false}),
    RowName());

struct ScaleCase
{
    const char* name;
    QSize picture;
    QSize box; // in device pixels
    int eighths;
    QSize decoded;
};

class JpegScale : public ::testing::TestWithParam<ScaleCase>
{};

// The smallest scale whose output still covers the box, so an oversize picture costs what the box shows.
TEST_P(JpegScale, DecodesAtTheSmallestScaleThatCoversTheBox)
{
    const ScaleCase& c = GetParam();
    const auto picture =
        JpegPicture::fromBytes(makeJpeg(c.picture.width(), c.picture.height(), FixtureKind::Baseline));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->scaleToCover(c.box), c.eighths);
    EXPECT_EQ(picture->scaledSize(c.eighths), c.decoded);

    PixelBuffer pixels;
    ASSERT_TRUE(picture->decode(pixels, c.eighths));
    ASSERT_EQ(pixels.size, c.decoded);
    // The whole picture, only smaller: the ramp still runs from dark to bright across it.
    const int y = c.decoded.height() / 2;
    EXPECT_LT(pixels.red(0, y), 30);
    EXPECT_GT(pixels.red(c.decoded.width() - 1, y), 225);
    EXPECT_NEAR(pixels.blue(c.decoded.width() / 2, y), 200, 12);
}

const QSize kBox(374, 348);
const QSize kBoxAt2x(748, 696);

INSTANTIATE_TEST_SUITE_P(
    Sizes, JpegScale,
    ::testing::Values(ScaleCase{"WeekPicture", {374, 348}, kBox, 8, {374, 348}},
                      ScaleCase{"SharperTwinAtRatio2", {748, 696}, kBoxAt2x, 8, {748, 696}},
                      ScaleCase{"SmallerThanTheBox", {200, 100}, kBox, 8, {200, 100}},
                      ScaleCase{"JustLargerThanTheBox", {400, 372}, kBox, 8, {400, 372}},
                      ScaleCase{"TwiceTheBox", {748, 696}, kBox, 4, {374, 348}},
                      ScaleCase{"TwiceTheBoxAndOne", {749, 697}, kBox, 4, {375, 349}},
                      ScaleCase{"AThousandSquare", {1000, 1000}, kBox, 3, {375, 375}},
                      ScaleCase{"AtTheLimit", {1024, 1024}, kBox, 3, {384, 384}},
                      ScaleCase{"AtTheLimitAtRatio2", {1024, 1024}, kBoxAt2x, 6, {768, 768}},
                      ScaleCase{"WideButLow", {1000, 100}, kBox, 8, {1000, 100}}),
    RowName());

} // namespace
} // namespace orvella
