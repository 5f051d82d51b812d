#pragma once

#include "core/IniFile.h"

#include <QDate>
#include <QString>
#include <QTextDocument>

#include <array>
#include <cstdint>
#include <vector>

namespace orvella::bench {

// The least any refresh of a week must cost, done without the window: the six reads of the week's texts
// and the one write of the saved date to the data file (its text, its copy and its dating basis), the week's
// picture read and decoded at its own size straight into the drawn pixel format, and the six texts laid out
// at the widths their panes show them at, plain or formatted as they come. No drawing, no widgets, no second
// layout of anything.
class RefreshFloor
{
public:
    static constexpr std::size_t kTexts = 6;
    // The panes that show the texts, in the order of the reads.
    static const std::array<const char*, kTexts> kPaneNames;

    RefreshFloor();

    // Wall-clock milliseconds of each part of one run.
    struct Parts
    {
        double write = 0;
        double picture = 0;
        double reads = 0;
        double layout = 0;
        bool pictureDecoded = true;
    };

    // pictureDecoded is false when the week has a picture and it could not be decoded.
    Parts run(int week, const QString& savedText, QDate savedDay, const std::array<double, kTexts>& widths);

private:
    IniFile m_file;
    std::array<QTextDocument, kTexts> m_documents;
    std::array<double, kTexts> m_widths{};
    std::vector<std::uint8_t> m_pixels;
};

} // namespace orvella::bench
