#pragma once

#include <QRgb>

#include <array>

namespace orvella::weekpics::palette {

// A soft palette on a warm white ground: the pictures sit beside text panes and should not shout. Every
// ink that carries text keeps at least 4.5:1 against the grounds it is drawn on (background, panel,
// trimester colours); the lighter tones are for shapes only.
inline constexpr QRgb kBackground = 0xfbf8f4;
inline constexpr QRgb kPanel = 0xf4efe9;
inline constexpr QRgb kInk = 0x3c4656;     // headings and values
inline constexpr QRgb kSoftInk = 0x566070; // labels, notes, sources
inline constexpr QRgb kRuler = 0x6e7888;   // ruler line and ticks
inline constexpr QRgb kSkin = 0xf3c8b4;
inline constexpr QRgb kSkinLight = 0xf7d8c9;
inline constexpr QRgb kSkinShade = 0xeab39c;
inline constexpr QRgb kSkinLine = 0xd39884;
inline constexpr QRgb kFeature = 0xb77a68;
inline constexpr QRgb kEye = 0x7d5248;
inline constexpr QRgb kCell = 0xf6d6c6;
inline constexpr QRgb kCellLine = 0xdcaa95;
inline constexpr QRgb kZona = 0xfdf1ea;
inline constexpr QRgb kLining = 0xf2d5d3;
inline constexpr QRgb kLiningGland = 0xebc4c2;
inline constexpr QRgb kYolk = 0xf5e5bf;
inline constexpr QRgb kYolkLine = 0xdcc690;
inline constexpr QRgb kCord = 0xe9cfc0;
inline constexpr QRgb kAccent = 0xd98471;
inline constexpr std::array<QRgb, 3> kTrimester = {0xb9dccb, 0xbfd4ec, 0xd8c7e8};
inline constexpr std::array<QRgb, 3> kTrimesterPale = {0xe3f1ea, 0xe5edf7, 0xefe8f6};

} // namespace orvella::weekpics::palette
