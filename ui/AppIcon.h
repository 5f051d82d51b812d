#pragma once

#include <QIcon>

namespace orvella {

// The program icon in every size the resources hold; null when none is there.
QIcon programIcon();

} // namespace orvella
