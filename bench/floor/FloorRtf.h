#pragma once

#include <QStringView>

class QTextCharFormat;
class QTextDocument;

namespace qtfloor {

// The least a pane must do with a formatted week text, written for the floors: the RTF's words go into
// the document through one QTextCursor, in runs of bold, italic, underline and size (\fsN against an
// 8-point default, so relative to the base size), with \par, \line, \tab, \'hh and \uN, and groups that
// are not text (the font table, \* destinations) skipped.
void insertRtf(QTextDocument& document, QStringView rtf, const QTextCharFormat& base);

} // namespace qtfloor
