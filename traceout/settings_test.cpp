#include "traceout/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/test_support.h"

namespace traceout {
namespace {

TEST(TraceoutSettings, NoFileGivesTheDefaults) {
  TraceoutState state;
  const SettingsFields fields = Lecture_Parametres(state, korvane::Profile{});
  EXPECT_EQ(state.Graphical_Prog, " ");
  EXPECT_EQ(state.Large_plot, 2000);
  EXPECT_EQ(state.Haut_plot, 2000);
  EXPECT_EQ(state.Enlarge, 1);
  EXPECT_EQ(state.Time_plot, 0);
  EXPECT_EQ(state.Time_Line, 100);
  EXPECT_EQ(state.Label_Spacing, 5);
  EXPECT_EQ(fields.Text4.substr(0, 5), "35.27");  // the field's rule rounds it to 35
  EXPECT_EQ(fields.Text6, "0");
  EXPECT_EQ(fields.Text13, "West");
  EXPECT_EQ(fields.Text14, "East");
  EXPECT_EQ(fields.checks, SettingsChecks{});
  EXPECT_EQ(fields.checks.egal, 1);
}

TEST(TraceoutSettings, ValuesReadBackAsTheyWereWritten) {
  const std::string program(60, 'p');
  const auto profile = korvane::Profile::from_text(
      "[Draw_Parameter]\r\nGraphical_Prog=/opt/" + program +
      "\r\nLarge_plot=8505\r\n"
      "Enlarge=1.5\r\negal=0\r\ncrop=1\r\nfold=7\r\ntopo=x\r\nOrient1=SW\r\n");
  TraceoutState state;
  const SettingsFields fields = Lecture_Parametres(state, profile);
  EXPECT_EQ(state.Graphical_Prog, "/opt/" + program);  // whole, not cut to 49
  EXPECT_EQ(state.Large_plot, 8505);
  EXPECT_EQ(fields.Text4, "150");
  EXPECT_EQ(fields.Text12, "1.5");
  EXPECT_EQ(fields.Text13, "SW");
  EXPECT_EQ(fields.checks.egal, 0);
  EXPECT_EQ(fields.checks.crop, 1);
  EXPECT_EQ(fields.checks.fold, 0);  // not a check-box value
  EXPECT_EQ(fields.checks.topo, 0);
}

TEST(TraceoutSettings, WrittenInTheirOrderAndPlainForm) {
  TraceoutState state;
  state.Graphical_Prog = "/usr/bin/inkscape";
  state.Large_plot = 8505;
  state.Enlarge = 1.5;
  state.Time_plot = 250;
  state.Time_Line = 0.5;
  SettingsChecks checks;
  checks.crop = 1;
  checks.velocity = 2;
  korvane::Profile profile;
  ASSERT_TRUE(Ecriture_Parametres(state, "West", "East", checks, profile));
  const auto lines = korvane::test_support::crlf_lines(profile.text());
  const std::vector<std::string> expected = {"[Draw_Parameter]", "Graphical_Prog=/usr/bin/inkscape",
                                             "Enlarge=1.5",      "Large_plot=8505",
                                             "Haut_plot=2000",   "Time_plot=250",
                                             "Time_Line=0.5",    "Label_Spacing=5",
                                             "Orient1=West",     "Orient2=East",
                                             "egal=1",           "fold=0",
                                             "inverse=0",        "topo=0",
                                             "time=0",           "dead=0",
                                             "velocity=2",       "crop=1"};
  EXPECT_EQ(lines, expected);
  TraceoutState again;
  Lecture_Parametres(again, profile);
  EXPECT_EQ(again.Graphical_Prog, state.Graphical_Prog);
  EXPECT_EQ(again.Enlarge, 1.5);
}

}  // namespace
}  // namespace traceout
