#pragma once
// The find, font and print commands of the suite's text editors, and the
// "Utility" menu that carries them. Every editor window that shows a text in
// a rich text box (object name "RichTextBox1") links this module alone, so
// that they all find, format and print alike; it knows nothing of the
// program that shows the window.

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

#include "shared/result.h"

class QAction;
class QMenu;
class QMenuBar;
class QTextDocument;
class QTextEdit;

namespace conversion {

// Title and prompt of the find box.
inline constexpr const char* kFindTitle = "ZI Rudaz izuvev";
inline constexpr const char* kFindPrompt = "Type the text to find";

// Where Find lands: the first occurrence of `answer` in `text`, exact case,
// beginning at the caret when nothing is selected (`selection_length` 0) and
// one character after the selection's start when something is, so that a
// match at the very start is found and repeated finds step through
// overlapping matches. nullopt for an empty answer or no occurrence.
std::optional<qsizetype> find_position(QStringView text, QStringView answer,
                                       qsizetype selection_start, qsizetype selection_length);

// Prints a text document, page by page, on the program's printer, or into a
// PDF named in a save dialog when the machine has no printer
// (platform/print_output.h). kCancelled when that dialog is closed.
korvane::Status print_text_document(const QTextDocument& document, const QString& title);

class EditorCommands {
 public:
  // What Print hands the document to; print_text_document unless a test
  // looks at the document instead.
  using PrintFunction = std::function<korvane::Status(const QTextDocument& document)>;

  explicit EditorCommands(QTextEdit& box, PrintFunction print = {});

  // "Find text": asks for the text and selects its next occurrence
  // (find_position), or beeps and leaves the selection; an empty answer or
  // Cancel does nothing. The box has the focus afterwards.
  void Find_Click();
  // "Font selection": the font dialog, proposing the format at the caret; a
  // confirmed choice's name, size, bold, italic, underline and strikethrough
  // go, each on its own, onto the selection, or onto what is typed next when
  // nothing is selected. Cancel changes nothing.
  void Font_Click();
  // "Print": the printer dialog, then the selection (as a document of its
  // own, its formats kept) or the whole text when nothing is selected.
  // Cancel prints nothing; a page that cannot be written gives a box.
  void Print_Click();

 private:
  QTextEdit& box_;
  PrintFunction print_;
};

// The "Utility" menu (object name "util") and its entries, by object name.
struct UtilityMenu {
  QMenu* menu = nullptr;
  QAction* Find = nullptr;   // "Find text"
  QAction* Font = nullptr;   // "Font selection"
  QAction* Print = nullptr;  // "Print"
};

// Adds the menu to `bar` with Find, Font and Print connected to `commands`
// (which must outlive the menu). `after_find`, when given, adds the entries
// a window of its own puts between Find and Font.
UtilityMenu add_utility_menu(QMenuBar& bar, EditorCommands& commands,
                             const std::function<void(QMenu& menu)>& after_find = {});

}  // namespace conversion
