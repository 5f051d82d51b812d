#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace qtfloor {

// The least a picture box must do with a week picture, written for the floors: libjpeg decodes the file's
// bytes once, at the smallest of its scales that still covers `box`, straight into the 32-bit pixels Qt
// draws from. A null image when the bytes are not a picture libjpeg can decode.
QImage decodeJpeg(const QByteArray& bytes, QSize box);

} // namespace qtfloor
