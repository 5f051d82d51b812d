#include "ui/MainGeometry.h"

#include <QString>

#include <array>

namespace orvella {

namespace {

constexpr std::array kPlacements{
    Placement{"Panel1", {2, 2, 786, 83}},
    Placement{"Label1", {12, 8, 91, 13}},
    Placement{"Label2", {122, 9, 30, 13}},
    Placement{"D_LPDate", {12, 23, 106, 21}},
    Placement{"D_Today", {121, 23, 106, 21}},
    Placement{"E_Status", {12, 54, 215, 17}},
    Placement{"B_Refresh", {273, 16, 55, 55}},
    Placement{"B_PrevM", {328, 16, 55, 55}},
    Placement{"B_NextM", {383, 16, 55, 55}},
    Placement{"B_PrevW", {438, 16, 55, 55}},
    Placement{"B_NextW", {493, 16, 55, 55}},
    Placement{"Panel2", {2, 85, 786, 433}},
    Placement{"PC_Main", {2, 2, 782, 429}},
    // Details page, inside Panel3
    Placement{"Label3", {9, 6, 213, 13}},
    Placement{"E_MonthData", {9, 22, 753, 103}},
    Placement{"Label4", {9, 133, 28, 13}},
    Placement{"Label5", {389, 134, 64, 13}},
    Placement{"E_BabyData", {9, 148, 375, 144}},
    Placement{"E_MomData", {388, 148, 375, 144}},
    Placement{"Label6", {9, 297, 88, 13}},
    Placement{"E_TipData", {9, 313, 753, 78}},
    // Extras page, inside Panel6
    Placement{"Label7", {9, 7, 116, 13}},
    Placement{"E_BabyDev", {9, 21, 369, 161}},
    Placement{"Label8", {9, 193, 81, 13}},
    Placement{"E_MomDev", {9, 208, 369, 171}},
    Placement{"P_Image", {385, 23, 378, 352}},
    Placement{"I_Image", {2, 2, 374, 348}},
};

struct PictureSize
{
    const char* button = nullptr;
    QSize size;
};

constexpr std::array kPictureSizes{
    PictureSize{"B_Refresh", {42, 37}}, PictureSize{"B_PrevM", {43, 40}}, PictureSize{"B_NextM", {41, 39}},
    PictureSize{"B_PrevW", {41, 39}},   PictureSize{"B_NextW", {42, 42}},
};

} // namespace

std::span<const Placement> mainPlacements()
{
    return kPlacements;
}

QRect mainPlacement(QStringView name)
{
    for (const Placement& placement : kPlacements) {
        if (name == QLatin1String(placement.name))
            return placement.rect;
    }
    return {};
}

QSize buttonPictureSize(QStringView buttonName)
{
    for (const PictureSize& picture : kPictureSizes) {
        if (buttonName == QLatin1String(picture.button))
            return picture.size;
    }
    return {};
}

} // namespace orvella
