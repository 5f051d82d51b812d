#pragma once

#include <QStringView>

class QTextCharFormat;
class QTextDocument;

namespace orvella {

// True when the text begins with "{\rtf": such a text is shown formatted, every other one plain.
bool isRtf(QStringView text);

// Replaces the content of `document` with the text of `rtf`, formatted through QTextCursor: bold, italic,
// underline, hidden text, font size, colour table, paragraphs, line breaks, tabs, \'hh (Windows-1252),
// \uN and the usual symbols. Everything else (font table, style sheet, pictures, objects, headers, field
// instructions, unknown words and \* destinations) is skipped and never shown.
//
// `base` is the pane's own character format (font family, point size, colour): text without explicit
// formatting carries exactly that. \fsN is taken relative to an 8-point default, so the size shown is
// the base point size times N/16 and follows the pane when it is rendered again at another size.
//
// Any input is accepted: the time is linear in its length, the nesting depth costs no stack, and nothing
// is ever loaded from outside (no images, links or files enter the document).
void renderRtf(QTextDocument& document, QStringView rtf, const QTextCharFormat& base);

} // namespace orvella
