#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "kv16/velocity/dip_window.h"
#include "kv16/velocity/velocity_line_window.h"
#include "platform/dialog_double.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::ScriptedDialogs;

TEST(DipWindow, ComputesAtEveryChangeWithThePositiveDipUpDip) {
  DipWindow window;
  EXPECT_EQ(window.windowTitle(), "Korvane Dip computation");
  EXPECT_EQ(window.box(4)->text(), "0");  // until a box changes
  window.box(1)->setText("0500");  // the defaults, computed
  EXPECT_EQ(window.box(4)->text(), "-1");
  struct Case {
    const char *v1, *up, *down, *dip;
  };
  const Case cases[] = {
      {"500", "1183", "872", "5"},  // the velocity line's 5 degrees, back
      {"500", "872", "1183", "-5"},
      {"500", "2500", "2000", "1"},
      {"500", "400", "2000", ""},  // no head wave up-dip
      {"", "2000", "2500", ""},
  };
  for (const Case& c : cases) {
    window.box(1)->setText(c.v1);
    window.box(2)->setText(c.up);
    window.box(3)->setText(c.down);
    EXPECT_EQ(window.box(4)->text(), c.dip) << c.v1 << " " << c.up << " " << c.down;
  }
  window.close();
  EXPECT_EQ(window.box(2)->text(), "2000");
  EXPECT_EQ(window.box(4)->text(), "0");
}

TEST(VelocityLineWindow, ApparentVelocitiesOfADippingRefractor) {
  ScriptedDialogs dialogs;
  VelocityLineWindow window;
  EXPECT_EQ(window.down_dip_text(), " ");
  EXPECT_FALSE(window.box(1)->isEnabled());
  window.Command1_Click();  // untouched defaults
  EXPECT_EQ(window.down_dip_text(), "1000");
  EXPECT_EQ(window.up_dip_text(), "1000");
  EXPECT_FALSE(window.isVisible());

  window.box(3)->setText("5");
  EXPECT_TRUE(window.box(1)->isEnabled());
  EXPECT_EQ(window.down_dip_text(), "872");
  EXPECT_EQ(window.up_dip_text(), "1183");
  window.box(3)->setText("40");
  EXPECT_EQ(window.down_dip_text(), "532");
  EXPECT_EQ(window.up_dip_text(), "");  // beyond the critical angle

  dialogs.expect_message("Velocity 2 must be > Velocity 1", Answer::kOk);
  window.box(3)->setText("0");
  window.box(1)->setText("1000");
  EXPECT_EQ(window.down_dip_text(), "1001");
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(window.box(2)->text(), "1000");
}

}  // namespace
}  // namespace kv16
