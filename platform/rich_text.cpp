#include "platform/rich_text.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "shared/text_encoding.h"

namespace korvane {

void set_rich_text(QTextDocument& document, const RtfDocument& rtf) {
  document.clear();
  QTextCursor cursor(&document);
  for (const RtfRun& run : rtf.runs) {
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
