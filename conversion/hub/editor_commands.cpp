#include "conversion/hub/editor_commands.h"

#include <QAbstractTextDocumentLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <memory>

#include "platform/canvas_target.h"
#include "platform/dialogs.h"
#include "platform/print_output.h"

namespace conversion {

std::optional<qsizetype> find_position(QStringView text, QStringView answer,
                                       qsizetype selection_start, qsizetype selection_length) {
  if (answer.isEmpty() || selection_start < 0) return std::nullopt;
  const qsizetype from = selection_length > 0 ? selection_start + 1 : selection_start;
  if (from > text.size()) return std::nullopt;
  const qsizetype found = text.indexOf(answer, from, Qt::CaseSensitive);
  if (found < 0) return std::nullopt;
  return found;
}

korvane::Status print_text_document(const QTextDocument& document, const QString& title) {
  korvane::PrintJob job;
  job.printer = &korvane::program_printer();
  job.pdf_file_name = title.isEmpty() ? QStringLiteral("text.pdf") : title + ".pdf";
  job.document_title = title.toStdString();
  return korvane::print_to_printer_or_pdf(job, [&document, &title](korvane::PageTarget& page) -> korvane::Status {
    // Laid out again for the page's resolution, with a margin of 3/4 inch.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    copy->documentLayout()->setPaintDevice(page.metrics_device());
    const double margin_x = page.dpi_x() * 0.75;
    const double margin_y = page.dpi_y() * 0.75;
    const QSize paper = page.size_pixels();
    const QSizeF body(paper.width() - 2 * margin_x, paper.height() - 2 * margin_y);
    if (body.width() <= 0 || body.height() <= 0) {
      return korvane::fail(korvane::ErrorCode::kInvalidArgument, "page too small");
    }
    copy->setPageSize(body);
    const int pages = copy->pageCount();
    for (int index = 0; index < pages; ++index) {
      if (index > 0) {
        if (auto next = page.new_page(); !next) return next;
      }
      const auto painters = page.painters(korvane::CanvasLayer::kPersistent);
      if (painters.empty()) return korvane::fail(korvane::ErrorCode::kWriteFailed, title.toStdString());
      QPainter& painter = *painters.front();
      painter.save();
      painter.translate(margin_x, margin_y - index * body.height());
      copy->drawContents(&painter, QRectF(QPointF(0, index * body.height()), body));
      painter.restore();
    }
    return korvane::Status{};
  });
}

EditorCommands::EditorCommands(QTextEdit& box, PrintFunction print)
    : box_(box), print_(std::move(print)) {
  if (!print_) {
    print_ = [this](const QTextDocument& document) {
      return print_text_document(document, box_.window()->windowTitle());
    };
  }
}

void EditorCommands::Find_Click() {
  const QString answer =
      korvane::input_box(kFindPrompt, kFindTitle).value_or(QString());
  if (answer.isEmpty()) return;
  QTextCursor cursor = box_.textCursor();
  const qsizetype start = cursor.selectionStart();
  const qsizetype length = cursor.selectionEnd() - cursor.selectionStart();
  const std::optional<qsizetype> found =
      find_position(box_.toPlainText(), answer, start, length);
  if (found) {
    cursor.setPosition(static_cast<int>(*found));
    cursor.setPosition(static_cast<int>(*found + answer.size()), QTextCursor::KeepAnchor);
    box_.setTextCursor(cursor);
  } else {
    korvane::beep();
  }
  box_.setFocus();
}

void EditorCommands::Font_Click() {
  const QTextCharFormat current = box_.currentCharFormat();
  const QFont font = current.font();
  korvane::FontChoice initial{.name = font.family(),
                              .size = font.pointSizeF() > 0 ? font.pointSizeF() : 8.25,
                              .bold = font.bold(),
                              .italic = font.italic(),
                              .underline = font.underline(),
                              .strikethrough = font.strikeOut()};
  const std::optional<korvane::FontChoice> chosen = korvane::font_dialog(initial);
  box_.setFocus();
  if (!chosen) return;
  QTextCharFormat format;
  if (!chosen->name.isEmpty()) format.setFontFamilies({chosen->name});
  if (chosen->size > 0) format.setFontPointSize(chosen->size);
  format.setFontWeight(chosen->bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(chosen->italic);
  format.setFontStrikeOut(chosen->strikethrough);
  format.setFontUnderline(chosen->underline);
  box_.mergeCurrentCharFormat(format);
}

void EditorCommands::Print_Click() {
  if (!korvane::printer_dialog()) return;
  const QTextCursor cursor = box_.textCursor();
  korvane::Status printed;
  if (cursor.hasSelection()) {
    QTextDocument selection;
    selection.setDefaultFont(box_.document()->defaultFont());
    QTextCursor(&selection).insertFragment(cursor.selection());
    printed = print_(selection);
  } else {
    printed = print_(*box_.document());
  }
  if (!printed && printed.error().code != korvane::ErrorCode::kCancelled) {
    korvane::message_box(QString::fromStdString(printed.error().detail), korvane::Buttons::kOk,
                         korvane::Icon::kCritical);
  }
}

UtilityMenu add_utility_menu(QMenuBar& bar, EditorCommands& commands,
                             const std::function<void(QMenu& menu)>& after_find) {
  UtilityMenu entries;
  entries.menu = bar.addMenu(QStringLiteral("Utility"));
  entries.menu->setObjectName("util");
  const auto add = [&](const char* name, const QString& caption, void (EditorCommands::*click)()) {
    QAction* action = entries.menu->addAction(caption);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, [&commands, click] { (commands.*click)(); });
    return action;
  };
  entries.Find = add("Find", QStringLiteral("Find text"), &EditorCommands::Find_Click);
  if (after_find) after_find(*entries.menu);
  entries.Font = add("Font", QStringLiteral("Font selection"), &EditorCommands::Font_Click);
  entries.Print = add("Print", QStringLiteral("Print"), &EditorCommands::Print_Click);
  return entries;
}

}  // namespace conversion
