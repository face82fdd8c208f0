#include "platform/print_preview_fields.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTimer>

#include "platform/dialog_double.h"
#include "platform/print_preview.h"
#include "shared/page_document.h"
#include "shared/test_support.h"

namespace korvane {
namespace {

// The preview tab of a Parameters window, wired as the windows wire it.
struct PreviewTab {
  PrintPreview vp;
  QComboBox cmbPercent;
  QComboBox cmbZoomMode;
  QCheckBox chkPhysicalPage;
  QLineEdit Text9;

  PreviewTab() {
    fill_zoom_lists(cmbPercent, cmbZoomMode);
    QObject::connect(&cmbPercent, &QComboBox::currentIndexChanged,
                     [this] { percent_click(vp, cmbPercent); });
    QObject::connect(&cmbZoomMode, &QComboBox::currentIndexChanged,
                     [this] { zoom_mode_click(vp, cmbPercent, cmbZoomMode); });
    QObject::connect(&chkPhysicalPage, &QCheckBox::clicked, [this] { physical_page_click(vp); });
    QObject::connect(&Text9, &QLineEdit::textChanged, [this] { upper_margin_change(vp, Text9); });
    // Start-up: 25 % and WholePage.
    cmbPercent.setCurrentIndex(-1);
    cmbZoomMode.setCurrentIndex(-1);
    cmbPercent.setCurrentIndex(0);
    cmbZoomMode.setCurrentIndex(3);
  }
};

TEST(PreviewFields, ZoomListsStartAtWholePageAndPercentageReappliesTheList) {
  PreviewTab tab;
  EXPECT_EQ(tab.cmbPercent.count(), 7);
  EXPECT_EQ(tab.cmbPercent.itemText(4), "150%");
  EXPECT_EQ(tab.cmbZoomMode.itemText(5), "Stretch");
  EXPECT_EQ(tab.vp.zoom_percent(), 25);
  EXPECT_EQ(tab.vp.zoom_mode(), PreviewZoom::kWholePage);
  EXPECT_FALSE(tab.cmbPercent.isEnabled());

  {
    const QSignalBlocker quiet(tab.cmbPercent);  // the list shows 150 % meanwhile
    tab.cmbPercent.setCurrentIndex(4);
  }
  tab.cmbZoomMode.setCurrentIndex(0);
  EXPECT_TRUE(tab.cmbPercent.isEnabled());
  EXPECT_EQ(tab.vp.zoom_mode(), PreviewZoom::kPercentage);
  EXPECT_EQ(tab.vp.zoom_percent(), 150);
  EXPECT_DOUBLE_EQ(tab.vp.zoomFactor(), 1.5);
}

TEST(PreviewFields, PhysicalPageClicksFlipThePreviewWhateverTheBoxShows) {
  PreviewTab tab;
  const bool first = tab.vp.physical_page();
  tab.chkPhysicalPage.click();
  EXPECT_NE(tab.vp.physical_page(), first);
  tab.chkPhysicalPage.setChecked(false);  // the box's own value is not consulted
  tab.chkPhysicalPage.click();
  EXPECT_EQ(tab.vp.physical_page(), first);

  QCheckBox guides;
  guides.setChecked(true);
  show_guides_click(tab.vp, guides);
  EXPECT_TRUE(tab.vp.guides());
  guides.setChecked(false);
  show_guides_click(tab.vp, guides);
  EXPECT_FALSE(tab.vp.guides());
}

TEST(PreviewFields, UpperMarginTakesTheValueThenItsWholeMillimetres) {
  PreviewTab tab;
  {
    // The first step alone: the rule's own rewrite does not run it again here.
    const QSignalBlocker quiet(tab.Text9);
    tab.Text9.setText("12.5");
    upper_margin_change(tab.vp, tab.Text9);
    EXPECT_DOUBLE_EQ(tab.vp.margins().top, 708.75);
    EXPECT_EQ(tab.Text9.text(), "12");
  }
  tab.Text9.setText("12.5");  // wired: the rewrite to "12" runs the rule again
  EXPECT_EQ(tab.Text9.text(), "12");
  EXPECT_DOUBLE_EQ(tab.vp.margins().top, 12 * 56.7);

  tab.Text9.setText("abc");  // no number: 0
  EXPECT_EQ(tab.Text9.text(), "0");
  EXPECT_EQ(tab.vp.margins().top, 0);
  tab.Text9.setText("40000");  // beyond 16 bits: applied, the text stays
  EXPECT_EQ(tab.Text9.text(), "40000");
  EXPECT_DOUBLE_EQ(tab.vp.margins().top, 40000 * 56.7);
}

TEST(PreviewFields, EventsOfThePreview) {
  EXPECT_EQ(preview_error_text(5), "The VSPrinter control raised the Error event with the 5 code.");

  PageDocument doc;
  struct Row {
    const char* name;
    bool bold_before;
    int32_t row;
    bool bold_after;
  };
  const Row rows[] = {
      {.name = "heading row turns bold on", .bold_before = false, .row = 0, .bold_after = true},
      {.name = "negative row is a heading", .bold_before = false, .row = -1, .bold_after = true},
      {.name = "body row turns bold off", .bold_before = true, .row = 1, .bold_after = false},
      {.name = "heading stays bold", .bold_before = true, .row = 0, .bold_after = true},
      {.name = "body stays regular", .bold_before = false, .row = 7, .bold_after = false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    doc.set_font_bold(row.bold_before);
    table_cell_bold(doc, row.row);
    EXPECT_EQ(doc.font().bold, row.bold_after);
  }
}

TEST(PreviewFields, IdleRunsPendingEventsButNeverNests) {
  int depth = 0, deepest = 0, runs = 0;
  std::function<void()> event = [&] {
    ++runs;
    ++depth;
    deepest = std::max(deepest, depth);
    if (runs < 3) QTimer::singleShot(0, event);
    preview_idle();  // a nested call returns at once
    --depth;
  };
  QTimer::singleShot(0, event);
  for (int i = 0; i < 5 && runs < 3; ++i) preview_idle();
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(deepest, 1);
}

TEST(PreviewFields, LongRendersSignalIdle) {
  PrintPreview vp;
  QSignalSpy idle(&vp, &PrintPreview::idle);
  vp.start_doc();
  for (int i = 0; i < static_cast<int>(kRenderIdleInterval) + 10; ++i)
    vp.document().line(i % 10000, 0, i % 10000, 100);
  vp.end_doc();
  EXPECT_GE(idle.count(), 1);
}

TEST(PictureFiles, TextsOfTheFailureAndTheRecordedFile) {
  EXPECT_EQ(error_nb_text(75, "Path/File access error"),
            "Error nb  75  Path/File access error happens");
  EXPECT_EQ(error_nb_text(-3, "x"), "Error nb -3  x happens");
  EXPECT_EQ(recorded_text("/data/LINE1.svg", 12345), "/data/LINE1.svg 12 Kb has been recorded");
  EXPECT_EQ(recorded_text("a.svg", 12500), "a.svg 12 Kb has been recorded");
  EXPECT_EQ(recorded_text("a.svg", 400), "a.svg 0 Kb has been recorded");
}

TEST(PictureFiles, AskedNameAndTheReplaceQuestion) {
  test_support::TempFolder temp("korvane-picture");
  const QString existing = QString::fromStdString((temp.path() / "old.svg").string());
  test_support::write_file(temp.path() / "old.svg", "x");
  const QString fresh = QString::fromStdString((temp.path() / "new.svg").string());
  const QString question = existing + " alreday exists, replace this file ?";
  struct Case {
    const char* what;
    std::optional<QString> typed;
    std::optional<Answer> replace;  // the answer to the question, when asked
    std::optional<QString> expected;
  };
  const Case cases[] = {
      {"cancelled", std::nullopt, std::nullopt, std::nullopt},
      {"left blank", QString("   "), std::nullopt, std::nullopt},
      {"a new name", fresh, std::nullopt, fresh},
      {"an existing file, replaced", existing, Answer::kYes, existing},
      {"an existing file, kept", existing, Answer::kNo, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDialogs dialogs;
    dialogs.expect_input("Enter the file name", c.typed);
    if (c.replace) dialogs.expect_message(question, *c.replace);
    EXPECT_EQ(ask_picture_file("proposed.svg", "Title"), c.expected);
    EXPECT_EQ(dialogs.pending(), 0u);
  }
}

}  // namespace
}  // namespace korvane
