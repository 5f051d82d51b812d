#include "core/JpegPicture.h"

#include "JpegFixtures.h"
#include "WorkDir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace orvella {
namespace {

using testing::FixtureKind;
using testing::makeJpeg;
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

    const auto pixels = picture->decode();
    ASSERT_TRUE(pixels.has_value());
    ASSERT_EQ(pixels->data.size(), 64U * 48U * 3U);
    const auto at = [&](int x, int y, int channel) { return int{pixels->data[(y * 64 + x) * 3 + channel]}; };
    // The red ramp runs from dark on the left to bright on the right; lossy, so within a margin.
    EXPECT_LT(at(1, 20, 0), 30);
    EXPECT_GT(at(62, 20, 0), 225);
    EXPECT_NEAR(at(32, 20, 1), c.green, 12);
    EXPECT_NEAR(at(32, 20, 2), c.blue, 12);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, JpegDecode,
    ::testing::Values(
        DecodeCase{"Baseline", FixtureKind::Baseline, false, JpegPicture::ColorSpace::YCbCr, 100, 200},
        DecodeCase{"Progressive", FixtureKind::Progressive, true, JpegPicture::ColorSpace::YCbCr, 100, 200},
        DecodeCase{"Grayscale", FixtureKind::Grayscale, false, JpegPicture::ColorSpace::Grayscale, 129, 129},
        DecodeCase{"AdobeCmyk", FixtureKind::Cmyk, false, JpegPicture::ColorSpace::Cmyk, 100, 200}),
    [](const auto& row) { return std::string(row.param.name); });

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

TEST(JpegPicture, AbsurdDimensionsAreRefusedFromTheHeader)
{
    const QByteArray good = makeJpeg(16, 16, FixtureKind::Progressive);
    struct Claim
    {
        int width, height;
        bool accepted;
    };
    for (const Claim claim : {Claim{16384, 16, true}, Claim{16385, 16, false}, Claim{16, 16385, false},
                              Claim{65535, 65535, false}, Claim{9000, 9000, false}}) {
        const auto picture =
            JpegPicture::fromBytes(testing::withClaimedSize(good, claim.width, claim.height));
        EXPECT_EQ(picture.has_value(), claim.accepted) << claim.width << " x " << claim.height;
    }
}

TEST(JpegPicture, DamagedImageDataFailsAtDecode)
{
    for (const FixtureKind kind : {FixtureKind::Baseline, FixtureKind::Progressive}) {
        const QByteArray good = makeJpeg(200, 150, kind);
        // The header parses; the scan data end early.
        const auto truncated = JpegPicture::fromBytes(good.left(good.size() * 2 / 3));
        ASSERT_TRUE(truncated.has_value());
        QString why;
        EXPECT_FALSE(truncated->decode(&why).has_value());
        EXPECT_FALSE(why.isEmpty());

        // A claimed size larger than the data hold.
        const auto stretched = JpegPicture::fromBytes(testing::withClaimedSize(good, 2000, 1500));
        ASSERT_TRUE(stretched.has_value());
        EXPECT_FALSE(stretched->decode().has_value());
    }
}

} // namespace
} // namespace orvella
