#pragma once
// editor, tablejoin's text editor: the final table or a history file named by
// Edit_File, with open, save, replace and the suite's find, font and print
// commands, from a menu and a toolbar. Shown modeless beside add and unloaded
// on close, so that each opening reads Edit_File again.

#include <QMainWindow>
#include <memory>

#include "conversion/hub/editor_commands.h"
#include "tablejoin/tablejoin_state.h"

class QAction;
class QResizeEvent;
class QTextEdit;
class QToolBar;

namespace tablejoin {

// The text of the editor as a file holds it: its lines joined by CR LF.
std::string saved_text(const QString& plain_text);

// The name offered instead of `path` when a file of formatted text (RTF)
// stands there: the same name with ".txt"; none for any other path.
std::optional<std::string> plain_name_for_rtf(const std::string& path);

class Editor : public QMainWindow {
  Q_OBJECT

 public:
  explicit Editor(TablejoinState& state, QWidget* parent = nullptr);
  ~Editor() override;

  // Loads Edit_File, sets the caption and builds the toolbar.
  void Form_Load();

  QTextEdit* text_box() const { return RichTextBox1; }
  // The toolbar's button of `key` ("open", "save", "print", "stop").
  QAction* toolbar_button(const QString& key) const;

 public slots:
  void open_Click();
  void save_Click();
  void save_as_Click();
  void Replacement_Click();
  void Toolbar1_ButtonClick(QAction* button);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Restoring a minimised window resizes the text area, as a resize does.
  void changeEvent(QEvent* event) override;

 private:
  // Loads `path` into the text area; false (the text kept) when it cannot be read.
  bool load_file(const std::string& path);
  void save(const char* title, const char* filter);
  void place_text_area();

  TablejoinState& state_;
  QWidget* area_ = nullptr;
  QTextEdit* RichTextBox1 = nullptr;
  QToolBar* Toolbar1 = nullptr;
  std::unique_ptr<conversion::EditorCommands> commands_;
  conversion::UtilityMenu menu_;
};

}  // namespace tablejoin
