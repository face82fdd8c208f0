// The Utility menu's SU header tools, opened from the main window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "kv16/project/program_state.h"
#include "kv16/shell/main_window.h"
#include "kv16/suheader/header_window.h"
#include "kv16/suheader/renumber_window.h"
#include "platform/dialog_double.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::test_support::EnvGuard;
using korvane::test_support::TempFolder;

class SuHeaderMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(program_folder_);
    env_.set("KORVANE_BIN_DIR", program_folder_.c_str());
    project_model() = {};
    display_state() = {};
    su_context() = {};
    settings() = {};
    window_ = std::make_unique<MainWindow>();
  }
  void TearDown() override { window_.reset(); }

  TempFolder folder_;
  const fs::path program_folder_ = folder_ / "program folder";
  EnvGuard env_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(SuHeaderMenuTest, UpdateTraceNumberOpensOneModalWindowAfreshEachTime) {
  korvane::ScriptedDialogs dialogs;  // any box would fail the test
  QAction* entry = window_->findChild<QAction*>("Fldrec");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isEnabled());

  std::vector<QWidget*> shown;
  std::vector<QString> channels;
  for (int opening = 0; opening < 2; ++opening) {
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      shown.push_back(modal);
      if (auto* window = qobject_cast<suheader::UpdateFldrWindow*>(modal)) {
        auto* text3 = window->findChild<QLineEdit*>("Text3");
        channels.push_back(text3->text());
        text3->setText("12");
        window->close();
      }
    });
    entry->trigger();
  }
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_NE(shown[0], nullptr);
  EXPECT_EQ(shown[0]->objectName(), "Update_FLDR");
  EXPECT_EQ(shown[0], shown[1]);
  EXPECT_EQ(channels, (std::vector<QString>{"24", "24"}));
  EXPECT_EQ(dialogs.shown().size(), 0u);
}

TEST_F(SuHeaderMenuTest, HeaderEditingLoadsTheProjectsSuFileEachOpening) {
  const fs::path su = folder_ / "line.su";
  std::vector<sutools::testing::TestTrace> traces;
  for (int i = 1; i <= 48; ++i) traces.push_back(sutools::testing::make_trace(4, 250, {{"tracl", i}}));
  sutools::testing::write_su(su, traces);
  project_model().SU_File = su.string();
  korvane::ScriptedDialogs dialogs;
  QAction* entry = window_->findChild<QAction*>("headerx");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isEnabled());

  std::vector<QString> first_boxes;
  std::vector<QWidget*> shown;
  for (int opening = 0; opening < 2; ++opening) {
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      shown.push_back(modal);
      if (auto* window = qobject_cast<suheader::HeaderWindow*>(modal)) {
        auto* xtext3 = window->findChild<QLineEdit*>("xText3");
        first_boxes.push_back(xtext3->text());
        xtext3->setText("5");
        window->close();
      }
    });
    entry->trigger();
  }
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_NE(shown[0], nullptr);
  EXPECT_EQ(shown[0]->objectName(), "Header");
  EXPECT_EQ(shown[0], shown[1]);
  EXPECT_EQ(first_boxes, (std::vector<QString>{"100", "100"}));
  EXPECT_EQ(su_context().Trace_Count, 48);
  EXPECT_EQ(dialogs.shown().size(), 0u);
}

// In the window the menu opens, a word number typed into the transfer tab's
// list chooses that word; one the list does not hold is refused at once and
// never becomes a 91st entry.
TEST_F(SuHeaderMenuTest, TransferListTakesTypedWordsOfTheListOnly) {
  const fs::path su = folder_ / "line.su";
  sutools::testing::write_su(su, {sutools::testing::make_trace(4, 250, {{"tracl", 1}})});
  project_model().SU_File = su.string();
  int count_after_91 = 0;
  int index_after_86 = -2;
  int index_after_91 = -2;
  korvane::ScriptedDialogs dialogs;
  dialogs.expect_message("\"91\" names no word of the list", korvane::Answer::kOk,
                         korvane::Match::kContains);
  QTimer::singleShot(0, [&] {
    auto* window = qobject_cast<suheader::HeaderWindow*>(QApplication::activeModalWidget());
    if (window == nullptr) return;
    window->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);
    window->findChild<QRadioButton*>("Optionc2")->click();
    auto* list = window->findChild<QComboBox*>("Comboc1");
    auto type = [list](const char* text) {
      list->lineEdit()->selectAll();
      QTest::keyClicks(list->lineEdit(), text);
      QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    };
    type("86");
    index_after_86 = list->currentIndex();
    type("91");
    index_after_91 = list->currentIndex();
    count_after_91 = list->count();
    window->close();
  });
  window_->findChild<QAction*>("headerx")->trigger();
  EXPECT_EQ(index_after_86, 85);
  EXPECT_EQ(index_after_91, 85);
  EXPECT_EQ(count_after_91, 90);
  EXPECT_EQ(dialogs.pending(), 0u);
}

}  // namespace
}  // namespace kv16
