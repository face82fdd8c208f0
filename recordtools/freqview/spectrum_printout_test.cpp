#include "recordtools/freqview/spectrum_printout.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "platform/canvas_target.h"
#include "platform/dialog_double.h"
#include "recordtools/freqview/spectrum_window.h"
#include "recordtools/freqview/test_su_file.h"
#include "shared/test_support.h"

namespace freqview {
namespace {

using korvane::PageTarget;
using korvane::Primitive;
using korvane::PrimitiveKind;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

class PrintoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto path = (folder_ / "cos.su").string();
    write_file(path, test_files::su_file_bytes(3, 64, 1000, [](int t, int s) {
                 return static_cast<float>(std::cos(2 * std::numbers::pi * 4 * t * s / 64.0));
               }));
    state_.command_line = {
        .su_path = path, .first_sample = 0, .last_sample = 63, .first_trace = 1, .last_trace = 3};
    window_ = std::make_unique<TMain>(state_);
  }
  std::unique_ptr<PageTarget> pdf(const std::string& name) {
    auto page = PageTarget::open_pdf((folder_ / name).string(), {.dpi = 600});
    EXPECT_TRUE(page.has_value());
    return page ? std::move(*page) : nullptr;
  }

  TempFolder folder_;
  FreqviewState state_;
  std::unique_ptr<TMain> window_;
};

TEST_F(PrintoutTest, NothingBeforeTheFirstRefresh) {
  auto page = pdf("early.pdf");
  EXPECT_FALSE(window_->print_page(*page));
  window_->PrintBtnClick();  // no printer dialog, no file dialog, no box
}

TEST_F(PrintoutTest, FrameAndMarginsAt600Dpi) {
  window_->DisplayBtnClick();
  auto page = pdf("page.pdf");
  const int page_width = page->size_pixels().width();
  const std::vector<Primitive> drawn = print_spectra(
      state_,
      {.caption = "caption", .frequency_title = "Frequency [Hz]", .amplitude_text = "Amplitude"},
      *page);
  ASSERT_TRUE(page->finish().has_value());
  const auto frame = std::find_if(drawn.begin(), drawn.end(),
                                  [](const Primitive& p) { return p.kind == PrimitiveKind::kBox; });
  ASSERT_NE(frame, drawn.end());
  EXPECT_EQ(frame->points[0], QPointF(708, 1180));               // 3 cm in, 5 cm down
  EXPECT_EQ(frame->points[1], QPointF(page_width - 708, 2360));  // 5 cm high

  const size_t curves =
      static_cast<size_t>(std::count_if(drawn.begin(), drawn.end(), [](const Primitive& p) {
        return p.kind == PrimitiveKind::kPolyline;
      }));
  EXPECT_EQ(curves, 3u);
  for (const Primitive& p : drawn) {
    EXPECT_EQ(p.colour, korvane::kBlack);
    if (p.kind == PrimitiveKind::kPolyline) {
      EXPECT_EQ(p.points.front(), QPointF(708, 2360));
    }
  }
  // Every tick stands on the frame's top edge.
  for (const Primitive& p : drawn) {
    if (p.kind == PrimitiveKind::kLine) {
      EXPECT_EQ(p.points[0].y(), 1180);
      EXPECT_EQ(p.points[1].y(), 1185);
    }
  }
  if (const char* copy = std::getenv("FREQVIEW_PRINTOUT")) {
    std::filesystem::copy_file(folder_ / "page.pdf", copy,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

TEST_F(PrintoutTest, OneTraceModePrintsTheTraceOnTheScreen) {
  window_->DisplayBtnClick();
  window_->findChild<QWidget*>("RadioGroup1_One")->setProperty("checked", true);
  window_->RadioGroup1Click();
  window_->LegBoxMouseDown(105, 5);  // third trace
  auto page = pdf("one.pdf");
  const std::vector<Primitive> drawn = print_spectra(state_, {}, *page);
  std::vector<Primitive> curves;
  std::copy_if(drawn.begin(), drawn.end(), std::back_inserter(curves),
               [](const Primitive& p) { return p.kind == PrimitiveKind::kPolyline; });
  ASSERT_EQ(curves.size(), 1u);
  // Trace 3 peaks at 12 cycles: bin 13 at 12 / 0.064 s = 187.5 Hz reaches the top.
  const auto top = std::min_element(curves[0].points.begin(), curves[0].points.end(),
                                    [](QPointF a, QPointF b) { return a.y() < b.y(); });
  EXPECT_EQ(top->y(), 1180);
  const double pph = (page->size_pixels().width() - 1416) / 249.0;
  EXPECT_EQ(top->x(), std::nearbyint(pph * (187.5 - 1) + 708));
}

TEST_F(PrintoutTest, PrintButtonWithoutPrinterWritesAPdf) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
  window_->DisplayBtnClick();
  korvane::ScriptedDialogs dialogs;
  const QString path = QString::fromStdString((folder_ / "button.pdf").string());
  dialogs.expect_save_file(path);
  window_->PrintBtnClick();
  const std::string bytes = korvane::test_support::read_file(folder_ / "button.pdf");
  EXPECT_TRUE(bytes.starts_with("%PDF"));

  // The PDF stands there now: the dialog asks, and No (then Cancel) leaves
  // the folder byte for byte as it was; Yes replaces the file.
  korvane::test_support::write_file(folder_ / "button.pdf", "an older file");
  const auto before = korvane::test_support::folder_contents(folder_.path());
  dialogs.expect_save_file(path);
  dialogs.expect_replace(korvane::Answer::kNo);
  window_->PrintBtnClick();
  EXPECT_EQ(korvane::test_support::folder_contents(folder_.path()), before);
  dialogs.expect_save_file(path);
  dialogs.expect_replace(korvane::Answer::kYes);
  window_->PrintBtnClick();
  EXPECT_TRUE(korvane::test_support::read_file(folder_ / "button.pdf").starts_with("%PDF"));
}

}  // namespace
}  // namespace freqview
