#pragma once

#include <QLocale>
#include <QPageSize>

namespace orvella {

// The paper printed on where the locale's country is: Letter in the United States, Canada and the other
// countries of the Americas that use it, A4 everywhere else.
QPageSize::PageSizeId localPaperSize(const QLocale& locale);

} // namespace orvella
