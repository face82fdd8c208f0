#include "platform/dialogs.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>

#include "platform/canvas_types.h"

namespace korvane {
namespace {

// Line breaks as the programs write them (CR LF, LF CR, a lone CR or LF) as
// the single LF that Qt's labels break on.
QString display_text(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text[i];
    if (c != u'\r' && c != u'\n') {
      out += c;
      continue;
    }
    out += u'\n';
    if (i + 1 < text.size() && text[i + 1] != c && (text[i + 1] == u'\r' || text[i + 1] == u'\n'))
      ++i;
  }
  return out;
}

QWidget* dialog_parent() {
  return QApplication::activeWindow();
}

bool is_wildcard(const QString& text) {
  return text.contains(u'*') || text.contains(u'?');
}

// Shows Qt's own dialogs, modally over the active window.
class QtDialogs final : public DialogHandler {
 public:
  Answer message_box(const MessageRequest& request) override {
    QMessageBox box(dialog_parent());
    box.setWindowTitle(request.title);
    box.setText(display_text(request.text));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(qt_icon(request.icon));
    struct Choice {
      QMessageBox::StandardButton button;
      Answer answer;
    };
    std::vector<Choice> choices;
    switch (request.buttons) {
      case Buttons::kOk:
        choices = {{QMessageBox::Ok, Answer::kOk}};
        break;
      case Buttons::kOkCancel:
        choices = {{QMessageBox::Ok, Answer::kOk}, {QMessageBox::Cancel, Answer::kCancel}};
        break;
      case Buttons::kYesNo:
        choices = {{QMessageBox::Yes, Answer::kYes}, {QMessageBox::No, Answer::kNo}};
        break;
      case Buttons::kYesNoCancel:
        choices = {{QMessageBox::Yes, Answer::kYes},
                   {QMessageBox::No, Answer::kNo},
                   {QMessageBox::Cancel, Answer::kCancel}};
        break;
    }
    for (const Choice& choice : choices) box.addButton(choice.button);
    // The first button is the default one, as the old boxes had it.
    box.setDefaultButton(choices.front().button);
    if (request.close_after_ms > 0) {
      QAbstractButton* first = box.button(choices.front().button);
      QTimer::singleShot(request.close_after_ms, &box, [first] { first->click(); });
    }
    box.exec();
    for (const Choice& choice : choices) {
      if (box.clickedButton() == box.button(choice.button)) return choice.answer;
    }
    return refusal_answer(request.buttons);
  }

  std::optional<QString> input_box(const InputRequest& request) override {
    QInputDialog box(dialog_parent());
    box.setWindowTitle(request.title);
    box.setLabelText(display_text(request.prompt));
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(request.default_text);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
  }

  std::optional<QStringList> open_file(const FileDialogOptions& options) override {
    auto dialog = build_file_dialog(options, FileDialogMode::kOpen, dialog_parent());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
      return std::nullopt;
    return dialog->selectedFiles();
  }

  std::optional<QString> save_file(const FileDialogOptions& options) override {
    auto dialog = build_file_dialog(options, FileDialogMode::kSave, dialog_parent());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
      return std::nullopt;
    return dialog->selectedFiles().front();
  }

  std::optional<uint32_t> colour_dialog(const ColourRequest& request) override {
    QColorDialog dialog(to_qcolor(request.initial), dialog_parent());
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return from_qrgb(dialog.selectedColor().rgb());
  }

  std::optional<FontChoice> font_dialog(const FontRequest& request) override {
    QFont initial(request.initial.name);
    if (request.initial.size > 0) initial.setPointSizeF(request.initial.size);
    initial.setBold(request.initial.bold);
    initial.setItalic(request.initial.italic);
    initial.setUnderline(request.initial.underline);
    initial.setStrikeOut(request.initial.strikethrough);
    QFontDialog dialog(initial, dialog_parent());
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QFont chosen = dialog.selectedFont();
    return FontChoice{.name = chosen.family(),
                      .size = chosen.pointSizeF(),
                      .bold = chosen.bold(),
                      .italic = chosen.italic(),
                      .underline = chosen.underline(),
                      .strikethrough = chosen.strikeOut()};
  }
  bool printer_dialog(const QString& title) override {
    QPrintDialog dialog(&program_printer(), dialog_parent());
    if (!title.isEmpty()) dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
  }

  std::optional<MarginsMm> page_setup_dialog(const PageSetupRequest& request) override {
    QPrinter& printer = program_printer();
    const MarginsMm& in = request.margins;
    printer.setPageMargins(QMarginsF(in.left, in.top, in.right, in.bottom),
                           QPageLayout::Millimeter);
    QPageSetupDialog dialog(&printer, dialog_parent());
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QMarginsF out = printer.pageLayout().margins(QPageLayout::Millimeter);
    return MarginsMm{
        .left = out.left(), .top = out.top(), .right = out.right(), .bottom = out.bottom()};
  }

 private:
  static QMessageBox::Icon qt_icon(Icon icon) {
    switch (icon) {
      case Icon::kNone:
        return QMessageBox::NoIcon;
      case Icon::kInformation:
        return QMessageBox::Information;
      case Icon::kQuestion:
        return QMessageBox::Question;
      case Icon::kExclamation:
        return QMessageBox::Warning;
      case Icon::kCritical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
  }
};

QtDialogs& qt_dialogs() {
  static QtDialogs dialogs;
  return dialogs;
}

DialogHandler* current_handler = nullptr;  // nullptr: qt_dialogs()

QString& title_storage() {
  static QString title;
  return title;
}

QString resolved_title(const QString& title) {
  return title.isEmpty() ? program_title() : title;
}

}  // namespace

const char* dialog_kind_name(DialogKind kind) {
  switch (kind) {
    case DialogKind::kMessage:
      return "message box";
    case DialogKind::kInput:
      return "input box";
    case DialogKind::kOpenFile:
      return "open-file dialog";
    case DialogKind::kSaveFile:
      return "save-file dialog";
    case DialogKind::kColour:
      return "colour dialog";
    case DialogKind::kFont:
      return "font dialog";
    case DialogKind::kPrinter:
      return "printer dialog";
    case DialogKind::kPageSetup:
      return "page set-up dialog";
    case DialogKind::kReplaceConfirmation:
      return "replace confirmation";
  }
  return "dialog";
}

const char* answer_name(Answer answer) {
  switch (answer) {
    case Answer::kOk:
      return "OK";
    case Answer::kCancel:
      return "Cancel";
    case Answer::kYes:
      return "Yes";
    case Answer::kNo:
      return "No";
  }
  return "?";
}

bool answer_fits(Buttons buttons, Answer answer) {
  switch (buttons) {
    case Buttons::kOk:
      return answer == Answer::kOk;
    case Buttons::kOkCancel:
      return answer == Answer::kOk || answer == Answer::kCancel;
    case Buttons::kYesNo:
      return answer == Answer::kYes || answer == Answer::kNo;
    case Buttons::kYesNoCancel:
      return answer == Answer::kYes || answer == Answer::kNo || answer == Answer::kCancel;
  }
  return false;
}

Answer refusal_answer(Buttons buttons) {
  if (answer_fits(buttons, Answer::kCancel)) return Answer::kCancel;
  if (answer_fits(buttons, Answer::kNo)) return Answer::kNo;
  return Answer::kOk;
}

DialogHandler* set_dialog_handler(DialogHandler* handler) {
  DialogHandler* previous = current_handler;
  current_handler = handler;
  return previous;
}

DialogHandler& dialog_handler() {
  return current_handler != nullptr ? *current_handler : qt_dialogs();
}

void set_program_title(const QString& title) {
  title_storage() = title;
}
const QString& program_title() {
  return title_storage();
}

Answer message_box(const QString& text, Buttons buttons, Icon icon, const QString& title) {
  return dialog_handler().message_box(MessageRequest{
      .text = text, .title = resolved_title(title), .buttons = buttons, .icon = icon});
}

Answer message_box_closing(const QString& text, int close_after_ms, Buttons buttons, Icon icon,
                           const QString& title) {
  return dialog_handler().message_box(MessageRequest{.text = text,
                                                     .title = resolved_title(title),
                                                     .buttons = buttons,
                                                     .icon = icon,
                                                     .close_after_ms = close_after_ms});
}

std::optional<QString> input_box(const QString& prompt, const QString& title,
                                 const QString& default_text) {
  return dialog_handler().input_box(
      InputRequest{.prompt = prompt, .title = resolved_title(title), .default_text = default_text});
}

std::optional<QString> open_file_dialog(const FileDialogOptions& options) {
  FileDialogOptions single = options;
  single.title = resolved_title(options.title);
  single.allow_multiple = false;
  auto paths = dialog_handler().open_file(single);
  if (!paths || paths->isEmpty()) return std::nullopt;
  return paths->front();
}

std::optional<QStringList> open_files_dialog(const FileDialogOptions& options) {
  FileDialogOptions multiple = options;
  multiple.title = resolved_title(options.title);
  multiple.allow_multiple = true;
  auto paths = dialog_handler().open_file(multiple);
  if (!paths || paths->isEmpty()) return std::nullopt;
  return paths;
}

std::optional<QString> save_file_dialog(const FileDialogOptions& options) {
  FileDialogOptions save = options;
  save.title = resolved_title(options.title);
  return dialog_handler().save_file(save);
}

namespace {

// A file or a link (dangling ones too) that a write at `path` would replace.
bool replaceable_at(const QString& path) {
  const QFileInfo info(path);
  return info.isSymLink() || (info.exists() && !info.isDir());
}

}  // namespace

QString replace_question(const QString& path) {
  return u' ' + path + QStringLiteral(" exists. Replace it ?");
}

bool confirm_replace(const QString& path) {
  if (!replaceable_at(path)) return true;
  return message_box(replace_question(path), Buttons::kYesNo, Icon::kQuestion) == Answer::kYes;
}

QString ReplaceConsent::key(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void ReplaceConsent::chosen_in_dialog(const QString& path) {
  // A file that the dialog found there was agreed to; a name that was free
  // then is asked about should a file appear before the write.
  if (replaceable_at(path)) allow_rewrite(path);
}

void ReplaceConsent::allow_rewrite(const QString& path) {
  const QString agreed = key(path);
  if (!agreed_.contains(agreed)) agreed_.append(agreed);
}

bool ReplaceConsent::may_replace(const QString& path) const {
  return agreed_.contains(key(path)) || confirm_replace(path);
}

std::optional<uint32_t> colour_dialog(uint32_t initial_bgr, const QString& title) {
  return dialog_handler().colour_dialog(ColourRequest{.initial = initial_bgr, .title = title});
}

std::optional<FontChoice> font_dialog(const FontChoice& initial, const QString& title) {
  return dialog_handler().font_dialog(FontRequest{.initial = initial, .title = title});
}

bool printer_dialog(const QString& title) {
  return dialog_handler().printer_dialog(title);
}

std::optional<PageMargins> page_setup_dialog(const PageMargins& margins, const QString& title) {
  const MarginsMm in{.left = margins.left / kTwipsPerMillimetre,
                     .top = margins.top / kTwipsPerMillimetre,
                     .right = margins.right / kTwipsPerMillimetre,
                     .bottom = margins.bottom / kTwipsPerMillimetre};
  const std::optional<MarginsMm> out =
      dialog_handler().page_setup_dialog(PageSetupRequest{.margins = in, .title = title});
  if (!out) return std::nullopt;
  // Whole twips, as the page keeps them.
  return PageMargins{.left = std::round(out->left * kTwipsPerMillimetre),
                     .top = std::round(out->top * kTwipsPerMillimetre),
                     .right = std::round(out->right * kTwipsPerMillimetre),
                     .bottom = std::round(out->bottom * kTwipsPerMillimetre)};
}

QPrinter& program_printer() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

void DialogHandler::beep() {
  QApplication::beep();
}

void beep() {
  dialog_handler().beep();
}

std::vector<FileFilter> parse_file_filter(const QString& filter) {
  QStringList items = filter.split(u'|');
  // The old form ends every item with "|", which leaves one empty item.
  if (!items.isEmpty() && items.back().isEmpty()) items.pop_back();
  std::vector<FileFilter> entries;
  for (qsizetype i = 0; i < items.size(); i += 2) {
    FileFilter entry{.label = items[i], .patterns = {}};
    QStringList written;
    if (i + 1 < items.size()) {
      written = items[i + 1].split(u';');
    } else {
      // A label with no patterns after it: the patterns it names, if any.
      written = items[i].split(u' ', Qt::SkipEmptyParts);
      written.removeIf([](const QString& word) { return !is_wildcard(word); });
    }
    for (const QString& pattern : written) {
      QString trimmed = pattern.trimmed();
      if (trimmed.isEmpty()) continue;
      if (trimmed == u"*.*") trimmed = QStringLiteral("*");
      if (!entry.patterns.contains(trimmed)) entry.patterns.append(trimmed);
    }
    if (entry.patterns.isEmpty()) entry.patterns.append(QStringLiteral("*"));
    if (entry.label.trimmed().isEmpty()) entry.label = entry.patterns.join(u' ');
    entries.push_back(std::move(entry));
  }
  return entries;
}

QString qt_name_filter(const FileFilter& filter) {
  return filter.label + QStringLiteral(" (") + filter.patterns.join(u' ') + u')';
}

bool file_name_matches(const QString& name, const QStringList& patterns) {
  for (const QString& pattern : patterns) {
    QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(pattern),
                                  QRegularExpression::CaseInsensitiveOption);
    if (expression.match(name).hasMatch()) return true;
  }
  return false;
}

std::unique_ptr<QFileDialog> build_file_dialog(const FileDialogOptions& options,
                                               FileDialogMode mode, QWidget* parent) {
  auto dialog = std::make_unique<QFileDialog>(parent, options.title);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  // The old dialogs showed the labels only; the patterns stay in effect.
  dialog->setOption(QFileDialog::HideNameFilterDetails);
  // Names match their patterns without regard to case ("*.SU" shows line1.su).
  dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
  if (!options.initial_folder.isEmpty()) dialog->setDirectory(options.initial_folder);

  if (mode == FileDialogMode::kOpen) {
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (options.allow_multiple) {
      dialog->setFileMode(QFileDialog::ExistingFiles);
    } else {
      dialog->setFileMode(options.must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
  } else {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !options.overwrite_prompt);
  }

  std::vector<FileFilter> filters = parse_file_filter(options.filter);
  if (!filters.empty()) {
    QStringList names;
    for (const FileFilter& filter : filters) names.append(qt_name_filter(filter));
    dialog->setNameFilters(names);
    const bool in_range =
        options.filter_index >= 1 && options.filter_index <= static_cast<int>(names.size());
    dialog->selectNameFilter(names[in_range ? options.filter_index - 1 : 0]);
  }
  if (!options.file_name.isEmpty() && !is_wildcard(options.file_name))
    dialog->selectFile(options.file_name);
  return dialog;
}

}  // namespace korvane
