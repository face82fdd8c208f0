#include "tablejoin/editor_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <cstdlib>

#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "shared/folders.h"
#include "shared/test_support.h"
#include "tablejoin/join_window.h"

namespace tablejoin {
namespace {

namespace fs = std::filesystem;
namespace ts = korvane::test_support;
using korvane::Answer;
using korvane::ScriptedDialogs;

QString qs(const fs::path& path) {
  return QString::fromStdString(path.string());
}

class EditorTest : public ::testing::Test {
 protected:
  std::unique_ptr<Editor> open(const fs::path& path) {
    state_.Edit_File = path.string();
    state_.Join_Folder = dir_.path().string() + "/";
    auto editor = std::make_unique<Editor>(state_);
    editor->Form_Load();
    return editor;
  }
  ts::TempFolder dir_{"tablejoin-editor"};
  TablejoinState state_;
};

TEST_F(EditorTest, ShowsTablesAsTextRtfFormattedAndTheTemplateForANewHistory) {
  ts::write_file(dir_ / "x_FIN.CSV", "Station, X\r\n12,1\r\n");
  auto csv = open(dir_ / "x_FIN.CSV");
  EXPECT_EQ(csv->text_box()->toPlainText(), "Station, X\n12,1\n");
  EXPECT_EQ(csv->windowTitle(), "Ostrane editor: " + qs(dir_ / "x_FIN.CSV"));

  ts::write_file(dir_ / "notes.rtf",
                 "{\\rtf1{\\fonttbl{\\f0 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
                 "plain \\b bold\\b0  {\\i\\f0\\cf1 red}\\par end}");
  auto rtf = open(dir_ / "notes.rtf");
  EXPECT_EQ(rtf->text_box()->toPlainText(), "plain bold red\nend");
  QTextCursor cursor(rtf->text_box()->document());
  cursor.setPosition(8);  // inside "bold"
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
  cursor.setPosition(13);  // inside "red"
  EXPECT_TRUE(cursor.charFormat().fontItalic());
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList().value(0), "Courier New");

  auto fresh = open(dir_ / "hist.rtf");
  EXPECT_TRUE(fresh->text_box()->toPlainText().startsWith("Survey history"));
  EXPECT_EQ(ts::read_file(dir_ / "hist.rtf"),
            ts::read_file(korvane::program_folder() / "korvane.rtf"));

  ScriptedDialogs dialogs;
  dialogs.expect_message(qs(dir_ / "y_FIN.CSV") + " does not exist", Answer::kOk);
  auto missing = open(dir_ / "y_FIN.CSV");
  EXPECT_TRUE(missing->text_box()->toPlainText().isEmpty());
  EXPECT_FALSE(fs::exists(dir_ / "y_FIN.CSV"));
}

TEST_F(EditorTest, ReplaceAndSave) {
  ts::write_file(dir_ / "t.csv", "1,2,3\r\n4,5\r\n");
  auto editor = open(dir_ / "t.csv");
  ScriptedDialogs dialogs;
  dialogs.expect_input("Enter text to be replaced", ",");
  dialogs.expect_input("Enter new text ", ";");
  editor->Replacement_Click();
  EXPECT_EQ(editor->text_box()->toPlainText(), "1;2;3\n4;5\n");
  dialogs.expect_input("Enter text to be replaced", std::nullopt);  // empty: unchanged
  dialogs.expect_input("Enter new text ", "x");
  editor->Replacement_Click();
  dialogs.expect_input("Enter text to be replaced", "5");
  dialogs.expect_input("Enter new text ", "");  // deletes
  editor->Replacement_Click();
  EXPECT_EQ(editor->text_box()->toPlainText(), "1;2;3\n4;\n");
  EXPECT_EQ(dialogs.shown()[0].title, "Korvane");

  dialogs.expect_save_file(std::nullopt, "RTF selection");  // cancelled: nothing written
  editor->save_Click();
  EXPECT_EQ(ts::read_file(dir_ / "t.csv"), "1,2,3\r\n4,5\r\n");
  EXPECT_EQ(state_.Edit_File, (dir_ / "t.csv").string());
  editor->save_as_Click();  // does nothing
  dialogs.expect_save_file(qs(dir_ / "t.csv"), "Text selection");
  dialogs.expect_replace(Answer::kNo);  // No, then Cancel: the file stays
  editor->Toolbar1_ButtonClick(editor->toolbar_button("save"));
  EXPECT_EQ(ts::read_file(dir_ / "t.csv"), "1,2,3\r\n4,5\r\n");
  dialogs.expect_save_file(qs(dir_ / "t.csv"), "Text selection");
  dialogs.expect_replace(Answer::kYes);
  editor->Toolbar1_ButtonClick(editor->toolbar_button("save"));
  EXPECT_EQ(ts::read_file(dir_ / "t.csv"), "1;2;3\r\n4;\r\n");
  EXPECT_EQ(dialogs.shown()[dialogs.shown().size() - 2].file.filter,
            "KORVANE Info File |*.RTF|Text files|*.txt|All files|*.*|");

  // A file loaded as rich text is saved as its plain text; a failed save says so.
  ts::write_file(dir_ / "h.rtf", "{\\rtf1 \\b Line\\b0\\par two}");
  dialogs.expect_open_file(qs(dir_ / "h.rtf"), "Text selection");
  editor->open_Click();
  // Over the formatted file another name is offered: Cancel writes nothing,
  // Yes writes h.txt and keeps h.rtf, No replaces it as the user chose.
  const std::string rtf = ts::read_file(dir_ / "h.rtf");
  const QString offer = qs(dir_ / "h.rtf") +
                        " is a formatted history file: saving writes plain text and loses its "
                        "formatting.\nSave the text as " +
                        qs(dir_ / "h.txt") + " instead ?";
  dialogs.expect_save_file(qs(dir_ / "h.rtf"), "RTF selection");
  dialogs.expect_replace(Answer::kYes);
  dialogs.expect_message(offer, Answer::kCancel);
  editor->save_Click();
  EXPECT_EQ(ts::read_file(dir_ / "h.rtf"), rtf);
  dialogs.expect_save_file(qs(dir_ / "h.rtf"), "RTF selection");
  dialogs.expect_replace(Answer::kYes);
  dialogs.expect_message(offer, Answer::kYes);
  editor->save_Click();
  EXPECT_EQ(ts::read_file(dir_ / "h.rtf"), rtf);
  EXPECT_EQ(ts::read_file(dir_ / "h.txt"), "Line\r\ntwo");
  EXPECT_EQ(state_.Edit_File, (dir_ / "h.txt").string());
  dialogs.expect_save_file(qs(dir_ / "h.rtf"), "RTF selection");
  dialogs.expect_replace(Answer::kYes);
  dialogs.expect_message(offer, Answer::kNo);
  editor->save_Click();
  EXPECT_EQ(ts::read_file(dir_ / "h.rtf"), "Line\r\ntwo");
  dialogs.expect_save_file(qs(dir_ / "none" / "h.rtf"), "RTF selection");
  dialogs.expect_message("Unable to record " + qs(dir_ / "none" / "h.rtf"), Answer::kOk,
                         korvane::Match::kContains);
  editor->save_Click();
  EXPECT_EQ(editor->text_box()->toPlainText(), "Line\ntwo");
  dialogs.expect_open_file(std::nullopt, "Text selection");  // cancelled: nothing changes
  editor->open_Click();
  EXPECT_EQ(state_.Edit_File, (dir_ / "none" / "h.rtf").string());
}

TEST_F(EditorTest, ToolbarMenusFindAndTheTextArea) {
  ts::write_file(dir_ / "f.csv", "baaa");
  auto editor = open(dir_ / "f.csv");
  const char* keys[] = {"open", "save", "print", "stop"};
  const char* tips[] = {"Open an history file", "Record the history file", "Print the history file",
                        "Exit file editor"};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(editor->toolbar_button(keys[i]), nullptr) << keys[i];
    EXPECT_EQ(editor->toolbar_button(keys[i])->toolTip(), tips[i]);
  }
  for (const char* name : {"open", "save", "save_as", "Find", "Replacement", "Font", "Print"}) {
    EXPECT_NE(editor->findChild<QAction*>(name), nullptr) << name;
  }
  ScriptedDialogs dialogs;
  dialogs.expect_input("Type the text to find", "aa");
  editor->findChild<QAction*>("Find")->trigger();
  EXPECT_EQ(editor->text_box()->textCursor().selectionStart(), 1);
  EXPECT_EQ(editor->text_box()->textCursor().selectedText(), "aa");

  dialogs.expect_input("Type the text to find", "aa");
  editor->findChild<QAction*>("Find")->trigger();
  EXPECT_EQ(editor->text_box()->textCursor().selectionStart(), 2);

  dialogs.expect_printer(false);  // the toolbar's print is the shared Print; Cancel prints nothing
  editor->Toolbar1_ButtonClick(editor->toolbar_button("print"));

  editor->show();
  editor->resize(800, 600);
  QApplication::processEvents();
  const int width = static_cast<int>(800 - 600 / korvane::twips_per_pixel_x(*editor));
  EXPECT_EQ(editor->text_box()->width(), width);
  editor->showMinimized();
  editor->resize(900, 700);
  QApplication::processEvents();
  EXPECT_EQ(editor->text_box()->width(), width);  // minimised: left as it was
  editor->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(editor->text_box()->width(), editor->width() - (800 - width));
}

TEST(EditorLife, TheRemovalOpensTheEditorOnceAndStopClosesIt) {
  ts::TempFolder dir("tablejoin-life");
  ts::write_file(dir / "L1.CSV", "1,0,0,0,400\r\n");
  ts::write_file(dir / "L2.CSV", "2,0,0,0,500\r\n");
  AddServices services;
  services.associated_program = [](std::string_view) { return std::string(); };
  services.open_document = [](const QString&) -> korvane::Status { return {}; };
  Add add(services);
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(qs(dir / "L1.CSV"));
  add.Command2_Click();
  dialogs.expect_open_file(qs(dir / "L2.CSV"));
  add.Command3_Click();
  add.Command1_Click();
  add.Command10_Click();
  QPointer<Editor> first = add.editor();
  ASSERT_FALSE(first.isNull());
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->text_box()->toPlainText().contains("1,0,0,0,400"));
  first->text_box()->setPlainText("kept");
  add.Command10_Click();
  EXPECT_EQ(add.editor(), first.data());
  EXPECT_EQ(first->text_box()->toPlainText(), "kept");
  first->Toolbar1_ButtonClick(first->toolbar_button("stop"));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  add.Command10_Click();
  ASSERT_NE(add.editor(), nullptr);
  EXPECT_TRUE(add.editor()->text_box()->toPlainText().contains("2,0,0,0,500"));
}

// With KORVANE_SCREENSHOTS=<folder>, saves the editor as tablejoin-editor.png.
TEST_F(EditorTest, Screenshot) {
  const auto picture = korvane::test_support::screenshot_path("tablejoin-editor.png");
  if (!picture) GTEST_SKIP() << "KORVANE_SCREENSHOTS not set";
  auto editor = open(dir_ / "hist.rtf");
  editor->show();
  QApplication::processEvents();
  EXPECT_TRUE(editor->grab().save(QString::fromStdString(picture->string())));
}

}  // namespace
}  // namespace tablejoin
