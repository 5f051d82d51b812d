#include "ui/PaperSize.h"

#include <algorithm>
#include <array>

namespace orvella {

QPageSize::PageSizeId localPaperSize(const QLocale& locale)
{
    // The countries whose locales print on Letter by the C library's own tables.
    static constexpr std::array kLetterCountries{
        QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,    QLocale::Philippines, QLocale::Chile,
        QLocale::Colombia,     QLocale::CostaRica,  QLocale::Guatemala, QLocale::Nicaragua,   QLocale::Panama,
        QLocale::PuertoRico,   QLocale::ElSalvador, QLocale::Venezuela, QLocale::Bolivia,
    };
    const bool letter = std::find(kLetterCountries.begin(), kLetterCountries.end(), locale.territory()) !=
                        kLetterCountries.end();
    return letter ? QPageSize::Letter : QPageSize::A4;
}

} // namespace orvella
