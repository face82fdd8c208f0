#include "platform/dialog_double.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPrinter>
#include <string>

namespace korvane {
namespace {

bool uses_title(DialogKind kind) {
  return kind != DialogKind::kMessage && kind != DialogKind::kInput &&
         kind != DialogKind::kReplaceConfirmation;
}

// Kinds whose expectation may leave its text empty to accept any box.
bool empty_matches_any(DialogKind kind) {
  return uses_title(kind) || kind == DialogKind::kReplaceConfirmation;
}

// The text a box is known by: its message or prompt, else its title.
const QString& box_text(const ShownBox& box) {
  return uses_title(box.kind) ? box.title : box.text;
}

bool text_fits(const QString& expected, Match match, const QString& actual, DialogKind kind) {
  if (expected.isEmpty() && empty_matches_any(kind)) return true;
  return match == Match::kExact ? actual == expected : actual.contains(expected);
}

std::string describe(DialogKind kind, const QString& text) {
  std::string out = dialog_kind_name(kind);
  if (!text.isEmpty() || !empty_matches_any(kind)) out += " \"" + text.toStdString() + "\"";
  return out;
}

}  // namespace

ScriptedDialogs::ScriptedDialogs() : previous_(set_dialog_handler(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
  set_dialog_handler(previous_);
  for (const Expectation& expectation : expected_) {
    ADD_FAILURE() << "expected " << describe(expectation.kind, expectation.text)
                  << " was never shown";
  }
}

void ScriptedDialogs::expect_message(const QString& text, Answer answer, Match match) {
  expected_.push_back(
      Expectation{.kind = DialogKind::kMessage, .text = text, .match = match, .answer = answer});
}

void ScriptedDialogs::expect_input(const QString& prompt, std::optional<QString> answer,
                                   Match match) {
  Expectation expectation{.kind = DialogKind::kInput, .text = prompt, .match = match};
  if (answer) expectation.texts = QStringList{*answer};
  expected_.push_back(std::move(expectation));
}

void ScriptedDialogs::expect_open_file(std::optional<QString> path, const QString& title,
                                       Match match) {
  Expectation expectation{.kind = DialogKind::kOpenFile, .text = title, .match = match};
  if (path) expectation.texts = QStringList{*path};
  expected_.push_back(std::move(expectation));
}

void ScriptedDialogs::expect_open_files(std::optional<QStringList> paths, const QString& title,
                                        Match match) {
  expected_.push_back(Expectation{.kind = DialogKind::kOpenFile,
                                  .text = title,
                                  .match = match,
                                  .texts = std::move(paths),
                                  .multiple = true});
}

void ScriptedDialogs::expect_save_file(std::optional<QString> path, const QString& title,
                                       Match match) {
  Expectation expectation{.kind = DialogKind::kSaveFile, .text = title, .match = match};
  if (path) expectation.texts = QStringList{*path};
  expected_.push_back(std::move(expectation));
}

void ScriptedDialogs::expect_replace(Answer answer, const QString& path) {
  expected_.push_back(
      Expectation{.kind = DialogKind::kReplaceConfirmation, .text = path, .answer = answer});
}

void ScriptedDialogs::expect_colour(std::optional<uint32_t> bgr, const QString& title,
                                    Match match) {
  expected_.push_back(
      Expectation{.kind = DialogKind::kColour, .text = title, .match = match, .colour = bgr});
}

void ScriptedDialogs::expect_font(std::optional<FontChoice> font, const QString& title,
                                  Match match) {
  expected_.push_back(Expectation{
      .kind = DialogKind::kFont, .text = title, .match = match, .font = std::move(font)});
}

void ScriptedDialogs::expect_printer(bool confirm, const QString& title, Match match) {
  expected_.push_back(Expectation{.kind = DialogKind::kPrinter,
                                  .text = title,
                                  .match = match,
                                  .answer = confirm ? Answer::kOk : Answer::kCancel});
}

void ScriptedDialogs::expect_printer(const PrinterChange& change, const QString& title,
                                     Match match) {
  expected_.push_back(Expectation{.kind = DialogKind::kPrinter,
                                  .text = title,
                                  .match = match,
                                  .answer = Answer::kOk,
                                  .change = change});
}

void ScriptedDialogs::expect_page_setup(std::optional<PrinterChange> change, const QString& title,
                                        Match match) {
  expected_.push_back(Expectation{.kind = DialogKind::kPageSetup,
                                  .text = title,
                                  .match = match,
                                  .answer = change ? Answer::kOk : Answer::kCancel,
                                  .change = std::move(change)});
}

std::optional<ScriptedDialogs::Expectation> ScriptedDialogs::take(const ShownBox& box,
                                                                  bool multiple) {
  shown_.push_back(box);
  const QString& text = box_text(box);
  if (!expected_.empty()) {
    const Expectation& next = expected_.front();
    if (next.kind == box.kind && text_fits(next.text, next.match, text, box.kind) &&
        (!next.multiple || multiple)) {
      Expectation taken = next;
      expected_.pop_front();
      return taken;
    }
  }
  std::string failure = "unexpected " + describe(box.kind, text);
  if (!box.title.isEmpty() && !uses_title(box.kind))
    failure += " (title \"" + box.title.toStdString() + "\")";
  if (box.kind == DialogKind::kReplaceConfirmation)
    failure += ": the save dialog asks before replacing it; script the answer with expect_replace";
  if (expected_.empty()) {
    failure += "; no more boxes were expected";
  } else {
    const Expectation& next = expected_.front();
    failure += "; next expected: " + describe(next.kind, next.text);
    if (next.multiple && !multiple) failure += " allowing several files";
  }
  ADD_FAILURE() << failure;
  return std::nullopt;
}

Answer ScriptedDialogs::message_box(const MessageRequest& request) {
  auto expectation = take(ShownBox{.kind = DialogKind::kMessage,
                                   .title = request.title,
                                   .text = request.text,
                                   .buttons = request.buttons,
                                   .icon = request.icon,
                                   .close_after_ms = request.close_after_ms});
  if (!expectation) return refusal_answer(request.buttons);
  if (!answer_fits(request.buttons, expectation->answer)) {
    ADD_FAILURE() << "answer " << answer_name(expectation->answer)
                  << " is not a button of message box \"" << request.text.toStdString() << "\"";
    return refusal_answer(request.buttons);
  }
  return expectation->answer;
}

std::optional<QString> ScriptedDialogs::input_box(const InputRequest& request) {
  auto expectation = take(ShownBox{.kind = DialogKind::kInput,
                                   .title = request.title,
                                   .text = request.prompt,
                                   .default_text = request.default_text});
  if (!expectation || !expectation->texts) return std::nullopt;
  return expectation->texts->front();
}

std::optional<QStringList> ScriptedDialogs::open_file(const FileDialogOptions& options) {
  auto expectation =
      take(ShownBox{.kind = DialogKind::kOpenFile, .title = options.title, .file = options},
           options.allow_multiple);
  if (!expectation || !expectation->texts || expectation->texts->isEmpty()) return std::nullopt;
  return expectation->texts;
}

std::optional<QString> ScriptedDialogs::save_file(const FileDialogOptions& options) {
  auto expectation =
      take(ShownBox{.kind = DialogKind::kSaveFile, .title = options.title, .file = options});
  if (!expectation || !expectation->texts) return std::nullopt;
  const QString path = expectation->texts->front();
  const QFileInfo info(path);
  if (!options.overwrite_prompt || !info.exists() || info.isDir()) return path;
  auto confirmation = take(ShownBox{.kind = DialogKind::kReplaceConfirmation,
                                    .title = options.title,
                                    .text = path,
                                    .buttons = Buttons::kYesNo,
                                    .icon = Icon::kExclamation});
  if (!confirmation) return std::nullopt;
  if (!answer_fits(Buttons::kYesNo, confirmation->answer)) {
    ADD_FAILURE() << "answer " << answer_name(confirmation->answer)
                  << " is not a button of the replace confirmation of \"" << path.toStdString()
                  << "\"";
    return std::nullopt;
  }
  if (confirmation->answer != Answer::kYes) return std::nullopt;
  return path;
}

std::optional<uint32_t> ScriptedDialogs::colour_dialog(const ColourRequest& request) {
  auto expectation = take(ShownBox{
      .kind = DialogKind::kColour, .title = request.title, .initial_colour = request.initial});
  if (!expectation) return std::nullopt;
  return expectation->colour;
}

std::optional<FontChoice> ScriptedDialogs::font_dialog(const FontRequest& request) {
  auto expectation = take(
      ShownBox{.kind = DialogKind::kFont, .title = request.title, .initial_font = request.initial});
  if (!expectation) return std::nullopt;
  return expectation->font;
}

bool ScriptedDialogs::printer_dialog(const QString& title) {
  auto expectation = take(ShownBox{.kind = DialogKind::kPrinter, .title = title});
  if (!expectation || expectation->answer != Answer::kOk) return false;
  if (expectation->change) apply_printer_change(*expectation->change);
  return true;
}

std::optional<MarginsMm> ScriptedDialogs::page_setup_dialog(const PageSetupRequest& request) {
  auto expectation = take(ShownBox{
      .kind = DialogKind::kPageSetup, .title = request.title, .initial_margins = request.margins});
  if (!expectation || expectation->answer != Answer::kOk || !expectation->change)
    return std::nullopt;
  PrinterChange change = *expectation->change;
  if (!change.margins) change.margins = request.margins;
  apply_printer_change(change);
  return change.margins;
}

void apply_printer_change(const PrinterChange& change) {
  QPrinter& printer = program_printer();
  if (change.printer_name) printer.setPrinterName(*change.printer_name);
  if (change.paper) printer.setPageSize(QPageSize(*change.paper));
  if (change.orientation) printer.setPageOrientation(*change.orientation);
  if (change.margins) {
    const MarginsMm& m = *change.margins;
    printer.setPageMargins(QMarginsF(m.left, m.top, m.right, m.bottom), QPageLayout::Millimeter);
  }
}

void StrictDialogs::OnTestStart(const testing::TestInfo&) {
  guard_ = std::make_unique<ScriptedDialogs>();
}

void StrictDialogs::OnTestEnd(const testing::TestInfo&) {
  guard_.reset();
}

}  // namespace korvane
