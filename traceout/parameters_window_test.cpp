#include "traceout/parameters_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <filesystem>

#include "platform/dialog_double.h"
#include "platform/file_date.h"
#include "platform/print_preview.h"
#include "shared/profile.h"
#include "shared/test_support.h"
#include "traceout/settings.h"
#include "traceout/traceout_test_support.h"

namespace traceout {
namespace {

using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::TempFolder;

class CountingSink final : public korvane::PrintSink {
 public:
  int printed = 0;
  korvane::Status print(const korvane::PageDocument&) override {
    ++printed;
    return {};
  }
};

class ParametersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove(settings_path());
    korvane::apply_printer_change({.paper = QPageSize::A4, .orientation = QPageLayout::Portrait});
  }
  void TearDown() override { std::filesystem::remove(settings_path()); }

  // A window started with `command_line`.
  std::unique_ptr<Parameters> start(const QString& command_line = {}) {
    auto window = std::make_unique<Parameters>(state);
    window->Form_Load(command_line);
    window->resize(1200, 900);
    // Room for the labels: no message about the upper margin.
    window->findChild<QLineEdit*>("Text9")->setText("40");
    return window;
  }
  // A section of `traces` traces of 1000 samples at 250 µs.
  std::filesystem::path line(int traces = 48, const std::string& name = "line1.su") {
    const auto path = folder / name;
    testing::write_section(path, traces, 1000, 250, {},
                           [](int t, int s) { return static_cast<float>(std::sin(s * 0.05 + t)); });
    return path;
  }
  template <typename T>
  static T* find(Parameters& w, const char* name) {
    return w.findChild<T*>(QString::fromLatin1(name));
  }
  static QString text(Parameters& w, const char* name) { return find<QLineEdit>(w, name)->text(); }
  static void set(Parameters& w, const char* name, const QString& value) {
    find<QLineEdit>(w, name)->setText(value);
  }
  static void preview_tab(Parameters& w) { find<QTabWidget>(w, "SSTab1")->setCurrentIndex(1); }

  TempFolder folder;
  TraceoutState state;
};

TEST_F(ParametersTest, StartsWithTheDefaultsAndWritesThemBackOnEnd) {
  auto w = start();
  EXPECT_EQ(w->windowTitle(), "TRACEOUT Drawing parameters");
  EXPECT_EQ(text(*w, "Text4"), "35");
  EXPECT_EQ(text(*w, "Text5"), "35");
  EXPECT_EQ(text(*w, "Text7"), "100");
  EXPECT_EQ(text(*w, "Text13"), "West");
  EXPECT_EQ(text(*w, "Text14"), "East");
  EXPECT_EQ(text(*w, "Text1"), "");
  EXPECT_TRUE(find<QCheckBox>(*w, "Egal")->isChecked());
  EXPECT_FALSE(find<QCheckBox>(*w, "crop")->isChecked());
  EXPECT_EQ(text(*w, "Text11"), " 210 x  297");
  EXPECT_EQ(w->preview().zoom_percent(), 25);
  EXPECT_EQ(find<QComboBox>(*w, "combo1")->count(), 5);
  EXPECT_EQ(find<QComboBox>(*w, "combo1")->currentIndex(), -1);
  EXPECT_EQ(find<QComboBox>(*w, "ListePolices")->itemText(0), "Arial");
  w->Command13_Click();
  const auto profile = korvane::Profile::load(settings_path());
  ASSERT_TRUE(profile.has_value());
  EXPECT_EQ(profile->value("Draw_Parameter", "Large_plot"), "2000");
  EXPECT_EQ(profile->value("Draw_Parameter", "egal"), "1");
}

// At its smallest size and at its first size, the picture stays beside the
// drawing options and every label of the first tab shows its whole text.
TEST_F(ParametersTest, FirstTabControlsNeitherOverlapNorAreCut) {
  Parameters w(state);
  w.Form_Load({});
  const QSize first_size = w.size();
  for (const QSize size : {first_size, QSize(10, 10)}) {
    SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
    w.resize(size);
    w.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto* picture = find<QWidget>(w, "Image1");
    const auto* frame = find<QWidget>(w, "Frame1");
    const QWidget* tab = picture->parentWidget();
    const QRect picture_box(picture->mapTo(tab, QPoint(0, 0)), picture->size());
    const QRect frame_box(frame->mapTo(tab, QPoint(0, 0)), frame->size());
    EXPECT_FALSE(picture_box.intersects(frame_box));
    EXPECT_TRUE(tab->rect().contains(frame_box));
    EXPECT_GT(picture->width(), 0);
    for (const QLabel* label : tab->findChildren<QLabel*>()) {
      if (label == picture) continue;
      SCOPED_TRACE(label->text().toStdString());
      EXPECT_GE(label->width(), label->sizeHint().width());
    }
    for (const QWidget* box : frame->findChildren<QWidget*>()) {
      EXPECT_TRUE(frame->rect().contains(QRect(box->pos(), box->size())));
    }
  }
  EXPECT_LE(w.minimumWidth(), 1024);
  EXPECT_LE(w.minimumHeight(), 740);
}

// Nothing is chosen at start; the empty controls show greyed what the layout
// takes for them, and the first layout writes those values in.
TEST_F(ParametersTest, EmptyDisplayTypeAndFirstTraceShowWhatTheLayoutTakes) {
  auto w = start(QString::fromStdString(line().string()));
  auto* combo1 = find<QComboBox>(*w, "combo1");
  auto* Text2 = find<QLineEdit>(*w, "Text2");
  EXPECT_EQ(combo1->currentIndex(), -1);
  EXPECT_EQ(combo1->placeholderText(), "Wiggle  + Area");
  EXPECT_EQ(Text2->text(), "");
  EXPECT_EQ(Text2->placeholderText(), "1");
  preview_tab(*w);
  EXPECT_EQ(w->layouts(), 1);
  EXPECT_EQ(combo1->currentText(), "Wiggle  + Area");
  EXPECT_EQ(Text2->text(), "1");
}

TEST_F(ParametersTest, SettingsSurviveARunAndALayout) {
  const std::string program = "/opt/" + std::string(55, 'd');
  korvane::test_support::write_file(settings_path(), "[Draw_Parameter]\r\nGraphical_Prog=" +
                                                         program + "\r\negal=0\r\ncrop=1\r\n");
  auto w = start(QString::fromStdString(line().string()));
  EXPECT_FALSE(find<QCheckBox>(*w, "Egal")->isChecked());
  EXPECT_TRUE(find<QCheckBox>(*w, "crop")->isChecked());
  set(*w, "Text4", "150");
  set(*w, "Text6", "250");
  preview_tab(*w);
  EXPECT_EQ(w->preview().page_count(), 1);
  w->Command13_Click();
  const auto profile = korvane::Profile::load(settings_path());
  EXPECT_EQ(profile->value("Draw_Parameter", "Large_plot"), "8505");
  EXPECT_EQ(profile->value("Draw_Parameter", "Graphical_Prog"), program);
  EXPECT_EQ(profile->value("Draw_Parameter", "crop"), "1");
}

TEST_F(ParametersTest, CancelExitAsksAndWritesNothing) {
  auto w = start();
  w->show();
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Quit parameters module ?", Answer::kCancel);
    w->Command3_Click();
  }
  EXPECT_TRUE(w->isVisible());
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Quit parameters module ?", Answer::kOk);
    w->Command3_Click();
    EXPECT_EQ(dialogs.shown()[0].title, "Ostrane Traceout 2.0");
  }
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(std::filesystem::exists(settings_path()));
}

TEST_F(ParametersTest, CommandLineFileFillsTheRangeAndTime) {
  const auto path = line(48);
  auto w = start(QString::fromStdString(path.string()));
  EXPECT_EQ(text(*w, "Text3"), "48");
  EXPECT_EQ(text(*w, "Text6"), "250");
  EXPECT_EQ(text(*w, "Text1"), QString::fromStdString(path.string()));
  EXPECT_EQ(text(*w, "Text2"), "");
  EXPECT_EQ(state.SU_Folder, folder.path().string() + "/");
}

TEST_F(ParametersTest, ChoosingAFileSetsTitleAndFolderAndRefusesBadOnes) {
  const auto first = line(48);
  auto w = start(QString::fromStdString(first.string()));
  std::filesystem::create_directory(folder / "other");
  const auto second = line(12, "other/line2.su");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(QString::fromStdString(second.string()), "Ostrane Traceout 2.0");
    find<QPushButton>(*w, "Command2")->click();
    EXPECT_EQ(dialogs.shown()[0].file.filter, "Seismic Unix (SU)|*.SU|All files|*.*|");
    EXPECT_TRUE(dialogs.shown()[0].file.must_exist);
  }
  EXPECT_EQ(text(*w, "Text1"), "line2.su Date: " + korvane::title_date_text(QDate::currentDate()));
  EXPECT_EQ(text(*w, "Text3"), "12");
  EXPECT_EQ(state.SU_Folder, (folder / "other").string() + "/");

  // A truncated file and a cancelled dialog keep the file and its fields.
  korvane::test_support::write_file(folder / "bad.su", std::string(100, '\0'));
  {
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(QString::fromStdString((folder / "bad.su").string()));
    dialogs.expect_message(
        QString::fromStdString((folder / "bad.su").string()) + " is not a readable SU file",
        Answer::kOk);
    dialogs.expect_open_file(std::nullopt);
    dialogs.expect_message("Extension must be SU", Answer::kOk);
    w->Command2_Click();
    w->Command2_Click();
  }
  EXPECT_EQ(state.SU_File, second.string());
  EXPECT_EQ(text(*w, "Text3"), "12");
}

TEST_F(ParametersTest, FieldsFilterTheirKeysAndRound) {
  auto w = start();
  w->show();
  auto* width = find<QLineEdit>(*w, "Text4");
  width->clear();
  QTest::keyClicks(width, "1a2");
  EXPECT_EQ(width->text(), "12");
  auto* time = find<QLineEdit>(*w, "Text6");
  time->clear();
  QTest::keyClicks(time, "12.");
  EXPECT_EQ(time->text(), "12");
  set(*w, "Text8", "45");
  EXPECT_DOUBLE_EQ(w->preview().margins().left, 45 * 56.7);
  w->resize(300, 200);
  EXPECT_GE(w->width(), 10000 / 15);
  EXPECT_GE(w->height(), 9000 / 15);
}

TEST_F(ParametersTest, PreviewTabLaysOutAndOtherTabsHideIt) {
  auto w = start(QString::fromStdString(line(24).string()));
  w->show();
  preview_tab(*w);
  EXPECT_EQ(w->layouts(), 1);
  EXPECT_TRUE(w->preview().isVisible());
  find<QTabWidget>(*w, "SSTab1")->setCurrentIndex(2);
  EXPECT_FALSE(w->preview().isVisible());
  preview_tab(*w);
  EXPECT_EQ(w->layouts(), 2);
  // No display type chosen: the first one is drawn and shown.
  EXPECT_EQ(find<QComboBox>(*w, "combo1")->currentIndex(), 0);
}

TEST_F(ParametersTest, ALayoutNeverStartsTwice) {
  auto w = start(QString::fromStdString(line(48).string()));
  w->show();
  int during = 0;
  QTimer::singleShot(0, w.get(), [&] {
    if (w->drawing()) ++during;
    w->SSTab1_Click(1);
  });
  preview_tab(*w);
  EXPECT_EQ(during, 1);
  EXPECT_EQ(w->layouts(), 1);
}

TEST_F(ParametersTest, PrintingNeedsAPage) {
  auto w = start(QString::fromStdString(line(12).string()));
  CountingSink sink;
  w->preview().set_print_sink(&sink);
  w->cmdPrint_Click();
  EXPECT_EQ(sink.printed, 0);
  preview_tab(*w);
  w->cmdPrint_Click();
  EXPECT_EQ(sink.printed, 1);
  w->preview().set_print_sink(nullptr);
}

TEST_F(ParametersTest, LandscapeSwapsThePaperSize) {
  auto w = start();
  {
    ScriptedDialogs dialogs;
    dialogs.expect_printer(korvane::PrinterChange{.orientation = QPageLayout::Landscape});
    w->cmdPrinterSetup_Click();
  }
  EXPECT_EQ(text(*w, "Text11"), " 297 x  210");
  EXPECT_EQ(text(*w, "Text17"), w->preview().device_name());
  EXPECT_EQ(w->preview().page_count(), 0);
}

TEST_F(ParametersTest, CropBoundsThePictureToTheSection) {
  auto w = start(QString::fromStdString(line(12).string()));
  set(*w, "Text8", "40");
  set(*w, "Text9", "40");
  set(*w, "Text4", "100");
  set(*w, "Text5", "50");
  find<QCheckBox>(*w, "crop")->setChecked(true);
  preview_tab(*w);
  w->Command11_Click();
  EXPECT_EQ(w->preview().line_crop(), QRectF(QPointF(2268, 2268), QPointF(7938, 5103)));
}

TEST_F(ParametersTest, PictureFileIsReplacedOnlyWhenAsked) {
  {
    auto w = start();
    ScriptedDialogs dialogs;
    dialogs.expect_message("Error nb", Answer::kOk, Match::kContains);
    w->Record_WMF_Click();
  }
  const auto su = line(12);
  auto w = start(QString::fromStdString(su.string()));
  preview_tab(*w);
  const auto svg = folder / "line1.svg";
  korvane::test_support::write_file(svg, "old");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_input("Enter the file name", QString::fromStdString(svg.string()));
    dialogs.expect_message(" alreday exists, replace this file ?", Answer::kNo, Match::kContains);
    w->Record_WMF_Click();
    EXPECT_EQ(dialogs.shown()[0].default_text, QString::fromStdString(svg.string()));
  }
  EXPECT_EQ(korvane::test_support::read_file(svg), "old");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_input("Enter the file name", QString::fromStdString(svg.string()));
    dialogs.expect_message(" alreday exists, replace this file ?", Answer::kYes, Match::kContains);
    dialogs.expect_message(" Kb has been recorded", Answer::kOk, Match::kContains);
    w->Record_WMF_Click();
  }
  EXPECT_NE(korvane::test_support::read_file(svg).find("<svg"), std::string::npos);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_input("Enter the file name", std::nullopt);
    w->Record_WMF_Click();
  }
}

TEST_F(ParametersTest, ChosenFontIsUsedOnTheNextPage) {
  auto w = start(QString::fromStdString(line(12).string()));
  auto* fonts = find<QComboBox>(*w, "ListePolices");
  w->ListePolices_Click(0);
  preview_tab(*w);
  for (const auto& d : testing::drawings(w->preview().document())) {
    if (d.kind == testing::Drawn::Kind::kText) {
      EXPECT_EQ(d.font_name, "Arial");
    }
  }
  EXPECT_EQ(fonts->itemText(0), "Arial");
}

TEST_F(ParametersTest, PageSetupShowsTheMarginsAndClearsThePreview) {
  auto w = start(QString::fromStdString(line(12).string()));
  preview_tab(*w);
  ASSERT_EQ(w->preview().page_count(), 1);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_page_setup(
        korvane::PrinterChange{.margins = korvane::MarginsMm{30, 45, 30, 30}});
    w->cmdPageSetup_Click();
  }
  EXPECT_EQ(text(*w, "Text8"), "30");
  EXPECT_EQ(text(*w, "Text9"), "45");
  EXPECT_DOUBLE_EQ(w->preview().margins().top, 45 * 56.7);
  EXPECT_EQ(w->preview().page_count(), 0);
  // The paper-size field only shows the paper.
  ScriptedDialogs dialogs;
  dialogs.expect_message("You must correct paper size in the main TRACEOUT module", Answer::kOk);
  QTest::keyClick(find<QLineEdit>(*w, "Text11"), Qt::Key_5);
}

TEST_F(ParametersTest, TheFirstLayoutOfASessionRaisesNoMargin) {
  for (const bool velocity : {false, true}) {
    SCOPED_TRACE(velocity ? "velocity model" : "plain section");
    korvane::test_support::write_file(
        settings_path(),
        std::string("[Draw_Parameter]\r\nvelocity=") + (velocity ? "1" : "0") + "\r\n");
    if (velocity) korvane::test_support::write_file(folder / "line1.vel", "3, 100, 200");
    Parameters w(state);
    w.Form_Load(QString::fromStdString(line(12).string()));
    EXPECT_EQ(text(w, "Text9"), velocity ? "60" : "40");
    ScriptedDialogs dialogs;
    w.show();
    preview_tab(w);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w.preview().page_count(), 1);
  }
}

TEST_F(ParametersTest, AMissingVelocityModelIsAskedFor) {
  auto w = start(QString::fromStdString(line(12).string()));
  korvane::test_support::write_file(folder / "model.vel", "3, 100, 200");
  set(*w, "Text9", "60");
  find<QCheckBox>(*w, "velocity")->setChecked(true);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("You must locate your VEL file", Answer::kOk);
    dialogs.expect_open_file(QString::fromStdString((folder / "model.vel").string()),
                             "Velocity model selection");
    preview_tab(*w);
    EXPECT_EQ(dialogs.shown()[1].file.initial_folder,
              QString::fromStdString(folder.path().string() + "/"));
  }
  EXPECT_EQ(w->preview().page_count(), 1);
  // The next layouts of the session take the model chosen, without a box.
  for (int layout = 0; layout < 2; ++layout) {
    ScriptedDialogs dialogs;
    find<QTabWidget>(*w, "SSTab1")->setCurrentIndex(0);
    preview_tab(*w);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w->layouts(), 2 + layout);
  }
}

}  // namespace
}  // namespace traceout
