#pragma once

#include <QString>
#include <QTextCharFormat>
#include <QTextEdit>

namespace orvella {

// A read-only pane that keeps the text it was given and shows it: a text beginning with "{\rtf" through
// renderRtf, anything else as plain text, so "<b>" in a text stays three characters. The base format of
// an RTF text is the pane's font (family and size) and its palette's Text colour, so unformatted RTF
// text looks exactly like plain text. Nothing of the previous text's formatting carries over, and the
// pane shows a new text from the top.
class TextPane : public QTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextPane)

public:
    explicit TextPane(QWidget* parent = nullptr);

    // Replaces the whole text.
    void setSourceText(const QString& text);
    const QString& sourceText() const { return m_source; }

    // Sets the point size of the pane's font. Plain text follows the font by itself; formatted text is
    // laid out again at the new base size, its own relative sizes kept.
    void setPointSize(int pointSize);

private:
    void render();

    QString m_source;
    // The base format an RTF text was last taken with.
    QTextCharFormat m_rtfBase;
};

} // namespace orvella
