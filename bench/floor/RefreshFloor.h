#pragma once

#include "FloorDataFile.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QTextDocument>
#include <QWidget>

#include <array>
#include <cstddef>
#include <memory>

namespace qtfloor {

class PictureArea;

// The least one refresh of the week view must cost, written with Qt and libjpeg alone: a window of the
// program's size that, for each week, checks the data file (read only when it changed since, written
// only when the saved entries differ), finds the week's six texts, lays each new one out with Qt's text
// layout as a pane shows it, decodes the week's picture at the box's size, and paints the frame: the
// status line, the date in the Today field, the summary, the two panes on show (their texts, and their scroll
// bars where a text is taller than the pane) and the picture.
//
// A pane shows its scroll bar for a text taller than the pane at the width the bar leaves, and a text
// without it at the full width: the least that finds out is a layout at the narrower width, and a second
// one at the full width for a text that fits. A pane that is not on show keeps its bar until it is shown.
class RefreshFloor final : public QWidget
{
public:
    static constexpr std::size_t kTexts = 6;

    // Where the frame's parts are, in the window's coordinates, and the fonts they are drawn in.
    struct Frame
    {
        QSize size;
        QRect status;
        QRect today;
        QRect summary;
        // The two panes on show, as indexes of the texts, and the places of their text areas without a
        // scroll bar.
        std::array<std::size_t, 2> shownTexts{};
        std::array<QRect, 2> shownPanes;
        // The space each text's pane gives it without a scroll bar, and the width the bar takes.
        std::array<QSize, kTexts> textAreas;
        int scrollBarExtent = 0;
        QRect picture;
        QFont windowFont;
        QFont headingFont;
        QFont paneFont;
    };

    RefreshFloor(const QString& dataFilePath, const QString& pictureFolder, Frame frame);

    // One refresh to `week`, saving `saved` in section LastPeriodDate; the frame is painted when the event
    // loop next runs. False when the week's picture could not be decoded or the saved entries not written.
    bool show(int week, const QList<FloorDataFile::Entry>& saved, const QString& status, const QString& today,
              const QString& summary);

    const QString& text(std::size_t index) const { return m_texts[index]; }
    // The width a text is laid out at.
    qreal textWidth(std::size_t index) const { return m_documents[index]->textWidth(); }
    bool wrote() const { return m_wrote; }
    bool read() const { return m_read; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // How far the text of a pane on show reaches below it; 0 for one that fits.
    int overflowOf(std::size_t shown) const;
    // Where the text of a pane on show is drawn: the pane, less its scroll bar.
    QRect textRect(std::size_t shown) const;

    FloorDataFile m_file;
    QString m_pictureFolder;
    Frame m_frame;
    std::array<QString, kTexts> m_texts;
    std::array<std::unique_ptr<QTextDocument>, kTexts> m_documents;
    // A child of this window, which deletes it.
    PictureArea* m_picture;
    // How far the texts on show reach below their panes, and the panes' scroll bars (children of this
    // window, which deletes them).
    std::array<int, 2> m_overflow{};
    std::array<QScrollBar*, 2> m_bars{};
    QString m_status;
    QString m_today;
    QString m_summary;
    bool m_wrote = false;
    bool m_read = false;
};

} // namespace qtfloor
