#include "kv16/traveltime/zoom_factors_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>

#include "kv16/project/program_state.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/dialog_double.h"

namespace kv16 {
namespace {

class ZoomWindowTest : public testing::Test {
 protected:
  void SetUp() override { display_state() = {}; }
  QComboBox* combo(Zoom& window, const char* name) { return window.findChild<QComboBox*>(name); }
};

TEST_F(ZoomWindowTest, OkAppliesTheFactorsToThePageScrollBars) {
  TravelTimePage page;
  int redraws = 0;
  Zoom window([&](const ZoomScrolls& scrolls) {
    page.set_zoom_scrolls(scrolls);
    ++redraws;
  });
  EXPECT_EQ(window.windowTitle(), "Enlargement factors");
  EXPECT_EQ(combo(window, "Combo1")->count(), 8);
  EXPECT_EQ(combo(window, "Combo2")->itemText(0), "0.5");
  combo(window, "Combo1")->setEditText("2");
  combo(window, "Combo2")->setEditText("1");
  window.findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(window.result(), QDialog::Accepted);
  auto* h = page.findChild<QScrollBar*>("HScroll1");
  auto* v = page.findChild<QScrollBar*>("VScroll1");
  EXPECT_TRUE(h->isEnabled());
  EXPECT_EQ(h->maximum(), 48);
  EXPECT_FALSE(v->isEnabled());
  EXPECT_DOUBLE_EQ(display_state().Zoom_Distance, 2);
}

TEST_F(ZoomWindowTest, CloseBoxOrARefusedFactorChangesNothing) {
  display_state().Zoom_Distance = 3;
  int redraws = 0;
  {
    Zoom window([&](const ZoomScrolls&) { ++redraws; });
    combo(window, "Combo1")->setEditText("10");
    window.reject();
  }
  EXPECT_DOUBLE_EQ(display_state().Zoom_Distance, 3);

  korvane::ScriptedDialogs dialogs;
  dialogs.expect_message("The distance factor", korvane::Answer::kOk,
                         korvane::Match::kContains);
  Zoom window([&](const ZoomScrolls&) { ++redraws; });
  combo(window, "Combo1")->setEditText("0.001");
  window.findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(redraws, 0);
  EXPECT_DOUBLE_EQ(display_state().Zoom_Distance, 3);
}

}  // namespace
}  // namespace kv16
