#pragma once
// A formatted view of RTF documents: the runs that shared/rtf_text.h reads,
// put into a QTextDocument with their bold, italic, underline,
// strikethrough, size, font and colour, and its paragraphs with their
// heading level, indents and spacing (twips at 96 dots per inch). Text that
// is not RTF is shown as plain text.

#include <QString>

#include <string_view>
#include <vector>

#include "shared/result.h"
#include "shared/rtf_text.h"

class QTextDocument;
class QTextEdit;

namespace korvane {

// Replaces the content of `document` with the runs of `rtf`.
void set_rich_text(QTextDocument& document, const RtfDocument& rtf);

// Replaces the content of `document` with the file's bytes: formatted when
// they hold RTF (looks_like_rtf), else as plain text (UTF-8, or Windows-1252
// when the bytes are not valid UTF-8). An RTF document that rtf_document
// refuses gives its error and leaves `document` as it was.
Status set_document_text(QTextDocument& document, std::string_view bytes);

// set_document_text into the box's document, then the box shows the
// beginning of the text with its cursor there (a manual opens at its start,
// not at its end where the insertion left the cursor).
Status show_document_text(QTextEdit& box, std::string_view bytes);

// The texts of the blocks of `document` with the heading level `level`
// (1 a chapter), blanks around them removed, in order; a heading that
// spans a \line counts as its lines.
std::vector<QString> document_headings(const QTextDocument& document, int level);

}  // namespace korvane
