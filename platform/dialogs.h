#pragma once
// Message and input boxes, file, colour and font dialogs: one call per kind.
//
// Every call goes through one replaceable DialogHandler, so that a test can
// answer the boxes from a script (platform/dialog_double.h) and no test ever
// waits on a real modal dialog. The handler receives the request with its
// title already resolved: an empty title becomes the program title.
//
// Colours are &H00BBGGRR values (red in the low byte), as the suite keeps
// them in its settings and files. File filters are written in the old form
// "Label|*.SU;*.SEG|All files|*.*|" and always match names without regard to
// case, since files come from Windows machines.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "shared/page_document.h"

class QFileDialog;
class QWidget;

class QPrinter;

namespace korvane {

enum class Buttons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class Icon { kNone, kInformation, kQuestion, kExclamation, kCritical };
enum class Answer { kOk, kCancel, kYes, kNo };

enum class DialogKind {
  kMessage,
  kInput,
  kOpenFile,
  kSaveFile,
  kColour,
  kFont,
  kPrinter,
  kPageSetup,
  // The save dialog's own question before it gives the path of an existing
  // file (FileDialogOptions::overwrite_prompt).
  kReplaceConfirmation
};

// "message box", "input box", ... for failure texts and logs.
const char* dialog_kind_name(DialogKind kind);
const char* answer_name(Answer answer);

// Whether `answer` is one of the buttons of `buttons`.
bool answer_fits(Buttons buttons, Answer answer);
// What closing a box without choosing gives: Cancel when the box has it,
// otherwise No when it has it, otherwise OK.
Answer refusal_answer(Buttons buttons);

struct MessageRequest {
  QString text{};  // as the program wrote it, CR LF and LF CR pairs included
  QString title{};
  Buttons buttons = Buttons::kOk;
  Icon icon = Icon::kNone;
  // Above 0: the box closes itself after this many milliseconds, as if its
  // first button had been pressed (a finished conversion's report).
  int close_after_ms = 0;
};

struct InputRequest {
  QString prompt{};
  QString title{};
  QString default_text{};  // the answer proposed in the box
};

struct FileDialogOptions {
  QString title{};           // empty: the program title
  QString initial_folder{};  // empty: the dialog's own choice (the current folder)
  // Proposed name, with or without a folder; a name holding "*" or "?" (the
  // old dialogs' "*.SU") is not proposed, the filter does that work.
  QString file_name{};
  QString filter{};               // old form, see parse_file_filter; empty: all files
  int filter_index = 1;           // filter shown first, from 1; out of range: the first
  bool must_exist = false;        // open: only an existing file is accepted
  bool allow_multiple = false;    // open: several files may be chosen
  // Save: the dialog asks before it gives the path of an existing file, and a
  // No leaves the dialog open. A caller that must not ask sets false and says
  // why beside it.
  bool overwrite_prompt = true;
};

struct ColourRequest {
  uint32_t initial = 0;  // &H00BBGGRR
  QString title{};       // empty: the dialog's own title
};

struct FontChoice {
  QString name{};
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  bool operator==(const FontChoice&) const = default;
};

struct FontRequest {
  FontChoice initial{};
  QString title{};  // empty: the dialog's own title
};

// Margins as the page set-up dialog shows them, in millimetres.
struct MarginsMm {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  bool operator==(const MarginsMm&) const = default;
};

struct PageSetupRequest {
  MarginsMm margins{};  // shown when the dialog opens
  QString title{};      // empty: the dialog's own title
};

// Shows the boxes. Every member is called on the user-interface thread and
// returns when the box is closed; no value means the user cancelled.
class DialogHandler {
 public:
  virtual ~DialogHandler() = default;
  virtual Answer message_box(const MessageRequest& request) = 0;
  virtual std::optional<QString> input_box(const InputRequest& request) = 0;
  // One path, or several with allow_multiple; never an empty list.
  virtual std::optional<QStringList> open_file(const FileDialogOptions& options) = 0;
  virtual std::optional<QString> save_file(const FileDialogOptions& options) = 0;
  virtual std::optional<uint32_t> colour_dialog(const ColourRequest& request) = 0;
  virtual std::optional<FontChoice> font_dialog(const FontRequest& request) = 0;
  // The printer dialog on program_printer(); true when the user confirmed
  // a choice (of printer, paper or orientation), which the printer keeps.
  virtual bool printer_dialog(const QString& title) = 0;
  // The page set-up dialog on program_printer(): paper, orientation and
  // margins. The margins chosen, or no value on Cancel; the paper and
  // orientation chosen stay with the printer.
  virtual std::optional<MarginsMm> page_setup_dialog(const PageSetupRequest& request) = 0;
  // The warning sound; the base sounds the system's.
  virtual void beep();
};

// Installs the handler that every call below goes through and returns the one
// it replaces; nullptr puts back the handler that shows Qt dialogs. The
// caller keeps ownership and must restore the previous handler before the new
// one dies (ScriptedDialogs does both).
DialogHandler* set_dialog_handler(DialogHandler* handler);
DialogHandler& dialog_handler();

// The title of boxes shown without one of their own, set once at start-up
// ("Korvane V.17 " for kv16, trailing blank included).
void set_program_title(const QString& title);
const QString& program_title();

Answer message_box(const QString& text, Buttons buttons = Buttons::kOk, Icon icon = Icon::kNone,
                   const QString& title = {});
// A box that closes itself after `close_after_ms` milliseconds unless the
// user closes it first (MessageRequest::close_after_ms).
Answer message_box_closing(const QString& text, int close_after_ms,
                           Buttons buttons = Buttons::kOk, Icon icon = Icon::kNone,
                           const QString& title = {});

// No value on Cancel; the old input box gave "" there, which callers that
// need it get with value_or(QString()).
std::optional<QString> input_box(const QString& prompt, const QString& title = {},
                                 const QString& default_text = {});

// One existing or new path (allow_multiple is ignored), or no value on Cancel.
std::optional<QString> open_file_dialog(const FileDialogOptions& options);
// Full paths of every file chosen (allow_multiple is implied).
std::optional<QStringList> open_files_dialog(const FileDialogOptions& options);
std::optional<QString> save_file_dialog(const FileDialogOptions& options);

// The question before a file that the program named itself (not a save
// dialog) is replaced: " <path> exists. Replace it ?".
QString replace_question(const QString& path);
// Asks replace_question (Yes/No, question icon, program title) when a file
// or a link, even a dangling one, stands at `path`; true when nothing stands
// there, when a folder does (no write replaces it: the write fails and says
// so), or when the user answers Yes. A No must leave every file as it was.
bool confirm_replace(const QString& path);

// The outputs that a window may write without asking (again): a path that a
// save dialog gave after its own replace question was answered Yes, the
// files the window itself wrote earlier in this run and refreshes, and a
// side file whose contents the window shows. Paths are compared as absolute,
// cleaned paths.
class ReplaceConsent {
 public:
  // A save dialog that asks before replacing gave `path`: when a file stands
  // there the user agreed to replace it.
  void chosen_in_dialog(const QString& path);
  // The window may rewrite `path` unasked from now on: it wrote it in this
  // run (a step of its own that a later step refreshes), or it shows what
  // the file holds.
  void allow_rewrite(const QString& path);
  // True, without a box, for a path chosen or allowed as above; otherwise
  // confirm_replace(path).
  bool may_replace(const QString& path) const;

 private:
  static QString key(const QString& path);
  QStringList agreed_;
};

std::optional<uint32_t> colour_dialog(uint32_t initial_bgr, const QString& title = {});
std::optional<FontChoice> font_dialog(const FontChoice& initial, const QString& title = {});

// Lets the user choose the program's printer and its settings, kept for the
// rest of the session (program_printer()); false on Cancel.
bool printer_dialog(const QString& title = {});
// The printer the program prints on; lives as long as the program.
QPrinter& program_printer();

// The page set-up dialog: `margins` (twips) are shown in millimetres and the
// ones chosen come back in twips (56.7 a millimetre); no value on Cancel.
std::optional<PageMargins> page_setup_dialog(const PageMargins& margins, const QString& title = {});

// The system's warning sound (through the handler), for keys that a key
// filter refuses and searches that find nothing.
void beep();

// One entry of an old-form filter.
struct FileFilter {
  QString label{};         // as written, blanks included
  QStringList patterns{};  // "*.SU", ...; never empty
  bool operator==(const FileFilter&) const = default;
};

// Reads "Label|patterns|Label|patterns|": items separated by "|", the
// patterns of one entry separated by ";" (blanks around them dropped), a
// final "|" optional. "*.*" becomes "*", since it stood for every file, with
// or without a dot. An entry without patterns ("Fichier Korvane *.KV5" alone)
// takes the words of its label that hold "*" or "?", or "*" when none does.
// An empty filter gives no entry.
std::vector<FileFilter> parse_file_filter(const QString& filter);

// The Qt name filter of an entry: "Label (*.su *.SU)".
QString qt_name_filter(const FileFilter& filter);

// Whether a file name matches one of the patterns ("*" any run of
// characters, "?" one character), without regard to case.
bool file_name_matches(const QString& name, const QStringList& patterns);

enum class FileDialogMode { kOpen, kSave };

// The dialog the real handler shows (Qt's own widgets, never the desktop's
// native dialog, so that filters match without regard to case); tests use it
// to look at the dialog without showing it modally.
std::unique_ptr<QFileDialog> build_file_dialog(const FileDialogOptions& options,
                                               FileDialogMode mode, QWidget* parent = nullptr);

}  // namespace korvane
