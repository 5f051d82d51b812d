#include "ui/ClientFit.h"

#include <algorithm>

namespace orvella {

ClientFit fitClientArea(QSize content, QSize room, int barExtent)
{
    room = room.expandedTo(kSmallestClientArea);
    ClientFit fit;
    // Bars only ever appear as the loop runs, so two rounds settle both.
    for (int round = 0; round < 2; ++round) {
        fit.horizontalBar = content.width() + (fit.verticalBar ? barExtent : 0) > room.width();
        fit.verticalBar = content.height() + (fit.horizontalBar ? barExtent : 0) > room.height();
    }
    fit.area = QSize(std::min(room.width(), content.width() + (fit.verticalBar ? barExtent : 0)),
                     std::min(room.height(), content.height() + (fit.horizontalBar ? barExtent : 0)));
    return fit;
}

} // namespace orvella
