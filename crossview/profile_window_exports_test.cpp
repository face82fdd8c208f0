// Tests of the exports of the `Main` window: pictures, clipboard and table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <unistd.h>

#include "crossview/profile_window.h"
#include "crossview/test_tables.h"
#include "platform/canvas_target.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "platform/print_preview.h"
#include "shared/associated_program.h"
#include "shared/page_document.h"
#include "shared/page_recording.h"
#include "shared/test_support.h"

namespace crossview {
namespace {

namespace fs = std::filesystem;
namespace ts = korvane::test_support;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;

// Keeps what the preview sends to the printer.
class KeptPrints final : public korvane::PrintSink {
 public:
  korvane::Status print(const korvane::PageDocument& document) override {
    documents.push_back(document);
    return {};
  }
  std::vector<korvane::PageDocument> documents;
};

std::vector<std::string> texts_of(const korvane::PageDocument& doc) {
  return ts::texts_of(doc);
}

// The texts of every page, in order.
std::vector<std::string> all_texts_of(const korvane::PageDocument& doc) {
  return ts::texts_of_every_page(doc);
}

bool holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class ExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("KORVANE_WINDIR", folder_.path().c_str());
    csv_ = folder_ / "line1.csv";
    ts::write_file(csv_, testing_tables::three_stations());
    window_ = std::make_unique<Main>();
    window_->preview().set_print_sink(&prints_);
  }
  template <typename T = QWidget>
  T* control(const char* name) {
    T* found = window_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void load(const fs::path& path) {
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(QString::fromStdString(path.string()), "CSV File selection");
    dialogs.expect_input("Enter the first station number of the profile", QString());
    dialogs.expect_input("Enter the last station number of the profile", "99999");
    window_->Command1_Click();
  }
  QString label18() { return control<QLabel>("Label18")->text(); }

  ts::TempFolder folder_;
  ts::EnvGuard env_;
  fs::path csv_;
  KeptPrints prints_;
  std::unique_ptr<Main> window_;
};

TEST_F(ExportsTest, PaperLabelsAfterEachSetUpAndRedrawWithoutATable) {
  ScriptedDialogs dialogs;
  EXPECT_EQ(label18(), "Paper size=  297 /  210");
  dialogs.expect_page_setup(std::nullopt);  // cancelled: refreshed all the same
  window_->cmdPageSetup2_Click();
  EXPECT_EQ(label18(), "Paper size=  296 /  209");
  EXPECT_FALSE(window_->preview().isVisibleTo(window_.get()));
  dialogs.expect_printer(false);
  window_->cmdPrinterSetup2_Click();
  EXPECT_EQ(label18(), "Paper size=  297 /  210");
  EXPECT_EQ(control<QLabel>("Label7")->text(), window_->preview().device_name());
}

TEST_F(ExportsTest, ZoomModesAndPercentages) {
  auto* percent = control<QComboBox>("cmbPercent2");
  auto* mode = control<QComboBox>("cmbZoomMode2");
  EXPECT_EQ(percent->currentText(), "100%");
  EXPECT_EQ(mode->currentText(), "Percentage");
  percent->setCurrentIndex(4);
  mode->setCurrentIndex(3);  // WholePage
  EXPECT_FALSE(percent->isEnabled());
  EXPECT_EQ(window_->preview().zoom_mode(), korvane::PreviewZoom::kWholePage);
  mode->setCurrentIndex(0);
  EXPECT_TRUE(percent->isEnabled());
  EXPECT_EQ(window_->preview().zoom_percent(), 150);
  EXPECT_EQ(window_->preview().zoom_mode(), korvane::PreviewZoom::kPercentage);
}

TEST_F(ExportsTest, PrintSendsWhatThePreviewHoldsGridOrProfile) {
  load(csv_);
  window_->show();
  auto* tabs = control<QTabWidget>("SSTab1");
  tabs->setCurrentIndex(2);
  window_->Command14_Click();
  ASSERT_EQ(prints_.documents.size(), 1u);
  EXPECT_EQ(prints_.documents[0].page_count(), 1);
  EXPECT_TRUE(holds(texts_of(prints_.documents[0]), " 6"));  // a station label

  tabs->setCurrentIndex(0);
  window_->Command5_Click();
  EXPECT_EQ(tabs->currentIndex(), 2);
  window_->Command14_Click();
  ASSERT_EQ(prints_.documents.size(), 2u);
  const auto grid_texts = texts_of(prints_.documents[1]);
  EXPECT_TRUE(holds(grid_texts, "X"));
  EXPECT_TRUE(holds(grid_texts, "123.4"));
  EXPECT_FALSE(holds(grid_texts, " 6"));
  // The clipboard takes the page the preview holds: the grid's.
  window_->Command15_Click();
  const QByteArray svg = QApplication::clipboard()->mimeData()->data("image/svg+xml");
  EXPECT_TRUE(svg.contains(">123.4</text>"));
  EXPECT_FALSE(svg.contains("X_scale"));

  tabs->setCurrentIndex(1);
  tabs->setCurrentIndex(2);
  EXPECT_TRUE(holds(texts_of(window_->preview().document()), " 6"));
}

TEST_F(ExportsTest, PrintGridPrintsTheWholeTableOnAsManyPagesAsItNeeds) {
  // 34 stations, the grid scrolled to its middle: every row and every
  // column is printed, whatever the window shows.
  std::string text = testing_tables::kHeading;
  for (int i = 1; i <= 34; ++i)
    text += std::to_string(i) + "," + std::to_string(5 * i) +
            ",0,100,300,2.5,800,3,1500,4,2500,0,0\r\n";
  ts::write_file(csv_, text);
  load(csv_);
  window_->show();
  auto* grid = control<QTableWidget>("DataGrid");
  grid->scrollToItem(grid->item(20, 8), QAbstractItemView::PositionAtTop);
  QApplication::processEvents();
  ASSERT_GT(grid->rowAt(0), 1);
  window_->Command5_Click();
  const korvane::PageDocument& document = window_->preview().document();
  const auto texts = all_texts_of(document);
  for (int i = 1; i <= 34; ++i) EXPECT_TRUE(holds(texts, std::to_string(i))) << i;
  for (const char* heading : {"X", "Y", "Z", "V1", "E1", "V2", "E2", "V3", "E3", "V4", "E4", "V5"})
    EXPECT_TRUE(holds(texts, heading)) << heading;
  EXPECT_GT(document.page_count(), 1);
  // The headings start every page, and the stations stand at its left.
  for (int p = 0; p < document.page_count(); ++p) {
    const auto page = ts::texts_of(document, static_cast<std::size_t>(p));
    EXPECT_TRUE(holds(page, "X") || holds(page, "V2") || holds(page, "V5"));
    EXPECT_TRUE(holds(page, "1") || holds(page, "34"));
  }
  for (int p = 0; p < document.page_count(); ++p) {
    const auto picture =
        korvane::test_support::screenshot_path("crossview-grid-" + std::to_string(p) + ".png");
    if (!picture) break;
    EXPECT_TRUE(
        korvane::page_image(document, p, 96).save(QString::fromStdString(picture->string())));
  }
  window_->Command14_Click();
  EXPECT_EQ(prints_.documents.size(), 1u);
}

TEST_F(ExportsTest, AProfileLongerThanThePageIsSaidAndTheScaleThatFitsOffered) {
  // 34 stations 5 m apart: 165 m, 660 mm at the default 1/250.
  std::string text = testing_tables::kHeading;
  for (int i = 1; i <= 34; ++i)
    text += std::to_string(i) + "," + std::to_string(5 * (i - 1)) + ",0," +
            std::to_string(100 + i % 5) + ",300,2.5,800,3,1500,4,2500,0,0\r\n";
  ts::write_file(csv_, text);
  load(csv_);
  window_->show();
  ScriptedDialogs dialogs;
  dialogs.expect_message("The profile and its legend need ", Answer::kNo, Match::kContains);
  control<QTabWidget>("SSTab1")->setCurrentIndex(2);
  ASSERT_EQ(dialogs.pending(), 0u);
  EXPECT_NE(dialogs.shown().back().text.indexOf("Use the horizontal scale 1/ "), -1);
  EXPECT_EQ(control<QLineEdit>("Text14")->text(), "250");
  // Asked once: the same drawing again says nothing.
  window_->Command3_Click();
  EXPECT_EQ(dialogs.shown().size(), 1u);

  // Yes: the proposed scale, and the whole profile and legend on the page.
  control<QLineEdit>("Text14")->setText("249");
  dialogs.expect_message("which fits ?", Answer::kYes, Match::kContains);
  window_->Command3_Click();
  const QString asked = dialogs.shown().back().text;
  const qsizetype at = asked.indexOf("1/ ") + 3;
  const QString proposed = asked.mid(at, asked.indexOf(',', at) - at);
  EXPECT_EQ(control<QLineEdit>("Text14")->text(), proposed);
  EXPECT_GE(proposed.toInt(), 1000);
  const korvane::PageDocument& document = window_->preview().document();
  const auto texts = texts_of(document);
  EXPECT_TRUE(holds(texts, "m/s"));
  EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                         [&](const std::string& t) {
                           return t.starts_with("X_scale = 1/ " + proposed.toStdString() + " ");
                         }),
            texts.end());
  EXPECT_EQ(dialogs.pending(), 0u);
  if (const auto picture = korvane::test_support::screenshot_path("crossview-fit.png")) {
    EXPECT_TRUE(
        korvane::page_image(document, 0, 96).save(QString::fromStdString(picture->string())));
    korvane::PageTarget::PdfOptions options;
    options.orientation = document.page_width() > document.page_height() ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait;
    auto pdf = korvane::PageTarget::open_pdf(
        (picture->parent_path() / "crossview-fit.pdf").string(), options);
    ASSERT_TRUE(pdf);
    EXPECT_TRUE(korvane::render_page(document, 0, **pdf));
  }
}

TEST_F(ExportsTest, PicturesNamesReplaceAndFailures) {
  ScriptedDialogs dialogs;
  // Before any table: the error box at once.
  dialogs.expect_message("Error nb ", Answer::kOk, Match::kContains);
  window_->Command16_Click();
  load(csv_);
  window_->show();
  control<QTabWidget>("SSTab1")->setCurrentIndex(2);

  const fs::path picture = folder_ / "line1_profil.svg";
  dialogs.expect_input("Enter the file name", QString::fromStdString(picture.string()));
  window_->Command16_Click();
  ASSERT_EQ(dialogs.shown().back().default_text, "line1_profil.svg");
  const std::string svg = ts::read_file(picture);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 11906 16838\""), std::string::npos);
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat("image/svg+xml"));

  ts::write_file(picture, "old");
  dialogs.expect_input("Enter the file name", QString::fromStdString(picture.string()));
  dialogs.expect_message(
      QString::fromStdString(picture.string()) + " alreday exists, replace this file ?",
      Answer::kNo);
  window_->Command16_Click();
  EXPECT_EQ(ts::read_file(picture), "old");

  {
    // A write that fails (the disk fills up) keeps the old picture.
    ts::FileSizeLimit full(1000);
    dialogs.expect_input("Enter the file name", QString::fromStdString(picture.string()));
    dialogs.expect_message(
        QString::fromStdString(picture.string()) + " alreday exists, replace this file ?",
        Answer::kYes);
    dialogs.expect_message("Error nb  75  ", Answer::kOk, Match::kContains);
    window_->Command16_Click();
  }
  EXPECT_EQ(ts::read_file(picture), "old");
  if (geteuid() != 0) {  // the superuser writes into read-only folders
    fs::permissions(folder_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    dialogs.expect_input("Enter the file name", QString::fromStdString(picture.string()));
    dialogs.expect_message(
        QString::fromStdString(picture.string()) + " alreday exists, replace this file ?",
        Answer::kYes);
    dialogs.expect_message("Error nb  75  ", Answer::kOk, Match::kContains);
    window_->Command16_Click();
    fs::permissions(folder_.path(), fs::perms::owner_all);
    EXPECT_EQ(ts::read_file(picture), "old");
  }

  dialogs.expect_input("Enter the file name", std::nullopt);  // Cancel writes nothing
  window_->Command16_Click();
}

class SpreadsheetTest : public ExportsTest {
 protected:
  void SetUp() override {
    ExportsTest::SetUp();
    if (!korvane::resolve_program("xdg-mime")) GTEST_SKIP() << "xdg-mime is not installed";
    ts::use_fixture_desktop(env_, folder_ / "desktop");
    stub_ = folder_ / "sheetstub.sh";
    args_ = folder_ / "args.txt";
    ts::write_file(stub_, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + args_.string() +
                              ".part' && mv '" + args_.string() + ".part' '" + args_.string() +
                              "'\n");
    fs::permissions(stub_, fs::perms::owner_all);
  }
  void associate() {
    ts::write_file(folder_ / "desktop/data/mime/globs2",
                   "50:text/csv:*.csv\n50:image/svg+xml:*.svg\n");
    ts::write_file(
        folder_ / "desktop/data/applications/sheet.desktop",
        "[Desktop Entry]\nType=Application\nName=Sheet\nExec=" + stub_.string() + " %f\n");
    ts::write_file(folder_ / "desktop/config/mimeapps.list",
                   "[Default Applications]\ntext/csv=sheet.desktop\n"
                   "image/svg+xml=sheet.desktop\n");
  }
  std::string wait_for_args() {
    for (int i = 0; i < 200 && !fs::exists(args_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return fs::exists(args_) ? ts::read_file(args_) : std::string();
  }
  fs::path stub_, args_;
};

TEST_F(SpreadsheetTest, GridSavedConvertedAndHandedOverAsOneArgument) {
  associate();
  const fs::path spaced = folder_ / "line 1;a.csv";
  ts::write_file(spaced, testing_tables::three_stations());
  load(spaced);
  korvane::grid_set_text(*control<QTableWidget>("DataGrid"), 1, 1, "12.5");
  ScriptedDialogs dialogs;
  dialogs.expect_message("Do you want to edit the grid", Answer::kYes, Match::kContains);
  window_->Command2_Click();
  EXPECT_EQ(wait_for_args(), "1|" + spaced.string());
  const std::string text = ts::read_file(spaced);
  EXPECT_NE(text.find("5;12.5;0;123.4"), std::string::npos);
  EXPECT_EQ(text.find(','), std::string::npos);
  for (const std::string& name : ts::folder_entries(folder_.path())) {
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }
}

TEST_F(SpreadsheetTest, GraphicalProgramStartsWithoutArgumentsEvenAfterACancel) {
  ScriptedDialogs dialogs;
  dialogs.expect_message("Error nb ", Answer::kOk, Match::kContains);  // no table yet
  dialogs.expect_message("You must install a graphical program associated with WMF  ", Answer::kOk);
  window_->Command17_Click();
  associate();
  load(csv_);
  dialogs.expect_input("Enter the file name", std::nullopt);
  window_->Command17_Click();
  EXPECT_EQ(wait_for_args(), "0|");
}

TEST_F(SpreadsheetTest, MissingFileNoAssociationAndACommandLinePath) {
  ScriptedDialogs dialogs;
  control<QLineEdit>("Text1")->setText(QString::fromStdString((folder_ / "none.csv").string()));
  dialogs.expect_message(QString::fromStdString((folder_ / "none.csv").string()) + " not exists",
                         Answer::kOk);
  window_->Command2_Click();

  // A command-line path with nothing loaded: converted as it stands.
  window_ = std::make_unique<Main>(csv_.string());
  dialogs.expect_message("Do you want to edit the grid", Answer::kYes, Match::kContains);
  dialogs.expect_message("You must install a EXCEL", Answer::kOk);
  window_->Command2_Click();
  EXPECT_EQ(ts::read_file(csv_), testing_tables::three_stations(';'));

  dialogs.expect_message("Do you want to edit the grid", Answer::kNo, Match::kContains);
  window_->Command2_Click();
}

TEST_F(ExportsTest, SaveGridTakesTheEditedCellsBack) {
  load(csv_);
  korvane::grid_set_text(*control<QTableWidget>("DataGrid"), 2, 1, "30");
  window_->Command4_Click();
  ASSERT_EQ(window_->state().Profile_Data.size(), 3u);
  EXPECT_DOUBLE_EQ(window_->state().Profile_Data[1].x, 30);
  EXPECT_DOUBLE_EQ(window_->state().Profile_Data[1].distance, std::hypot(30.0, 8.0));
}

}  // namespace
}  // namespace crossview
