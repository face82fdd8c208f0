#include "sheetout/parameters_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <filesystem>

#include <string>
#include <vector>

#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "platform/print_preview.h"
#include "shared/test_support.h"
#include "sheetout/labels.h"
#include "sheetout/page_recording_for_tests.h"

namespace sheetout {
namespace {

using korvane::Answer;
using korvane::ScriptedDialogs;
namespace ts = korvane::test_support;

// A project of `shots` shots and `receivers` receivers: picks on every
// receiver (5 ms + `step` hundredths of a millisecond a receiver from the
// shot's, so up to 25 ms by default), receivers 5 apart, shots at both ends
// and inside.
std::string project_text(int shots, int receivers, int step = 100) {
  std::string t = " " + std::to_string(shots) + "  115  " + std::to_string(receivers) + "\r\n";
  for (int i = 1; i <= shots; ++i) {
    for (int j = 1; j <= receivers; ++j)
      t += " " + std::to_string(500 + step * std::abs(i * 4 - j));
    t += "\r\n";
  }
  for (int r = 1; r <= 12; ++r) {
    for (int j = 1; j <= receivers; ++j)
      t += " " + std::to_string(r == 10 ? (j - 1) * 500 : r == 7 ? 10000 : 0);
    t += "\r\n";
  }
  for (int i = 1; i <= shots; ++i)
    t += " 10000 " + std::to_string((i - 1) * 11500 / (shots - 1)) + " 0\r\n";
  for (int i = 1; i <= shots * 5; ++i) t += " 400 410\r\n";
  for (int i = 1; i <= shots * 4; ++i) t += " 125  130  140  150  250\r\n";
  return t;
}

const char* const kResultsCsv =
    "St,X,Y,Z,V1,E1,V2,E2,V3,E3,V4,E4,V5\r\n"
    "1,0,0,100,400,2.5,1200,4.1,2000,6,4500,0,0\r\n"
    "2,5,0,100,410,2.6,1300,0,2100,0,0,0,0\r\n";

class CountingSink final : public korvane::PrintSink {
 public:
  int calls = 0;
  korvane::Status result = {};
  korvane::Status print(const korvane::PageDocument&) override {
    ++calls;
    return result;
  }
};

class ParametersWindowTest : public ::testing::Test {
 protected:
  ParametersWindowTest() {
    env_.set("KORVANE_WINDIR", folder_.path().c_str());
    project_ = (folder_ / "LINE1.KV5").string();
    ts::write_file(project_, project_text(5, 24));
    ts::write_file(folder_ / "LINE1.csv", kResultsCsv);
    korvane::apply_printer_change(korvane::PrinterChange{.paper = QPageSize::A4,
                                                         .orientation = QPageLayout::Portrait,
                                                         .margins = {},
                                                         .printer_name = {}});
  }
  ~ParametersWindowTest() override {
    korvane::apply_printer_change(korvane::PrinterChange{.paper = QPageSize::A4,
                                                         .orientation = QPageLayout::Portrait,
                                                         .margins = {},
                                                         .printer_name = {}});
  }

  // A window started on `args`, printing into the counting sink.
  ParametersWindow& start(const std::vector<std::string>& args) {
    window_ = std::make_unique<ParametersWindow>(state_);
    window_->preview().set_print_sink(&sink_);
    window_->Form_Load(args);
    return *window_;
  }
  // The same, shown as the program shows it: the start-up's boxes and its
  // first page come once the window is on the screen.
  ParametersWindow& start_shown(const std::vector<std::string>& args) {
    start(args);
    window_->show();
    QCoreApplication::processEvents();
    return *window_;
  }

  template <typename T>
  T& find(const char* name) {
    T* widget = window_->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
  }
  QLineEdit& text(const char* name) { return find<QLineEdit>(name); }
  QTabWidget& tabs() { return find<QTabWidget>("SSTab1"); }

  // Turns the paper to A4 landscape through the printer set-up.
  void landscape() {
    ScriptedDialogs dialogs;
    dialogs.expect_printer(korvane::PrinterChange{.paper = QPageSize::A4,
                                                  .orientation = QPageLayout::Landscape,
                                                  .margins = {},
                                                  .printer_name = {}});
    window_->cmdPrinterSetup_Click();
  }

  ts::TempFolder folder_;
  ts::EnvGuard env_;
  std::string project_;
  SheetoutState state_;
  CountingSink sink_;
  std::unique_ptr<ParametersWindow> window_;
};

TEST_F(ParametersWindowTest, AnEmptyCommandLineOpensWithoutAProject) {
  // Other margins and orientation words in the settings do not survive start-up.
  ts::write_file(folder_ / "KV5PRINT2.ini",
                 "[Marge]\r\nLeft_Margin=3000\r\nUpper_Margin=500\r\n"
                 "[Draw_Parameter]\r\nOrient1=West\r\nOrient2=East\r\n");
  ScriptedDialogs dialogs;
  start({});
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_EQ(text("Text1").text(), " *.KV5");
  EXPECT_EQ(text("Text61").text(), "");
  EXPECT_EQ(text("Text8").text(), "20");
  EXPECT_EQ(text("Text9").text(), "45");
  EXPECT_DOUBLE_EQ(window_->preview().margins().left, 1134);
  EXPECT_DOUBLE_EQ(window_->preview().margins().right, 1134);
  EXPECT_DOUBLE_EQ(window_->preview().margins().top, 45 * 56.7);
  EXPECT_EQ(text("Text13").text(), "");
  EXPECT_EQ(state_.Orient_Left, "");
  EXPECT_EQ(state_.Orient_Right, "");
  EXPECT_EQ(text("Text11").text(), " 210 x  297");
  EXPECT_EQ(find<QComboBox>("combo1").count(), 8);
  EXPECT_EQ(find<QComboBox>("combo1").currentIndex(), 1);
  EXPECT_EQ(find<QComboBox>("cmbZoomMode").currentText(), "WholePage");
  EXPECT_FALSE(find<QComboBox>("cmbPercent").isEnabled());
  EXPECT_EQ(find<QComboBox>("ListePolices").count(), 7);
  EXPECT_EQ(window_->windowTitle(), " KORVANE Printer V.2.0.70");
  EXPECT_EQ(korvane::program_title(), "KORVANE Printer 2.3");
  EXPECT_EQ(tabs().currentIndex(), 0);

  // No project: the tab change lays nothing out and says nothing.
  tabs().setCurrentIndex(1);
  tabs().setCurrentIndex(0);
  EXPECT_EQ(window_->preview().page_count(), 0);
}

TEST_F(ParametersWindowTest, ACommandLineProjectIsReadAndTitled) {
  ScriptedDialogs dialogs;
  start_shown({project_});
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_EQ(text("Text1").text(), "PROFIL LINE1");
  EXPECT_EQ(text("Text61").text(), "LINE1");
  // The window opens on the preview, and the project's page is on it.
  EXPECT_EQ(tabs().currentIndex(), 0);
  ASSERT_EQ(window_->preview().page_count(), 1);
  EXPECT_EQ(testing_page::record_of(window_->preview().document()).texts.front().text,
            "PROFIL LINE1");
  EXPECT_EQ(text("Text15").text(), "24");
  EXPECT_EQ(text("Text3").text(), "5");
  const QTableWidget& grid = find<QTableWidget>("grid");
  EXPECT_EQ(grid.rowCount(), 3);
  EXPECT_EQ(korvane::grid_text(grid, 0, 1), "X");
  EXPECT_EQ(korvane::grid_text(grid, 1, 4), "400");
}

TEST_F(ParametersWindowTest, StartUpShowsNoBoxBeforeTheWindowAndOneFactorOnItsPage) {
  // Picks up to 55 ms against the settings' default 35 x 35 mm plot: the
  // first shot's picks do not fit and the factor is halved.
  ts::write_file(project_, project_text(5, 24, 250));
  ScriptedDialogs dialogs;
  start({project_});
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_EQ(window_->preview().page_count(), 0);
  dialogs.expect_message("The first arrival times of shot  1 are greater than  35 ms", Answer::kOk,
                         korvane::Match::kContains);
  window_->show();
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].icon, korvane::Icon::kCritical);
  EXPECT_EQ(text("Text10").text(), "0.5");
  ASSERT_EQ(window_->preview().page_count(), 1);

  // The time labels stand for the times the curves are drawn at: the line
  // i x 10 mm above the bottom carries i x 20 ms.
  const testing_page::PageRecord page = testing_page::record_of(window_->preview().document());
  const double bottom = window_->preview().margins().top + state_.Plot_Height_Twips;
  std::vector<std::string> labels;
  for (const testing_page::PageText& t : page.texts) {
    if (!t.text.ends_with(" ms") || t.angle != 0) continue;
    labels.push_back(t.text);
    const double time = std::stod(t.text);
    EXPECT_NEAR(t.y + 100, bottom - time * 0.5 * state_.Plot_Height_Twips / state_.Plot_Height_mm,
                0.6)
        << t.text;
  }
  EXPECT_EQ(labels, (std::vector<std::string>{" 20 ms", " 40 ms", " 60 ms"}));
  // Each laid out again, the page keeps that factor and says nothing more.
  tabs().setCurrentIndex(1);
  tabs().setCurrentIndex(0);
  EXPECT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(text("Text10").text(), "0.5");
}

TEST_F(ParametersWindowTest, APathWithBlanksArrivesSplit) {
  const std::string spaced = (folder_ / "my line.KV5").string();
  ts::write_file(spaced, project_text(3, 6));
  const std::size_t blank = spaced.find(' ');
  ScriptedDialogs dialogs;
  start({spaced.substr(0, blank), spaced.substr(blank + 1)});
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_EQ(state_.project.Nb_Shots, 3);
  EXPECT_EQ(text("Text1").text(), "PROFIL MY LINE");
}

TEST_F(ParametersWindowTest, AMissingOrEmptyCommandLineFileGivesOneBox) {
  const std::string missing = (folder_ / "NONE.KV5").string();
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(QString::fromStdString(" Input file " + missing + " does not exist !"),
                           Answer::kOk);
    start({missing});
    EXPECT_TRUE(dialogs.shown().empty());  // not before the window shows
    window_->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(state_.project.Nb_Shots, 0);
  }
  const std::string empty = (folder_ / "EMPTY.KV5").string();
  ts::write_file(empty, "");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(QString::fromStdString("Input file " + empty + " is empty !"),
                           Answer::kOk);
    start_shown({empty});
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(text("Text61").text(), "EMPTY");
  }
}

TEST_F(ParametersWindowTest, TheWindowKeepsItsSmallestSize) {
  start({});
  window_->show();
  const QSize minimum = window_->minimumSize();
  EXPECT_NEAR(minimum.width() * korvane::twips_per_pixel_x(*window_), 9700, 15);
  EXPECT_NEAR(minimum.height() * korvane::twips_per_pixel_y(*window_), 9500, 15);
  window_->resize(200, 150);
  EXPECT_GE(window_->width(), minimum.width());
  EXPECT_GE(window_->height(), minimum.height());
}

TEST_F(ParametersWindowTest, TheSetupTabHidesThePreviewAndThePreviewTabLaysItOut) {
  start({project_});
  window_->show();
  tabs().setCurrentIndex(2);
  EXPECT_FALSE(window_->preview().isVisible());
  window_->preview().start_doc();
  window_->preview().abandon_doc();
  EXPECT_EQ(window_->preview().page_count(), 0);
  tabs().setCurrentIndex(0);
  EXPECT_TRUE(window_->preview().isVisible());
  ASSERT_EQ(window_->preview().page_count(), 1);
  const testing_page::PageRecord page = testing_page::record_of(window_->preview().document());
  ASSERT_FALSE(page.texts.empty());
  EXPECT_EQ(page.texts.front().text, "PROFIL LINE1");
  const std::string header = window_->preview().document().pages().front().header().text;
  EXPECT_TRUE(header.starts_with("  " + project_ + "|KORVANE 11| ")) << header;
  EXPECT_GT(header.size(), project_.size() + 15);  // the file's date
}

TEST_F(ParametersWindowTest, DisplayChoosesAProjectAndShowsTheParameters) {
  start({});
  std::string label1;
  Texte_Label(state_, 1, label1);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(QString::fromStdString(project_), "KORVANE File selection");
    text("Text10").setText("0.5");
    window_->Display_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const korvane::FileDialogOptions& asked = dialogs.shown()[0].file;
    EXPECT_EQ(asked.file_name, "*.KV5");
    EXPECT_EQ(asked.filter, "Korvane|*.KV5|All files|*.*|");
    EXPECT_TRUE(asked.must_exist);
    // The settings' start folder "c:\" does not exist here: the home folder.
    EXPECT_EQ(asked.initial_folder, QDir::homePath());
  }
  EXPECT_EQ(tabs().currentIndex(), 1);
  EXPECT_EQ(text("Text10").text(), "1");
  EXPECT_EQ(state_.Y_Factor, 1);
  EXPECT_EQ(text("Text1").text(), QString::fromStdString(label1 + " LINE1"));
  EXPECT_EQ(text("Text61").text(), QString::fromStdString(label1 + " LINE1"));
  EXPECT_EQ(state_.project.Project_Dir, folder_.path().string() + "/");

  // A cancelled dialog changes nothing.
  tabs().setCurrentIndex(0);
  ASSERT_EQ(window_->preview().page_count(), 1);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(std::nullopt);
    window_->Display_Click();
    EXPECT_EQ(dialogs.shown()[0].file.initial_folder,
              QString::fromStdString(folder_.path().string() + "/"));
  }
  EXPECT_EQ(state_.project.Project_File, project_);
  EXPECT_EQ(state_.project.Project_Dir, folder_.path().string() + "/");
  EXPECT_EQ(text("Text61").text(), QString::fromStdString(label1 + " LINE1"));
  EXPECT_EQ(window_->preview().page_count(), 1);
  EXPECT_EQ(tabs().currentIndex(), 0);
}

TEST_F(ParametersWindowTest, AProjectWithoutResultsEmptiesTheGrid) {
  start({project_});
  ASSERT_EQ(find<QTableWidget>("grid").rowCount(), 3);
  const std::string other = (folder_ / "LINE2.KV5").string();
  ts::write_file(other, project_text(3, 6));
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(QString::fromStdString(other));
  window_->Text1_DblClick();
  EXPECT_EQ(state_.project.Nb_Shots, 3);
  EXPECT_EQ(find<QTableWidget>("grid").rowCount(), 0);
  EXPECT_EQ(text("Text1").text(), "PROFIL LINE2");
}

TEST_F(ParametersWindowTest, AnUnreadableProjectLeavesTheTitleOnTheProjectShown) {
  start_shown({project_});
  const std::string cut = (folder_ / "CUT.KV5").string();
  ts::write_file(cut, " 5  115  24\r\n 500 600");
  for (const bool by_button : {false, true}) {
    SCOPED_TRACE(by_button ? "KORVANE file selection" : "double click on the title");
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(QString::fromStdString(cut));
    dialogs.expect_message(QString::fromStdString("Input file " + cut + " cannot be read: "),
                           Answer::kOk, korvane::Match::kContains);
    if (by_button) {
      window_->Display_Click();
    } else {
      window_->Text1_DblClick();
    }
    EXPECT_EQ(state_.project.Project_File, project_);
    EXPECT_EQ(text("Text1").text(), "PROFIL LINE1");
    EXPECT_EQ(text("Text61").text(), "LINE1");
    tabs().setCurrentIndex(1);
    tabs().setCurrentIndex(0);
    ASSERT_EQ(window_->preview().page_count(), 1);
    const korvane::PageDocument& document = window_->preview().document();
    EXPECT_EQ(testing_page::record_of(document).texts.front().text, "PROFIL LINE1");
    EXPECT_NE(document.pages().front().header().text.find("LINE1.KV5"), std::string::npos);
    EXPECT_EQ(document.pages().front().header().text.find("CUT.KV5"), std::string::npos);
  }
}

TEST_F(ParametersWindowTest, FieldsStopAtTheFirstCharacterOfNoNumber) {
  start({project_});
  struct Row {
    const char* name;
    const char* field;
    QString typed;
    QString shown;
  };
  const std::vector<Row> rows = {
      {.name = "plot width, blank inside", .field = "Text4", .typed = "1 2", .shown = "1"},
      {.name = "plot height, exponent", .field = "Text5", .typed = "2e2", .shown = "2"},
      {.name = "left margin, exponent", .field = "Text8", .typed = "3e1", .shown = "3"},
      {.name = "upper margin, blank inside", .field = "Text9", .typed = "4 5", .shown = "4"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    text(row.field).setText(row.typed);
    EXPECT_EQ(text(row.field).text(), row.shown);
  }
  EXPECT_DOUBLE_EQ(window_->preview().margins().top, 4 * 56.7);
  text("Text10").setText("1 2");
  EXPECT_EQ(state_.Y_Factor, 1);
  text("Text17").setText("2e1");
  EXPECT_EQ(state_.Circle_Angle, 2);
}

TEST_F(ParametersWindowTest, FieldRules) {
  start({project_});  // 5 shots
  landscape();
  struct Row {
    const char* name;
    const char* field;
    QString typed;
    std::vector<std::pair<const char*, QString>> texts;
  };
  const std::vector<Row> rows = {
      {.name = "from shot 0", .field = "Text2", .typed = "0", .texts = {{"Text2", "1"}}},
      {.name = "from shot empty", .field = "Text2", .typed = "", .texts = {{"Text2", "1"}}},
      {.name = "from shot 3 stays", .field = "Text2", .typed = "3", .texts = {{"Text2", "3"}}},
      {.name = "to beyond the shots", .field = "Text3", .typed = "9", .texts = {{"Text3", "5"}}},
      {.name = "to inside stays", .field = "Text3", .typed = "4", .texts = {{"Text3", "4"}}},
      {.name = "plot width centred",
       .field = "Text4",
       .typed = "240.6",
       .texts = {{"Text4", "241"}, {"Text8", "28"}}},
      {.name = "plot height",
       .field = "Text5",
       .typed = "120",
       .texts = {{"Text5", "120"}, {"Text6", " 120ms"}}},
      {.name = "plot height rounded",
       .field = "Text5",
       .typed = "99.6",
       .texts = {{"Text5", "100"}, {"Text6", " 100ms"}}},
      {.name = "left margin", .field = "Text8", .typed = "30", .texts = {{"Text8", "30"}}},
      {.name = "upper margin", .field = "Text9", .typed = "12.5", .texts = {{"Text9", "12"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    text(row.field).setText(row.typed);
    for (const auto& [name, expected] : row.texts) EXPECT_EQ(text(name).text(), expected) << name;
  }

  text("Text4").setText("240.6");
  EXPECT_DOUBLE_EQ(state_.Plot_Width_Twips, 13664.7);
  EXPECT_EQ(state_.Plot_Width_mm, 241);
  EXPECT_DOUBLE_EQ(window_->preview().margins().left, 1588);
  EXPECT_DOUBLE_EQ(window_->preview().margins().right, 1588);
  text("Text8").setText("30");
  EXPECT_DOUBLE_EQ(window_->preview().margins().left, 1701);
  EXPECT_DOUBLE_EQ(window_->preview().margins().right, 1701);
  text("Text9").setText("12.5");
  EXPECT_DOUBLE_EQ(window_->preview().margins().top, 680.4);
  text("Text10").setText("0.5");
  EXPECT_EQ(state_.Y_Factor, 0.5);
  text("Text13").setText("North");
  EXPECT_EQ(state_.Orient_Left, "North");
  text("Text17").setText("-30");
  EXPECT_EQ(state_.Circle_Angle, -30);
}

TEST_F(ParametersWindowTest, TheLastShotFieldWithoutAProject) {
  start({});
  text("Text3").setText("7");
  EXPECT_EQ(text("Text3").text(), "0");
}

TEST_F(ParametersWindowTest, PlotTypeListAndColourCheck) {
  start({project_});
  QComboBox& combo = find<QComboBox>("combo1");
  combo.setCurrentIndex(5);
  window_->combo1_Click();
  EXPECT_EQ(state_.Plot_Choice, 5);
  EXPECT_FALSE(find<QLineEdit>("Text7").isHidden());
  EXPECT_FALSE(find<QLabel>("Label7").isHidden());
  combo.setCurrentIndex(2);
  window_->combo1_Click();
  EXPECT_TRUE(find<QLineEdit>("Text7").isHidden());
  EXPECT_TRUE(find<QLabel>("Label7").isHidden());
  state_.Black_White = false;
  window_->combo1_Change();
  EXPECT_TRUE(state_.Black_White);

  QCheckBox& check2 = find<QCheckBox>("Check2");
  EXPECT_TRUE(state_.Color_By_Shot);
  QTest::mouseClick(&check2, Qt::LeftButton, {}, QPoint(5, check2.height() / 2));
  EXPECT_FALSE(state_.Color_By_Shot);
}

TEST_F(ParametersWindowTest, TooManyReceiversBecomeTheProjectsCount) {
  start({project_});
  text("Text15").setText("40");
  tabs().setCurrentIndex(1);
  tabs().setCurrentIndex(0);
  EXPECT_EQ(text("Text15").text(), "24");
  EXPECT_EQ(state_.project.Nb_Geophones, 24);
}

TEST_F(ParametersWindowTest, TheRaisedUpperMarginShowsInItsField) {
  start({project_});
  text("Text9").setText("24");
  ScriptedDialogs dialogs;
  dialogs.expect_message(" The upper margin is enlarged to 45 mm", Answer::kOk);
  tabs().setCurrentIndex(1);
  tabs().setCurrentIndex(0);
  EXPECT_EQ(text("Text9").text(), "45");
  EXPECT_EQ(dialogs.shown()[0].title, "KORVANE Printer 2.3");
  EXPECT_EQ(window_->preview().page_count(), 1);
}

TEST_F(ParametersWindowTest, PrintingWithCopies) {
  struct Row {
    const char* name;
    QString copies;
    std::optional<Answer> question;  // the answer when the question is asked
    QString question_text;
    int printed;
  };
  const std::vector<Row> rows = {
      {.name = "one", .copies = "1", .question = {}, .question_text = {}, .printed = 1},
      {.name = "zero", .copies = "0", .question = {}, .question_text = {}, .printed = 0},
      {.name = "negative", .copies = "-1", .question = {}, .question_text = {}, .printed = 0},
      {.name = "three, yes",
       .copies = "3",
       .question = Answer::kYes,
       .question_text = "Do you want really print  3 copies",
       .printed = 3},
      {.name = "three, no",
       .copies = "3",
       .question = Answer::kNo,
       .question_text = "Do you want really print  3 copies",
       .printed = 1},
      {.name = "2.5 is 2",
       .copies = "2.5",
       .question = Answer::kYes,
       .question_text = "Do you want really print  2 copies",
       .printed = 2},
      {.name = "3.5 is 4",
       .copies = "3.5",
       .question = Answer::kYes,
       .question_text = "Do you want really print  4 copies",
       .printed = 4},
      {.name = "letters", .copies = "abc", .question = {}, .question_text = {}, .printed = 0},
      {.name = "a number and more",
       .copies = "3x",
       .question = {},
       .question_text = {},
       .printed = 0},
      {.name = "empty", .copies = "", .question = {}, .question_text = {}, .printed = 0},
  };
  start({project_});
  tabs().setCurrentIndex(1);
  tabs().setCurrentIndex(0);
  ASSERT_EQ(window_->preview().page_count(), 1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    sink_.calls = 0;
    text("Text18").setText(row.copies);
    ScriptedDialogs dialogs;
    if (row.question) dialogs.expect_message(row.question_text, *row.question);
    window_->cmdPrint_Click();
    EXPECT_EQ(sink_.calls, row.printed);
    if (row.question) {
      ASSERT_EQ(dialogs.shown().size(), 1u);
      EXPECT_EQ(dialogs.shown()[0].buttons, korvane::Buttons::kYesNo);
      EXPECT_EQ(dialogs.shown()[0].icon, korvane::Icon::kQuestion);
    }
  }
}

TEST_F(ParametersWindowTest, NoPageNoPrintAndAFailedPrintSaysSo) {
  start({});
  window_->cmdPrint_Click();  // no project, nothing laid out
  EXPECT_EQ(sink_.calls, 0);

  start({project_});

  tabs().setCurrentIndex(1);
  tabs().setCurrentIndex(0);
  sink_.result = korvane::fail(korvane::ErrorCode::kWriteFailed, "printer");
  text("Text18").setText("2");
  ScriptedDialogs dialogs;
  dialogs.expect_message("Do you want really print  2 copies", Answer::kYes);
  dialogs.expect_message("The VSPrinter control raised the Error event with the 1 code.",
                         Answer::kOk);
  window_->cmdPrint_Click();
  EXPECT_EQ(sink_.calls, 1);
}

TEST_F(ParametersWindowTest, PrinterSetUp) {
  start({project_});
  const std::uint64_t before = window_->preview().document().revision();
  {
    ScriptedDialogs dialogs;
    dialogs.expect_printer(false);
    window_->cmdPrinterSetup_Click();
  }
  EXPECT_EQ(text("Text11").text(), " 210 x  297");
  EXPECT_EQ(window_->preview().page_count(), 1);  // laid out again
  EXPECT_GT(window_->preview().document().revision(), before);
  EXPECT_EQ(tabs().currentIndex(), 0);

  landscape();
  EXPECT_EQ(text("Text11").text(), " 297 x  210");
  EXPECT_EQ(text("Text62").text(), window_->preview().device_name());
  EXPECT_EQ(window_->preview().page_count(), 1);
}

TEST_F(ParametersWindowTest, PageSetUpHandsTheMarginsToTheFields) {
  start({project_});
  ScriptedDialogs dialogs;
  dialogs.expect_page_setup(korvane::PrinterChange{
      .paper = {},
      .orientation = {},
      .margins = korvane::MarginsMm{.left = 30, .top = 50, .right = 10, .bottom = 10},
      .printer_name = {}});
  window_->cmdPageSetup_Click();
  EXPECT_EQ(text("Text8").text(), "30");
  EXPECT_EQ(text("Text9").text(), "50");
  EXPECT_DOUBLE_EQ(window_->preview().margins().left, 1701);
  EXPECT_DOUBLE_EQ(window_->preview().margins().right, 1701);
  EXPECT_EQ(text("Text11").text(), " 210 x  297");
  EXPECT_EQ(window_->preview().page_count(), 1);
}

TEST_F(ParametersWindowTest, ThePaperSizeFieldPointsToTheMainModule) {
  start({});
  ScriptedDialogs dialogs;
  dialogs.expect_message("You must correct paper size in the main module", Answer::kOk);
  QTest::keyClick(&text("Text11"), Qt::Key_5);
}

TEST_F(ParametersWindowTest, ClosingWritesTheSettings) {
  start({project_});
  text("Text17").setText("35");
  window_->close();
  const std::string written = ts::read_file(folder_ / "KV5PRINT2.ini");
  EXPECT_NE(written.find("angle=35"), std::string::npos) << written;
  EXPECT_NE(written.find("Folder=" + folder_.path().string() + "/"), std::string::npos);
}

TEST_F(ParametersWindowTest, ColourBoxes) {
  start({});
  {
    ScriptedDialogs dialogs;
    dialogs.expect_colour(std::nullopt, "QUO_Util Color selection");
    window_->colour_box_Click(5);
    EXPECT_EQ(dialogs.shown()[0].initial_colour, kDefaultTravelTimeColours[4]);
  }
  EXPECT_EQ(state_.TT_Color[5], kDefaultTravelTimeColours[4]);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "KV5PRINT2.ini"));  // nothing written

  {
    ScriptedDialogs dialogs;
    dialogs.expect_colour(65280u, "QUO_Util Color selection");
    QTest::mouseClick(&text("Text42"), Qt::LeftButton);
  }
  EXPECT_EQ(state_.TT_Color[12], 65280u);
  EXPECT_NE(ts::read_file(folder_ / "KV5PRINT2.ini").find("Color12= 65280"), std::string::npos);
  window_.reset();
  SheetoutState restarted;
  ParametersWindow again(restarted);
  again.Form_Load({});
  EXPECT_EQ(restarted.TT_Color[12], 65280u);
  EXPECT_NE(again.findChild<QLineEdit*>("Text42")->styleSheet().indexOf("#00ff00"), -1);
}

TEST_F(ParametersWindowTest, LoadAndSaveTheColourSets) {
  ts::write_file(folder_ / "KV5PRINT2.ini", "[TravelTime]\r\nColor3=&H00123456&\r\n");
  start({});
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" Yours Color have been lsaved !", Answer::kOk);
    window_->Command1_Click();
  }
  const std::string saved = ts::read_file(folder_ / "KV5PRINT2.ini");
  EXPECT_NE(saved.find("Color3= 1193046"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Color1= 69782"), std::string::npos) << saved;
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Default color set has been loaded and saved !", Answer::kOk);
    window_->Command31_Click();
  }
  window_.reset();
  SheetoutState restarted;
  ParametersWindow again(restarted);
  again.Form_Load({});
  const std::array<std::uint32_t, 16> loaded = {
      255, 16711680, 32768,    8388608, 255,      12583104, 65280,    16711680,
      255, 32768,    16711680, 255,     12583104, 65280,    16711680, 255};
  for (std::size_t k = 0; k < 16; ++k) EXPECT_EQ(restarted.TT_Color[k + 1], loaded[k]) << k + 1;
}

TEST_F(ParametersWindowTest, SaveGrid) {
  start({});
  EXPECT_FALSE(find<QPushButton>("Command2").isEnabled());
  window_.reset();
  start({project_});
  EXPECT_TRUE(find<QPushButton>("Command2").isEnabled());
  const std::string csv = (folder_ / "LINE1.csv").string();
  korvane::grid_set_text(find<QTableWidget>("grid"), 1, 4, "450");
  for (int i = 0; i < 2; ++i) {
    ScriptedDialogs dialogs;
    dialogs.expect_message(QString::fromStdString(csv + " saved"), Answer::kOk);
    window_->Command2_Click();
  }
  const std::string written = ts::read_file(csv);
  EXPECT_NE(written.find("1,0,0,100,450,2.5"), std::string::npos) << written;
  EXPECT_TRUE(written.starts_with("St,X,Y,Z,V1"));

  // A write that fails (a full disk): the error names the file, the old CSV stays.
  korvane::grid_set_text(find<QTableWidget>("grid"), 1, 4, "999");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(QString::fromStdString(csv + " cannot be saved"), Answer::kOk,
                           korvane::Match::kContains);
    ts::FileSizeLimit full(16);
    window_->Command2_Click();
  }
  EXPECT_EQ(ts::read_file(csv), written);
}

TEST_F(ParametersWindowTest, PagePictures) {
  start({project_});
  tabs().setCurrentIndex(1);
  tabs().setCurrentIndex(0);
  ASSERT_EQ(window_->preview().page_count(), 1);
  QGuiApplication::clipboard()->clear();
  window_->Command21_Click();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasFormat("image/svg+xml"));
  QSvgRenderer svg(data->data("image/svg+xml"));
  // One unit a twip: the plot frame, W x H twips.
  EXPECT_NEAR(svg.viewBoxF().width(), state_.Plot_Width_Twips, 1);
  EXPECT_NEAR(svg.viewBoxF().height(), state_.Plot_Height_Twips, 1);

  // The travel-time page proposes LINE1.svg; "No" keeps the old file and the clipboard.
  const std::string picture = (folder_ / "LINE1.svg").string();
  ts::write_file(picture, "old");
  QGuiApplication::clipboard()->setText("kept");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_input("Enter the file name", QString::fromStdString(picture));
    dialogs.expect_message(QString::fromStdString(picture + " alreday exists, replace this file ?"),
                           Answer::kNo);
    window_->Record_WMF_Click();
    EXPECT_EQ(dialogs.shown()[0].default_text, QString::fromStdString(picture));
    EXPECT_EQ(dialogs.shown()[0].title, "WMF file option");
  }
  EXPECT_EQ(ts::read_file(picture), "old");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");

  {
    ScriptedDialogs dialogs;
    dialogs.expect_input("Enter the file name", QString::fromStdString(picture));
    dialogs.expect_message(QString::fromStdString(picture + " alreday exists, replace this file ?"),
                           Answer::kYes);
    dialogs.expect_message(QString::fromStdString(picture + " "), Answer::kOk,
                           korvane::Match::kContains);
    window_->Record_WMF_Click();
    EXPECT_TRUE(dialogs.shown().back().text.endsWith(" Kb has been recorded"));
  }
  EXPECT_TRUE(ts::read_file(picture).starts_with("<?xml"));
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("image/svg+xml"));

  // A cancelled or empty name writes nothing.
  for (std::optional<QString> answer : {std::optional<QString>(), std::optional<QString>("")}) {
    ScriptedDialogs dialogs;
    dialogs.expect_input("Enter the file name", answer);
    window_->Record_WMF_Click();
    EXPECT_EQ(dialogs.shown().size(), 1u);
  }

  // A depth-section page proposes LINE1z.svg.
  find<QComboBox>("combo1").setCurrentIndex(4);
  text("Text7").setText("110");  // the top of the section, above the ground at 100
  tabs().setCurrentIndex(1);
  tabs().setCurrentIndex(0);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_input("Enter the file name", std::nullopt);
    window_->Record_WMF_Click();
    EXPECT_EQ(dialogs.shown()[0].default_text,
              QString::fromStdString((folder_ / "LINE1z.svg").string()));
  }
}

TEST_F(ParametersWindowTest, ThePictureFileHoldsThePlotWithItsScalesAndTitles) {
  start_shown({project_});
  text("Text5").setText("100");
  text("Text4").setText("150");
  find<QRadioButton>("Option2").setChecked(true);
  for (const int type : {1, 4}) {
    SCOPED_TRACE(type);
    find<QComboBox>("combo1").setCurrentIndex(type);
    window_->combo1_Click();
    text("Text7").setText("110");
    find<QCheckBox>("PrintResult").setChecked(true);
    tabs().setCurrentIndex(1);
    tabs().setCurrentIndex(0);
    ASSERT_EQ(window_->preview().page_count(), 1);
    const korvane::PageDocument& document = window_->preview().document();
    const double left = document.margins().left, top = document.margins().top;
    const QRectF frame(left, top, state_.Plot_Width_Twips, state_.Plot_Height_Twips);

    // The clipboard keeps the plot frame alone.
    window_->Command21_Click();
    EXPECT_EQ(window_->preview().line_crop(), frame);

    const std::string picture = (folder_ / ("plot" + std::to_string(type) + ".svg")).string();
    ScriptedDialogs dialogs;
    dialogs.expect_input("Enter the file name", QString::fromStdString(picture));
    dialogs.expect_message(QString::fromStdString(picture + " "), Answer::kOk,
                           korvane::Match::kContains);
    window_->Record_WMF_Click();
    const QRectF crop = window_->preview().line_crop();
    EXPECT_TRUE(crop.contains(frame));
    // Every scale label and axis title, whole, and neither the page title
    // nor the results table.
    const testing_page::PageRecord page = testing_page::record_of(document);
    for (const testing_page::PageText& t : page.texts) {
      const bool title = t.text == "PROFIL LINE1";
      const bool results = t.text.starts_with("Tir ") || t.text.starts_with("Calculs");
      const korvane::PageFont font{.name = "Arial", .size_points = t.size, .bold = t.size == 11};
      const double w = korvane::page_text_width(font, t.text);
      // Horizontal texts run right, vertical ones (900) run up.
      const QPointF far = t.angle == 900 ? QPointF(t.x, t.y - w) : QPointF(t.x + w, t.y);
      if (title || results) {
        EXPECT_FALSE(crop.contains(QPointF(t.x, t.y))) << t.text;
      } else {
        EXPECT_TRUE(crop.contains(QPointF(t.x, t.y)) && crop.contains(far)) << t.text;
      }
    }
    QSvgRenderer svg(QString::fromStdString(picture));
    EXPECT_NEAR(svg.viewBoxF().width(), crop.width(), 1);
    EXPECT_NEAR(svg.viewBoxF().height(), crop.height(), 1);
  }
}

TEST_F(ParametersWindowTest, TheHeaderElidesALongPathBeforeItsCentre) {
  start_shown({project_});
  find<QComboBox>("combo1").setCurrentIndex(7);  // "ABC + GRM " and the method word
  window_->combo1_Click();
  text("Text7").setText("110");
  const std::string long_folder = (folder_ / "a-rather-long-folder-name-for-the-survey").string();
  std::filesystem::create_directories(long_folder);
  const std::string path = long_folder + "/LINE1.KV5";
  ts::write_file(path, project_text(5, 24));
  {
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(QString::fromStdString(path));
    dialogs.expect_message(" not found: no GRM depths drawn", Answer::kOk,
                           korvane::Match::kContains);
    window_->Text1_DblClick();
    tabs().setCurrentIndex(1);
    tabs().setCurrentIndex(0);
  }
  ASSERT_EQ(window_->preview().page_count(), 1);
  const korvane::PageDocument& document = window_->preview().document();
  const std::string header = document.pages().front().header().text;
  const std::string left_part = header.substr(0, header.find('|'));
  EXPECT_TRUE(left_part.starts_with("ABC + GRM ")) << left_part;
  EXPECT_TRUE(left_part.ends_with("/LINE1.KV5")) << left_part;
  EXPECT_NE(left_part.find("\xE2\x80\xA6"), std::string::npos) << left_part;
  const korvane::PageFont font{.name = "Arial", .size_points = 8, .bold = false};
  const korvane::PageMargins& m = document.margins();
  const double centre_left =
      m.left +
      (document.page_width() - m.left - m.right - korvane::page_text_width(font, "KORVANE 11")) / 2;
  EXPECT_LT(m.left + korvane::page_text_width(font, left_part), centre_left);
}

TEST_F(ParametersWindowTest, AGrmSectionWithoutItsFileSaysSoOnce) {
  start({project_});
  QComboBox& combo = find<QComboBox>("combo1");
  combo.setCurrentIndex(6);
  window_->combo1_Click();
  text("Text7").setText("110");
  text("Text19").setText("");
  ScriptedDialogs dialogs;
  dialogs.expect_message(" not found: no GRM depths drawn", Answer::kOk, korvane::Match::kContains);
  tabs().setCurrentIndex(1);
  tabs().setCurrentIndex(0);
  EXPECT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(window_->preview().page_count(), 1);
  EXPECT_FALSE(text("Text19").text().isEmpty());  // the section's X/Y ratio
}

TEST_F(ParametersWindowTest, TheDrawingProgramIsAskedForOnce) {
  start({});
  ScriptedDialogs dialogs;
  dialogs.expect_message("You must locate your program", Answer::kOk);
  dialogs.expect_open_file(std::nullopt, "Graphical tool selection");
  window_->Command24_Click();
  EXPECT_EQ(state_.Drawing_Program, " ");
}

}  // namespace
}  // namespace sheetout
