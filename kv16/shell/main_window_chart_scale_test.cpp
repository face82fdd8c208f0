// The entries of the main window that open the velocity colour scale and
// the enlargement factors, and the toolbar's "find" and "nozoom".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "kv16/project/program_state.h"
#include "kv16/shell/main_window.h"
#include "platform/dialog_double.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::ScriptedDialogs;

// Runs `act` on the modal window named `name` once it shows; `seen` tells
// whether it did. Gives up after about five seconds.
void on_modal(const char* name, bool& seen, std::function<void(QWidget*)> act, int tries = 0) {
  QTimer::singleShot(20, [name, &seen, act, tries] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->objectName() != name) {
      if (tries < 250) on_modal(name, seen, act, tries + 1);
      return;
    }
    seen = true;
    act(modal);
  });
}

class ChartScaleEntriesTest : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = {};
    display_state() = {};
    settings() = {};
    window_ = std::make_unique<MainWindow>();
    window_->resize(1280, 900);
  }
  void TearDown() override {
    window_.reset();
  }
  QAction* entry(const char* name) { return window_->findChild<QAction*>(name); }
  QScrollBar* scroll(const char* name) { return window_->findChild<QScrollBar*>(name); }

  std::unique_ptr<MainWindow> window_;
};

TEST_F(ChartScaleEntriesTest, ColourByVelocityChecksItselfAndOpensTheScaleWindow) {
  ASSERT_NE(entry("color_2"), nullptr);
  ASSERT_TRUE(entry("color_2")->isEnabled());
  bool seen = false;
  on_modal("Color_Cx", seen, [](QWidget* modal) {
    modal->findChild<QLineEdit*>("Text1_0")->setText("250.7");
    modal->findChild<QPushButton*>("Command1")->click();
    modal->close();
  });
  entry("color_2")->trigger();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(settings().Color_By_Velocity);
  EXPECT_TRUE(entry("color_2")->isChecked());
  EXPECT_FALSE(entry("color_1")->isChecked());
  EXPECT_EQ(settings().velocity_classes.Velocity_Limits[1], 250);
}

TEST_F(ChartScaleEntriesTest, EnlargementFactorsSetTheChartScrollBars) {
  ASSERT_NE(entry("ZZ"), nullptr);
  window_->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(0);
  bool seen = false;
  on_modal("Zoom", seen, [](QWidget* modal) {
    modal->findChild<QComboBox*>("Combo1")->setEditText("7");
    modal->findChild<QComboBox*>("Combo2")->setEditText("4");
    modal->findChild<QPushButton*>("Command1")->click();
  });
  entry("ZZ")->trigger();
  ASSERT_TRUE(seen);
  EXPECT_DOUBLE_EQ(display_state().Zoom_Distance, 7);
  EXPECT_DOUBLE_EQ(display_state().Zoom_Time, 4);
  EXPECT_TRUE(scroll("HScroll1")->isEnabled());
  EXPECT_EQ(scroll("HScroll1")->maximum(), 82);
  EXPECT_TRUE(scroll("VScroll1")->isEnabled());
  EXPECT_EQ(scroll("VScroll1")->maximum(), 75);

  // "No more zoom" puts everything back.
  scroll("HScroll1")->setValue(20);
  display_state().HScroll_Value = 20;
  window_->Toolbar1_ButtonClick("nozoom");
  EXPECT_DOUBLE_EQ(display_state().Zoom_Distance, 1);
  EXPECT_DOUBLE_EQ(display_state().Zoom_Time, 1);
  EXPECT_EQ(display_state().HScroll_Value, 0);
  EXPECT_FALSE(scroll("HScroll1")->isEnabled());
  EXPECT_FALSE(scroll("VScroll1")->isEnabled());
  EXPECT_EQ(scroll("HScroll1")->value(), 0);
}

TEST_F(ChartScaleEntriesTest, FactorsWindowOpensOnlyOnTheChartOutsideSections) {
  auto* tabs = window_->findChild<QTabWidget*>("SSTab1");
  display_state().Zoom_Distance = 3;
  bool seen = false;
  on_modal("Zoom", seen, [](QWidget* modal) { modal->close(); });
  tabs->setCurrentIndex(2);
  entry("ZZ")->trigger();
  tabs->setCurrentIndex(0);
  display_state().Mode_Affichage = "Profil2";
  window_->Toolbar1_ButtonClick("find");
  EXPECT_FALSE(seen);
  EXPECT_DOUBLE_EQ(display_state().Zoom_Distance, 3);

  // In mode "BI" the toolbar says so and opens nothing.
  display_state().Mode_Affichage = "BI";
  ScriptedDialogs dialogs;
  dialogs.expect_message("Not available with this display", Answer::kOk);
  window_->Toolbar1_ButtonClick("find");
  EXPECT_EQ(dialogs.pending(), 0u);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].icon, korvane::Icon::kCritical);

  // Elsewhere it opens the window, whose close box changes nothing.
  display_state().Mode_Affichage = "DROMO";
  window_->Toolbar1_ButtonClick("find");
  EXPECT_TRUE(seen);
  EXPECT_DOUBLE_EQ(display_state().Zoom_Distance, 3);
}

}  // namespace
}  // namespace kv16
