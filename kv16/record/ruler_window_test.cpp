#include "kv16/record/ruler_window.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdlib>
#include <string>
#include <vector>

#include "kv16/project/program_state.h"
#include "platform/canvas_widget.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

// A stand-in for the main window: SSTab1 with a 600-pixel ecran on tab 2.
class MainStandIn {
 public:
  MainStandIn() {
    window.setObjectName("QuorForm");
    tabs = new QTabWidget(&window);
    tabs->setObjectName("SSTab1");
    for (int i = 0; i < 5; ++i) tabs->addTab(new QWidget, QString("tab %1").arg(i));
    auto* ecran = new QWidget(tabs->widget(kFieldRecordTab));
    ecran->setObjectName("ecran");
    ecran->resize(600, 600);
    window.setCentralWidget(tabs);
  }
  QMainWindow window;
  QTabWidget* tabs = nullptr;
};

std::vector<std::string> printed(const korvane::Canvas& canvas) {
  std::vector<std::string> texts;
  for (const korvane::Primitive& p : canvas.recorded()) {
    if (p.kind == korvane::PrimitiveKind::kText) texts.push_back(p.text);
  }
  return texts;
}

class RulerWindowTest : public testing::Test {
 protected:
  void SetUp() override { saved_ = su_context(); }
  void TearDown() override { su_context() = saved_; }
  SU_Context saved_;
};

TEST_F(RulerWindowTest, RecordRulerIsHalfTheRecordPictureWithItsLabels) {
  MainStandIn main;
  main.tabs->setCurrentIndex(kFieldRecordTab);
  SU_Context& record = su_context();
  record.Sample_Interval = 250;
  record.Nb_Samples = 512;
  record.Last_Trace = 24;
  record.Record_First_Sample = 1;
  record.Record_Last_Sample = 512;

  RulerWindow ruler(&main.window);
  ruler.Open();
  EXPECT_TRUE(ruler.isVisible());
  EXPECT_EQ(ruler.regle()->height(), 300);
  EXPECT_TRUE(ruler.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(printed(ruler.regle()->canvas()),
            (std::vector<std::string>{" 0", " 20", " 40", " 60"}));

  ruler.regle_MouseMove(Qt::NoButton, Qt::NoModifier, 5, 144);
  EXPECT_EQ(ruler.regle()->toolTip(), " 36 ms  ");

  if (const auto picture = korvane::test_support::screenshot_path("ruler_record.png")) {
    ruler.grab().save(QString::fromStdString(picture->string()));
  }
  ruler.close();
  EXPECT_FALSE(ruler.isVisible());
  EXPECT_FALSE(ruler.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(RulerWindowTest, NoRecordOrAnotherTabDrawsNothing) {
  MainStandIn main;
  su_context() = SU_Context{};
  main.tabs->setCurrentIndex(kFieldRecordTab);
  RulerWindow empty(&main.window);
  empty.Form_Load();
  EXPECT_TRUE(printed(empty.regle()->canvas()).empty());

  su_context().Sample_Interval = 250;
  su_context().Nb_Samples = 512;
  su_context().Last_Trace = 24;
  main.tabs->setCurrentIndex(1);
  RulerWindow other(&main.window);
  other.Form_Load();
  EXPECT_TRUE(printed(other.regle()->canvas()).empty());
  other.regle_MouseMove(Qt::NoButton, Qt::NoModifier, 5, 144);
  EXPECT_EQ(other.regle()->toolTip(), "Ruler");
}

TEST_F(RulerWindowTest, TravelTimeRulerFollowsTheChartFactors) {
  MainStandIn main;
  main.tabs->setCurrentIndex(kTravelTimeTab);
  DisplayState& display = display_state();
  const DisplayState saved = display;
  display.Time_Factor = 1.5;
  display.Zoom_Time = 1;
  RulerWindow ruler(&main.window);
  ruler.Form_Load();
  const std::vector<std::string> texts = printed(ruler.regle()->canvas());
  ASSERT_EQ(texts.size(), 9u);
  EXPECT_EQ(texts.front(), "   15 ms");
  EXPECT_EQ(texts.back(), " 135 ms");
  if (const auto picture = korvane::test_support::screenshot_path("ruler_dromo.png")) {
    ruler.show();
    ruler.grab().save(QString::fromStdString(picture->string()));
  }
  display = saved;
}

}  // namespace
}  // namespace kv16
