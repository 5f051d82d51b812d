#pragma once

#include <QString>

class QTextEdit;

namespace orvella {

// Replaces the whole text of a pane: a text beginning with "{\rtf" goes through renderRtf, anything else
// through setPlainText, so "<b>" in a text stays three characters. The base format of an RTF text is the
// pane's font (family and size) and its palette's Text colour, so unformatted RTF text looks exactly like
// plain text. Nothing of the previous text's formatting carries over, and the pane shows the new text
// from the top.
void setPaneText(QTextEdit& pane, const QString& text);

} // namespace orvella
