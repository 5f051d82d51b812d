#pragma once

#include <QRect>
#include <QSize>
#include <QStringView>

#include <span>

namespace orvella {

// Where each control of the main window sits: pixels at 96 dpi, relative to the parent's client area.
// Controls that fill their parent (the client area's panel, the pages' panels) are placed by a layout
// instead and are missing here; labels size themselves to their text from the position given.
struct Placement
{
    const char* name = nullptr;
    QRect rect;
};

inline constexpr QSize kMainClientSize{790, 520};

// The pregnancy summary: in the top panel, in the free space right of the navigation buttons.
inline constexpr QRect kSummaryPlacement{558, 8, 220, 68};

std::span<const Placement> mainPlacements();

// The rectangle of a control, or an invalid rectangle when the control is not in the table.
QRect mainPlacement(QStringView name);

// Logical size of each navigation button's picture.
QSize buttonPictureSize(QStringView buttonName);

} // namespace orvella
