#include "platform/rich_text.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "shared/text_encoding.h"

namespace korvane {
namespace {

// Twips to pixels at 96 dots per inch.
constexpr double pixels(int twips) {
  return twips / 15.0;
}

QTextBlockFormat block_format(const RtfParagraphFormat& paragraph) {
  QTextBlockFormat format;
  format.setHeadingLevel(paragraph.heading_level);
  format.setLeftMargin(pixels(paragraph.left_indent));
  format.setTextIndent(pixels(paragraph.first_line_indent));
  format.setTopMargin(pixels(paragraph.space_before));
  format.setBottomMargin(pixels(paragraph.space_after));
  return format;
}

// Gives each paragraph's blocks its formatting; `text` is the document's
// text as the runs hold it (UTF-8), whose paragraphs end at byte offsets.
void format_paragraphs(QTextDocument& document, const RtfDocument& rtf, const std::string& text) {
  QTextCursor cursor(&document);
  size_t start = 0;
  int position = 0;
  for (const RtfParagraph& paragraph : rtf.paragraphs) {
    const size_t end = std::min(paragraph.end, text.size());
    if (end < start) continue;
    const int length = static_cast<int>(
        QString::fromUtf8(text.data() + start, static_cast<qsizetype>(end - start)).size());
    // The last character of a paragraph that ends in its \par is the block
    // separator, which belongs to the next block.
    const bool ends_in_break = end > start && text[end - 1] == '\n';
    cursor.setPosition(position);
    cursor.setPosition(position + length - (ends_in_break ? 1 : 0), QTextCursor::KeepAnchor);
    cursor.setBlockFormat(block_format(paragraph.format));
    position += length;
    start = end;
  }
}

}  // namespace

void set_rich_text(QTextDocument& document, const RtfDocument& rtf) {
  document.clear();
  QTextCursor cursor(&document);
  std::string text;
  for (const RtfRun& run : rtf.runs) {
    text += run.text;
    QTextCharFormat format;
    format.setFontWeight(run.format.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.format.italic);
    format.setFontUnderline(run.format.underline);
    format.setFontStrikeOut(run.format.strikethrough);
    format.setFontPointSize(run.format.half_points / 2.0);
    if (const auto font = rtf.fonts.find(run.format.font); font != rtf.fonts.end()) {
      format.setFontFamilies({QString::fromStdString(font->second)});
    }
    if (run.format.colour > 0 && static_cast<size_t>(run.format.colour) < rtf.colours.size()) {
      const uint32_t bgr = rtf.colours[static_cast<size_t>(run.format.colour)];
      format.setForeground(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    }
    cursor.insertText(QString::fromStdString(run.text), format);
  }
  format_paragraphs(document, rtf, text);
}

Status show_document_text(QTextEdit& box, std::string_view bytes) {
  Status shown = set_document_text(*box.document(), bytes);
  box.moveCursor(QTextCursor::Start);
  box.ensureCursorVisible();
  return shown;
}

std::vector<QString> document_headings(const QTextDocument& document, int level) {
  std::vector<QString> headings;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() != level) continue;
    const QString heading = block.text().trimmed();
    if (!heading.isEmpty()) headings.push_back(heading);
  }
  return headings;
}

Status set_document_text(QTextDocument& document, std::string_view bytes) {
  if (looks_like_rtf(bytes)) {
    Result<RtfDocument> rtf = rtf_document(bytes);
    if (!rtf) return Failure{rtf.error()};
    set_rich_text(document, *rtf);
    return {};
  }
  QString text = QString::fromStdString(decode_text(bytes));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  document.setPlainText(text);
  return {};
}

}  // namespace korvane
