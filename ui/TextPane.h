#pragma once

#include "ui/FocusRing.h"

#include <QPointer>
#include <QString>
#include <QTextCharFormat>
#include <QTextEdit>

namespace orvella {

// A read-only pane that keeps the text it was given and shows it: a text beginning with "{\rtf" through
// renderRtf, anything else as plain text, so "<b>" in a text stays three characters. The base format of
// an RTF text is the pane's font (family and size) and its palette's Text colour, so unformatted RTF
// text looks exactly like plain text. Nothing of the previous text's formatting carries over, and the
// pane shows a new text from the top.
//
// With the keyboard focus the pane shows a ring around itself and a caret a screen reader follows; the
// arrow keys and Page Up/Down move through the text, Home and End go to its start and end. Page Up and
// Down go on to the pane's parents when the pane shows its whole text and has nothing to scroll.
class TextPane : public QTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextPane)

public:
    explicit TextPane(QWidget* parent = nullptr);
    ~TextPane() override;

    // Replaces the whole text.
    void setSourceText(const QString& text);
    const QString& sourceText() const { return m_source; }

    // Sets the point size of the pane's font. Plain text follows the font by itself; formatted text is
    // laid out again at the new base size, its own relative sizes kept.
    void setPointSize(int pointSize);

    // The height the pane takes to show its whole text at its width, without a scroll bar; never less
    // than its frame.
    int wholeTextHeight() const;

    // The ring shown around the pane while it has the focus.
    FocusRing* focusRing() const { return m_ring.data(); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render();
    void paintFrameEdges();

    QString m_source;
    // The base format an RTF text was last taken with.
    QTextCharFormat m_rtfBase;
    // A sibling, so that it can lie just outside the pane.
    QPointer<FocusRing> m_ring;
};

} // namespace orvella
