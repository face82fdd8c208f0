// The `Utility` window, conversion's start window, on the offscreen platform:
// its dispatcher, launchers, hover help and manual.
#include "conversion/hub/start_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QThread>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "conversion/hub/window_registry.h"
#include "platform/dialog_double.h"
#include "shared/test_support.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::EnvGuard;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Every window and tool the table names, as plain stand-ins; counts how
// often each was built or run.
struct StandIns {
  WindowRegistry registry;
  std::map<QString, int> builds;
  std::map<QString, int> runs;

  StandIns() {
    std::set<QString> names = {"XASCII2SU", "ASCII2SU"};
    for (const HubEntry& entry : hub_entries()) {
      if (entry.action == EntryAction::kWindow) names.insert(qs(entry.target));
      if (entry.action == EntryAction::kTool) {
        const QString tool = qs(entry.target);
        registry.add_tool(tool, [this, tool] { ++runs[tool]; });
      }
    }
    for (const QString& name : names) {
      registry.add({name,
                    [this, name] {
                      ++builds[name];
                      auto window = std::make_unique<QWidget>();
                      window->setObjectName(name);
                      return window;
                    },
                    OnClose::kHide});
    }
  }

  bool shown(const QString& name) const {
    const QWidget* window = registry.find(name);
    return window != nullptr && window->isVisible();
  }
};

class UtilityTest : public testing::Test {
 protected:
  UtilityTest() {
    env_.set("KORVANE_BIN_DIR", program_.path().c_str());
    window_ = std::make_unique<Utility>(stand_ins_.registry,
                                        UtilityOptions{.on_close = [this] { ++closes_; }}, state_);
    window_->show();
  }

  template <typename T = QAbstractButton>
  T* control(const char* name) {
    T* found = window_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void click(const char* name) {
    if (QAbstractButton* button = control(name)) button->click();
  }
  static void enter(QWidget* widget) {
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(widget, &event);
  }
  static void press(QWidget* widget) {
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(2, 2));
  }

  // The build's program folder, before the test puts its own in its place.
  const fs::path built_ = korvane::test_support::build_program_folder();
  TempFolder program_{"korvane conv program"};
  EnvGuard env_;
  ConversionState state_;
  StandIns stand_ins_;
  int closes_ = 0;
  std::unique_ptr<Utility> window_;
};

TEST_F(UtilityTest, OpensOnTheConversionTabWithNoEntryChosen) {
  EXPECT_EQ(window_->windowTitle(), "SU file utilities 1.2");
  EXPECT_EQ(window_->size(), QSize(555, 543));
  EXPECT_EQ(control<QTabWidget>("SSTab1")->currentIndex(), 1);
  EXPECT_EQ(control<QTabWidget>("SSTab1")->tabText(0), " General modules");
  EXPECT_TRUE(control<QRadioButton>("Option21")->isChecked());
  EXPECT_FALSE(control<QRadioButton>("Option21")->isVisible());
  EXPECT_EQ(state_.CrLf, "\r\n");
  EXPECT_FALSE(control<QCheckBox>("Check1")->isChecked());
}

TEST_F(UtilityTest, EveryEntryOpensItsWindowAndSetsItsMode) {
  struct Row {
    const char* entry;
    const char* window;
    ConversionMode mode;  // kNone: left as it was
  };
  const Row rows[] = {
      {"Option2", "SEGY", ConversionMode::kSegy2Su},
      {"Option3", "Convert", ConversionMode::kKgsi2Su},
      {"Option4", "es1225", ConversionMode::kNone},
      {"Option5", "abem", ConversionMode::kNone},
      {"Option6", "DOLANG", ConversionMode::kNone},
      {"Option7", "quorforme", ConversionMode::kNone},
      {"Option9", "Convert", ConversionMode::kKgs2Su},
      {"Option10", "oyo", ConversionMode::kNone},
      {"Option14", "Bison", ConversionMode::kNone},
      {"Option13", "Convert", ConversionMode::kSegd2Su},
      {"Option16", "pasi", ConversionMode::kNone},
      {"Option19", "Ambrogeo", ConversionMode::kNone},
      {"Option20", "SEGB", ConversionMode::kNone},
      {"Option25", "Bison2su", ConversionMode::kNone},
      {"Commandp4", "Add_SU_files", ConversionMode::kNone},
      {"Command12", "Add_file", ConversionMode::kNone},
      {"Commandp12", "reversex", ConversionMode::kNone},
      {"Command9", "rezize", ConversionMode::kNone},
      {"Commandp5", "spliter", ConversionMode::kNone},
  };
  control<QTabWidget>("SSTab1")->setCurrentIndex(0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    const bool option = QString(row.entry).startsWith("Option");
    control<QTabWidget>("SSTab1")->setCurrentIndex(option ? 1 : 0);
    state_.Conversion_Mode = ConversionMode::kKgsi2Su;
    const int built = stand_ins_.builds[row.window];
    click(row.entry);
    EXPECT_TRUE(stand_ins_.shown(row.window));
    EXPECT_EQ(state_.Conversion_Mode,
              row.mode == ConversionMode::kNone ? ConversionMode::kKgsi2Su : row.mode);
    if (option) {
      EXPECT_TRUE(control(row.entry)->isChecked());
    }
    // Again, on the entry already chosen: the same window comes forward.
    QWidget* first = stand_ins_.registry.find(row.window);
    stand_ins_.registry.find(row.window)->hide();
    click(row.entry);
    EXPECT_EQ(stand_ins_.registry.find(row.window), first);
    EXPECT_TRUE(stand_ins_.shown(row.window));
    EXPECT_EQ(stand_ins_.builds[row.window], built == 0 ? 1 : built);
  }
  EXPECT_EQ(stand_ins_.builds["Convert"], 1);
  EXPECT_EQ(stand_ins_.builds["SEGY"], 1);

  control<QTabWidget>("SSTab1")->setCurrentIndex(0);
  click("Command8");
  click("Command5");
  EXPECT_EQ(stand_ins_.runs["pick_edit"], 1);
  EXPECT_EQ(stand_ins_.runs["zip"], 1);
}

TEST_F(UtilityTest, SegyNeverOpensTheModeDrivenConverter) {
  click("Option2");
  EXPECT_TRUE(stand_ins_.shown("SEGY"));
  EXPECT_EQ(stand_ins_.registry.find("Convert"), nullptr);
  EXPECT_EQ(state_.Conversion_Mode, ConversionMode::kSegy2Su);
}

TEST_F(UtilityTest, TheAsciiAnswerChoosesTheImporter) {
  struct Row {
    std::optional<QString> answer;
    const char* window;
  };
  const Row rows[] = {{"1", "XASCII2SU"}, {"1.0", "XASCII2SU"},      {" 1", "XASCII2SU"},
                      {"2", "ASCII2SU"},  {"0", "ASCII2SU"},         {"abc", "ASCII2SU"},
                      {"", "ASCII2SU"},   {std::nullopt, "ASCII2SU"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.answer.value_or("(cancel)").toStdString());
    for (const char* name : {"XASCII2SU", "ASCII2SU"}) {
      if (QWidget* w = stand_ins_.registry.find(name)) w->hide();
    }
    ScriptedDialogs dialogs;
    dialogs.expect_input(qs(kAsciiQuestion), row.answer);
    click("Option23");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].default_text, "1");
    EXPECT_EQ(dialogs.shown()[0].title, "Zaderav Adud irar Iduziri 1.0");
    EXPECT_TRUE(stand_ins_.shown(row.window));
    EXPECT_FALSE(
        stand_ins_.shown(row.window == std::string("ASCII2SU") ? "XASCII2SU" : "ASCII2SU"));
  }
}

TEST_F(UtilityTest, HiddenEntriesStayHiddenAndDisabledOnesDisabled) {
  for (int tab = 0; tab < 3; ++tab) {
    control<QTabWidget>("SSTab1")->setCurrentIndex(tab);
    for (const HubEntry& entry : hub_entries()) {
      SCOPED_TRACE(std::string(entry.name));
      QAbstractButton* button = control(std::string(entry.name).c_str());
      ASSERT_NE(button, nullptr);
      if (entry.state == EntryState::kHidden || entry.place == EntryPlace::kRadarFrame ||
          entry.place == EntryPlace::kReverseFrame) {
        EXPECT_FALSE(button->isVisible());
      }
      if (entry.state == EntryState::kDisabled) {
        EXPECT_FALSE(button->isEnabled());
      }
      const bool on_tab = (entry.place == EntryPlace::kGeneralTab) == (tab == 0) &&
                          entry.place != EntryPlace::kRadarFrame &&
                          entry.place != EntryPlace::kReverseFrame && tab != 2;
      if (entry.state != EntryState::kHidden && on_tab) {
        EXPECT_TRUE(button->isVisible());
      }
    }
  }
  EXPECT_EQ(control("OptionSEG2")->toolTip(), "Start from main meu FILE");
}

TEST(UtilityRegistry, AnEntryWhoseWindowIsNotRegisteredStaysDisabled) {
  WindowRegistry registry;
  registry.add({"SEGY", [] { return std::make_unique<QWidget>(); }, OnClose::kHide});
  ConversionState state;
  Utility window(registry, {.on_close = [] {}}, state);
  auto enabled = [&](const char* name) {
    return window.findChild<QAbstractButton*>(name)->isEnabled();
  };
  EXPECT_TRUE(enabled("Option2"));
  EXPECT_FALSE(enabled("Option3"));
  EXPECT_FALSE(enabled("Option23")) << "neither ASCII importer is there";
  EXPECT_FALSE(enabled("Commandp4"));
  EXPECT_FALSE(enabled("Command8")) << "no pick edit tool";
  for (const char* launcher : {"Option29", "Commandp6", "Commandp21", "Commandp22"}) {
    EXPECT_TRUE(enabled(launcher)) << launcher;
  }
}

TEST_F(UtilityTest, LaunchersReportWhatIsMissing) {
  const QString folder = QString::fromStdString(program_.path().string());
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(folder + "/SU2SEG2.EXE" + "is missing", Answer::kOk);
    click("Option29");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Zaderav Adud irar Iduziri 1.0");
  }
  control<QTabWidget>("SSTab1")->setCurrentIndex(0);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Unable to shell application:" + folder + "/picker", Answer::kOk);
    dialogs.expect_message("Unable to shell application:" + folder + "/PICKERY.EXE", Answer::kOk);
    click("Commandp21");
    click("Commandp22");
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, "KELTO");
    EXPECT_EQ(dialogs.shown()[1].title, "KELTO");
  }
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("If you installed The RENAME FreeWare (found on CD) click YES",
                           Answer::kYes);
    dialogs.expect_message("RENAME must be in the c:\\program files\\The Rename folder",
                           Answer::kOk);
    dialogs.expect_message("If you installed The RENAME FreeWare (found on CD) click YES",
                           Answer::kNo);
    dialogs.expect_message("Install RENAME from CD-ROM...", Answer::kOk);
    click("Commandp6");
    click("Commandp6");
    ASSERT_EQ(dialogs.shown().size(), 4u);
    EXPECT_EQ(dialogs.shown()[1].title, "KELTO");
    EXPECT_EQ(dialogs.shown()[3].title, "Zaderav Adud irar Iduziri 1.0");
  }
}

TEST_F(UtilityTest, AFoundOutsideProgramStartsWithoutABox) {
  // The program leaves a mark in its working folder, the program folder.
  const fs::path program = program_ / "su2seg2";
  write_file(program, "#!/bin/sh\necho started > \"$PWD/mark\"\n");
  ::chmod(program.c_str(), 0755);
  click("Option29");  // a box would fail the test
  for (int i = 0; i < 100 && !fs::exists(program_ / "mark"); ++i) QThread::msleep(50);
  EXPECT_TRUE(fs::exists(program_ / "mark"));
}

TEST_F(UtilityTest, HoverMakesButtonsBoldWithTheirHelpUntilAPressOnTheTabs) {
  control<QTabWidget>("SSTab1")->setCurrentIndex(0);
  QAbstractButton* reverse = control("Commandp12");
  enter(reverse);
  EXPECT_TRUE(reverse->font().bold());
  EXPECT_EQ(reverse->text(), "Reverse channel in selected SU file");
  const QString help = control<QPlainTextEdit>("Text1")->toPlainText();
  EXPECT_TRUE(help.startsWith("Use this module to reverse one or many selected channels"));
  EXPECT_TRUE(help.endsWith("Press REVERSE to modify the SU file"));
  EXPECT_EQ(help.count('\n'), 7);

  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(reverse, &leave);
  EXPECT_EQ(reverse->text(), "Reverse channel in selected SU file") << "the caption came back";
  EXPECT_TRUE(reverse->font().bold());

  press(control<QTabWidget>("SSTab1")->tabBar());
  EXPECT_FALSE(reverse->font().bold());
  EXPECT_EQ(reverse->text(), "Reverse channel in selected SU file");

  control<QTabWidget>("SSTab1")->setCurrentIndex(1);
  QAbstractButton* segy = control("Option2");
  QAbstractButton* segb = control("Option20");
  QAbstractButton* quit = control("Command2");
  enter(segy);
  enter(segb);
  enter(quit);
  EXPECT_TRUE(segy->font().bold());
  EXPECT_FALSE(segb->font().bold());
  EXPECT_TRUE(quit->font().bold());
  EXPECT_EQ(control<QPlainTextEdit>("Text1")->toPlainText(), help) << "Quit set a help text";
  QMouseEvent move(QEvent::MouseMove, QPointF(3, 30), QPointF(3, 30), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(window_->findChild<QWidget*>("Frame1"), &move);
  EXPECT_FALSE(segy->font().bold());
  EXPECT_TRUE(quit->font().bold()) << "the frame restores only its entries";
}

TEST_F(UtilityTest, TheInfoTabShowsTheManualWhenThereIsOne) {
  QTabWidget* tabs = control<QTabWidget>("SSTab1");
  QTextEdit* box = control<QTextEdit>("RichTextBox1");
  tabs->setCurrentIndex(2);
  EXPECT_EQ(box->toPlainText(), "") << "no manual";

  fs::create_directories(program_ / "manual");
  write_file(program_ / "manual" / "Utility.RTF",
             "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Caf\\'e9 \\u8364? 5\\par second}");
  tabs->setCurrentIndex(1);
  tabs->setCurrentIndex(2);
  EXPECT_EQ(box->toPlainText(), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC 5\nsecond"));

  write_file(program_ / "manual" / "Utility.RTF", "plain text, no RTF");
  tabs->setCurrentIndex(0);
  tabs->setCurrentIndex(2);
  EXPECT_EQ(box->toPlainText(), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC 5\nsecond"));
}

TEST_F(UtilityTest, InfoShowsItsTenLines) {
  ScriptedDialogs dialogs;
  dialogs.expect_message("Select the type of file and press on CONVERT\r\n", Answer::kOk,
                         Match::kContains);
  click("Command3");
  ASSERT_EQ(dialogs.shown().size(), 1u);
  const QString text = dialogs.shown()[0].text;
  EXPECT_EQ(text.count("\r\n"), 10);
  EXPECT_TRUE(text.contains(QString::fromUtf8(
      " If you are familiar with \xC2\xA8seismic data use OTHER FILE TO SU menu !\r\n")));
  EXPECT_TRUE(text.endsWith(" This module can convert nearly all type of seismic file \r\n"));
  EXPECT_EQ(dialogs.shown()[0].title, "Zaderav Adud irar Iduziri 1.0");
}

TEST_F(UtilityTest, ClosingTheStartWindowEndsTheProgramWithOtherWindowsOpen) {
  click("Option4");
  ASSERT_TRUE(stand_ins_.shown("es1225"));
  click("Command2");
  EXPECT_EQ(closes_, 1);
  EXPECT_FALSE(window_->isVisible());
}

// A look at the three tabs: KORVANE_SCREENSHOTS=<folder> gives
// utility-0.png to utility-2.png.
TEST_F(UtilityTest, Screenshot) {
  if (!korvane::test_support::screenshot_path("utility-0.png"))
    GTEST_SKIP() << "KORVANE_SCREENSHOTS not set";
  fs::create_directories(program_ / "manual");
  fs::copy_file(built_ / "manual" / "utility.rtf", program_ / "manual" / "utility.rtf");
  for (int tab = 0; tab < 3; ++tab) {
    control<QTabWidget>("SSTab1")->setCurrentIndex(tab);
    if (tab == 0) enter(control("Commandp4"));
    QApplication::processEvents();
    const auto picture =
        korvane::test_support::screenshot_path("utility-" + std::to_string(tab) + ".png");
    EXPECT_TRUE(window_->grab().save(QString::fromStdString(picture->string())));
  }
}

}  // namespace
}  // namespace conversion
