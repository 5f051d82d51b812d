#include "RefreshFloor.h"

#include "FloorPicture.h"
#include "FloorRtf.h"
#include "PictureArea.h"

#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace qtfloor {

namespace {

struct TextSource
{
    const char* sectionPrefix;
    const char* key;
};

constexpr std::array<TextSource, RefreshFloor::kTexts> kTextSources{{
    {"WebMDWeek", "MonthData"},
    {"WebMDWeek", "BabyData"},
    {"WebMDWeek", "MomData"},
    {"WebMDWeek", "WeekTipData"},
    {"KidsHealthWeek", "BabyData"},
    {"KidsHealthWeek", "MomData"},
}};

constexpr char kSavedSection[] = "LastPeriodDate";

} // namespace

RefreshFloor::RefreshFloor(const QString& dataFilePath, const QString& pictureFolder, Frame frame)
    : m_file(dataFilePath), m_pictureFolder(pictureFolder), m_frame(std::move(frame)),
      m_picture(new PictureArea(this))
{
    m_picture->setGeometry(m_frame.picture);
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        const QRect& pane = m_frame.shownPanes[i];
        m_bars[i] = new QScrollBar(Qt::Vertical, this);
        m_bars[i]->setGeometry(pane.right() + 1 - m_frame.scrollBarExtent, pane.top(),
                               m_frame.scrollBarExtent, pane.height());
        m_bars[i]->setPageStep(pane.height());
        m_bars[i]->hide();
    }
    setFixedSize(m_frame.size);
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (std::size_t i = 0; i < kTexts; ++i) {
        m_documents[i] = std::make_unique<QTextDocument>();
        m_documents[i]->setUndoRedoEnabled(false);
        m_documents[i]->setDefaultFont(m_frame.paneFont);
    }
}

bool RefreshFloor::show(int week, const QList<FloorDataFile::Entry>& saved, const QString& status,
                        const QString& today, const QString& summary)
{
    m_read = m_file.refresh();
    m_wrote = false;
    for (const FloorDataFile::Entry& entry : saved) {
        if (m_file.rawValue(kSavedSection, entry.first) != entry.second) {
            if (!m_file.writeSection(kSavedSection, saved))
                return false;
            m_wrote = true;
            break;
        }
    }

    const QByteArray weekText = QByteArray::number(week);
    QTextCharFormat base;
    base.setFontFamilies({m_frame.paneFont.family()});
    base.setFontPointSize(m_frame.paneFont.pointSizeF());
    std::array<bool, kTexts> changed{};
    for (std::size_t i = 0; i < kTexts; ++i) {
        QString text = m_file.value(kTextSources[i].sectionPrefix + weekText, kTextSources[i].key)
                           .value_or(QStringLiteral("N/A"));
        if (text == m_texts[i])
            continue;
        changed[i] = true;
        m_texts[i] = std::move(text);
        QTextDocument& document = *m_documents[i];
        const QSize area = m_frame.textAreas[i];
        document.clear();
        document.setTextWidth(area.width() - m_frame.scrollBarExtent);
        // One edit, laid out once at its end, its glyphs kept for the drawing rather than shaped again.
        QTextCursor edit(&document);
        edit.beginEditBlock();
        if (m_texts[i].startsWith(QLatin1String("{\\rtf")))
            insertRtf(document, m_texts[i], base);
        else
            edit.insertText(m_texts[i]);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
        edit.endEditBlock();
        // Laid out to the end: the pane needs the text's height for its scroll bar.
        const qreal height = document.size().height();
        // A pane that is not on show keeps the bar until it is shown: the scroll area lays out its bars
        // only for a widget on screen.
        const bool onShow =
            std::find(m_frame.shownTexts.begin(), m_frame.shownTexts.end(), i) != m_frame.shownTexts.end();
        if (onShow && height <= area.height()) {
            document.setTextWidth(area.width());
            (void)document.size();
        }
    }

    QImage picture;
    if (week >= 2 && week <= 40) {
        QFile file(m_pictureFolder + QStringLiteral("/week%1.jpg").arg(week));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        picture = decodeJpeg(file.readAll(), m_frame.picture.size());
        if (picture.isNull())
            return false;
    }
    m_picture->setImage(std::move(picture));

    // What changed is drawn again: the status line, the date, the summary, each pane whose text changed (the
    // whole pane where its scroll bar comes or goes), and the picture, above. A scroll bar redraws itself
    // where its range changed.
    QRegion dirty = QRegion(m_frame.status) + m_frame.today + m_frame.summary;
    for (std::size_t i = 0; i < m_frame.shownPanes.size(); ++i) {
        const int overflow = overflowOf(i);
        if ((overflow > 0) != (m_overflow[i] > 0))
            dirty += m_frame.shownPanes[i];
        else if (changed[m_frame.shownTexts[i]])
            dirty += textRect(i);
        m_overflow[i] = overflow;
        m_bars[i]->setRange(0, overflow);
        m_bars[i]->setVisible(overflow > 0);
    }
    m_status = status;
    m_today = today;
    m_summary = summary;
    update(dirty);
    return true;
}

int RefreshFloor::overflowOf(std::size_t shown) const
{
    return std::max(0, qCeil(m_documents[m_frame.shownTexts[shown]]->size().height()) -
                           m_frame.shownPanes[shown].height());
}

QRect RefreshFloor::textRect(std::size_t shown) const
{
    const QRect& pane = m_frame.shownPanes[shown];
    return m_overflow[shown] > 0 ? pane.adjusted(0, 0, -m_frame.scrollBarExtent, 0) : pane;
}

void RefreshFloor::paintEvent(QPaintEvent* event)
{
    const QRegion& dirty = event->region();
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());

    if (dirty.intersects(m_frame.status)) {
        painter.setFont(m_frame.headingFont);
        painter.setPen(Qt::red);
        painter.drawText(m_frame.status, Qt::AlignLeft | Qt::AlignVCenter, m_status);
    }
    if (dirty.intersects(m_frame.today)) {
        painter.fillRect(m_frame.today, palette().base());
        painter.setFont(m_frame.windowFont);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(m_frame.today.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_today);
    }
    if (dirty.intersects(m_frame.summary)) {
        // The headline in bold navy, the rest as the window's text.
        const qsizetype lineEnd = m_summary.indexOf(u'\n');
        QFont bold = m_frame.windowFont;
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(QColor(0, 0, 128));
        QRect headline;
        painter.drawText(m_frame.summary, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         m_summary.left(lineEnd), &headline);
        painter.setFont(m_frame.windowFont);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(m_frame.summary.adjusted(0, headline.height(), 0, 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         lineEnd < 0 ? QString() : m_summary.mid(lineEnd + 1));
    }

    for (std::size_t i = 0; i < m_frame.shownPanes.size(); ++i) {
        const QRect text = textRect(i);
        if (dirty.intersects(text)) {
            painter.fillRect(text, palette().base());
            painter.save();
            painter.translate(text.topLeft());
            m_documents[m_frame.shownTexts[i]]->drawContents(&painter, QRectF(QPointF(0, 0), text.size()));
            painter.restore();
        }
    }
}

} // namespace qtfloor
