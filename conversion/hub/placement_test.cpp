// Every window of conversion, opened from its start window's entries as the
// program registers them, lies inside the available area of the screen it
// opens on (platform/test_screens.h), and is small enough for the small
// screen of 1024 x 768.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <map>
#include <set>
#include <string>

#include "conversion/hub/hub_entries.h"
#include "conversion/hub/hub_windows.h"
#include "conversion/hub/start_window.h"
#include "conversion/hub/window_registry.h"
#include "conversion/importers/importers_windows.h"
#include "conversion/importers/mode_converter_window.h"
#include "conversion/suutil/suutil_windows.h"
#include "platform/dialog_double.h"
#include "platform/test_screens.h"

namespace conversion {
namespace {

using korvane::testing::kLargeScreen;
using korvane::testing::kSmallScreen;

void expect_inside_its_screen(const QWidget& window) {
  EXPECT_TRUE(korvane::testing::inside_screen(window));
  EXPECT_LE(window.frameGeometry().width(), kSmallScreen.width());
  EXPECT_LE(window.frameGeometry().height(), kSmallScreen.height());
}

TEST(ConversionPlacement, EveryWindowOpensInsideTheScreen) {
  WindowRegistry windows;
  register_hub_windows(windows);
  register_importers_windows(windows);
  register_suutil_windows(windows);
  register_convert_windows(windows);
  Utility start(windows);
  start.show();
  QApplication::processEvents();
  {
    SCOPED_TRACE("start window");
    expect_inside_its_screen(start);
    EXPECT_TRUE(kLargeScreen.contains(start.frameGeometry()));
  }
  std::set<std::string> names = {"XASCII2SU", "ASCII2SU"};
  for (const HubEntry& entry : hub_entries()) {
    if (entry.action == EntryAction::kWindow) names.insert(std::string(entry.target));
  }
  // The boxes that windows show while they load (a missing file of the
  // program folder).
  const std::map<std::string, QString> load_boxes = {{"vibro", " does not exists!"}};
  int opened = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    korvane::ScriptedDialogs dialogs;
    if (const auto box = load_boxes.find(name); box != load_boxes.end()) {
      dialogs.expect_message(box->second, korvane::Answer::kOk, korvane::Match::kContains);
    }
    QWidget* window = windows.show(QString::fromStdString(name));
    if (window == nullptr) continue;
    ++opened;
    QApplication::processEvents();
    expect_inside_its_screen(*window);
    window->close();
    QApplication::processEvents();
  }
  EXPECT_EQ(opened, static_cast<int>(names.size())) << "every entry's window exists";
}

}  // namespace
}  // namespace conversion
