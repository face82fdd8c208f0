#pragma once
// editor, conversion's text editor: the file named by Edit_File in a rich
// text box, with the Utility menu's find, font and print commands. Shown
// modeless and unloaded on close, so that each opening reads Edit_File again.

#include <QMainWindow>

#include <memory>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/editor_commands.h"

class QTextEdit;

namespace conversion {

class EditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit EditorWindow(ConversionState& state = conversion::state());
  ~EditorWindow() override;

  QTextEdit* text_box() const { return RichTextBox1; }
  const UtilityMenu& utility_menu() const { return menu_; }

 private:
  void Form_Load();

  ConversionState& state_;
  QTextEdit* RichTextBox1 = nullptr;
  std::unique_ptr<EditorCommands> commands_;
  UtilityMenu menu_;
};

}  // namespace conversion
