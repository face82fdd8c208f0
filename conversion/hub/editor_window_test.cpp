// conversion's text editor window, opened through the registry as the start
// window opens it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTextEdit>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/editor_window.h"
#include "conversion/hub/hub_windows.h"
#include "conversion/hub/window_registry.h"
#include "platform/dialog_double.h"
#include "shared/test_support.h"

namespace conversion {
namespace {

using korvane::Answer;
using korvane::ScriptedDialogs;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

QString shown_text(QWidget* window) {
  auto* box = window->findChild<QTextEdit*>("RichTextBox1");
  return box ? box->toPlainText() : QString("<no RichTextBox1>");
}

class EditorWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = state().Edit_File;
    register_hub_windows(registry_);
  }
  void TearDown() override { state().Edit_File = saved_; }
  WindowRegistry registry_;
  TempFolder folder_{"editor-window"};
  std::string saved_;
};

TEST_F(EditorWindowTest, ShowsTextFilesAndRtfAsTheirText) {
  write_file(folder_ / "results.csv", "Station;Depth\r\n1;2.5\r\n2;3\r\n");
  write_file(folder_ / "notes.rtf",
             "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Line \\'e9one\\par Line two}");
  state().Edit_File = (folder_ / "results.csv").string();
  QWidget* window = registry_.show("editor");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(shown_text(window), "Station;Depth\n1;2.5\n2;3\n");
  EXPECT_FALSE(window->isModal());
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  state().Edit_File = (folder_ / "notes.rtf").string();
  window = registry_.show("editor");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(shown_text(window), QString::fromUtf8("Line \xc3\xa9one\nLine two"))
      << "closing did not unload the window";
}

TEST_F(EditorWindowTest, ASecondShowKeepsTheTextTyped) {
  write_file(folder_ / "a.txt", "abc");
  state().Edit_File = (folder_ / "a.txt").string();
  QWidget* window = registry_.show("editor");
  ASSERT_NE(window, nullptr);
  window->findChild<QTextEdit*>("RichTextBox1")->setPlainText("typed");
  state().Edit_File = (folder_ / "other.txt").string();
  EXPECT_EQ(registry_.show("editor"), window);
  EXPECT_EQ(shown_text(window), "typed");
}

TEST_F(EditorWindowTest, AMissingFileIsNamedInABox) {
  const std::string path = (folder_ / "gone.txt").string();
  state().Edit_File = path;
  ScriptedDialogs dialogs;
  dialogs.expect_message(QString::fromStdString(path) + " file does not exists ", Answer::kOk);
  QWidget* window = registry_.show("editor");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(shown_text(window), "");
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].title, "KELTO");
}

}  // namespace
}  // namespace conversion
