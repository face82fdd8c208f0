// The travel-time colours of the "Setup" tab, and what the window hands to
// other programs: the results grid back to its CSV, the page picture on
// the clipboard or in a picture file, and the drawing program.
#include <QLineEdit>
#include <QPushButton>
#include <QRectF>
#include <QTableWidget>
#include <QVariant>

#include <filesystem>
#include <system_error>

#include "platform/dialogs.h"
#include "platform/drawing_program.h"
#include "platform/grid.h"
#include "platform/print_preview.h"
#include "platform/print_preview_fields.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "sheetout/exports.h"
#include "sheetout/parameters_window.h"
#include "sheetout/settings.h"

namespace sheetout {

namespace {

// "Load default colors": red, blue, dark green, dark blue, red, purple,
// green, blue, red, dark green, blue, red, purple, green, blue, red.
constexpr std::array<std::uint32_t, 16> kLoadedColours = {
    255, 16711680, 32768,    8388608, 255,      12583104, 65280,    16711680,
    255, 32768,    16711680, 255,     12583104, 65280,    16711680, 255};

const char* const kColourProperty = "travel_time_colour";

void info(const QString& text) {
  korvane::message_box(text, korvane::Buttons::kOk, korvane::Icon::kInformation, kMessageTitle);
}

}  // namespace

void ParametersWindow::connect_setup() {
  for (QLineEdit* box : colour_boxes_) box->installEventFilter(this);
  connect(Command1, &QPushButton::clicked, this, &ParametersWindow::Command1_Click);
  connect(Command31, &QPushButton::clicked, this, &ParametersWindow::Command31_Click);
  connect(Command2, &QPushButton::clicked, this, &ParametersWindow::Command2_Click);
  connect(Command21, &QPushButton::clicked, this, &ParametersWindow::Command21_Click);
  connect(Record_WMF, &QPushButton::clicked, this, &ParametersWindow::Record_WMF_Click);
  connect(Command24, &QPushButton::clicked, this, &ParametersWindow::Command24_Click);
}

void ParametersWindow::show_colour_boxes() {
  for (std::size_t k = 0; k < colour_boxes_.size(); ++k) {
    const std::uint32_t bgr = state_.TT_Color[k + 1];
    const QColor colour(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                        static_cast<int>((bgr >> 16) & 0xFF));
    const QColor ink = colour.lightness() < 128 ? Qt::white : Qt::black;
    colour_boxes_[k]->setStyleSheet(
        QString("background-color: %1; color: %2;").arg(colour.name(), ink.name()));
    colour_boxes_[k]->setProperty(kColourProperty, QVariant::fromValue(bgr));
  }
}

void ParametersWindow::write_settings() {
  korvane::Status written = write_settings_file(state_, vp_->margins().left, vp_->margins().top);
  if (!written) {
    korvane::message_box(
        QString::fromStdString("The settings cannot be written: " + written.error().detail + " (" +
                               korvane::error_code_name(written.error().code) + ")"),
        korvane::Buttons::kOk, korvane::Icon::kExclamation, kMessageTitle);
  }
}

void ParametersWindow::colour_box_Click(int k) {
  if (k < 1 || k > 16) return;
  std::uint32_t& colour = state_.TT_Color[static_cast<std::size_t>(k)];
  // The dialog opens on the box's colour; Cancel keeps it and writes nothing.
  const std::optional<std::uint32_t> chosen =
      korvane::colour_dialog(colour, "QUO_Util Color selection");
  if (!chosen) return;
  colour = *chosen;
  show_colour_boxes();
  write_settings();
}

void ParametersWindow::Command1_Click() {
  for (std::size_t k = 0; k < colour_boxes_.size(); ++k) {
    const QVariant shown = colour_boxes_[k]->property(kColourProperty);
    if (shown.isValid()) state_.TT_Color[k + 1] = shown.value<std::uint32_t>();
  }
  write_settings();
  info(" Yours Color have been lsaved !");
}

void ParametersWindow::Command31_Click() {
  for (std::size_t k = 0; k < kLoadedColours.size(); ++k)
    state_.TT_Color[k + 1] = kLoadedColours[k];
  show_colour_boxes();
  write_settings();
  info("Default color set has been loaded and saved !");
}

void ParametersWindow::Command2_Click() {
  if (state_.project.Project_File.empty()) return;
  const QString name =
      QString::fromStdString(results_csv_name(state_.project.Project_File).string());
  korvane::Status saved = korvane::grid_save_csv(*grid, name);
  if (!saved) {
    korvane::message_box(name + " cannot be saved: " +
                             QString::fromUtf8(korvane::error_code_name(saved.error().code)),
                         korvane::Buttons::kOk, korvane::Icon::kCritical, kMessageTitle);
    return;
  }
  info(name + " saved");
}

void ParametersWindow::crop_to_plot_frame() {
  korvane::PageDocument& page = vp_->document();
  page.set_x1(page.margins().left);
  page.set_y1(page.margins().top);
  page.set_x2(page.margins().left + state_.Plot_Width_Twips);
  page.set_y2(page.margins().top + state_.Plot_Height_Twips);
}

void ParametersWindow::crop_to_plot_with_labels() {
  korvane::PageDocument& page = vp_->document();
  const double left = page.margins().left;
  const double top = page.margins().top;
  QRectF crop(QPointF(left, top),
              QPointF(left + state_.Plot_Width_Twips, top + state_.Plot_Height_Twips));
  if (std::optional<QRectF> drawn = korvane::page_drawing_bounds(page, 0, plot_first_, plot_end_))
    crop = crop.united(*drawn);
  // A little white around the outermost label, within the paper.
  constexpr double kPad = 60;
  crop = crop.adjusted(-kPad, -kPad, kPad, kPad)
             .intersected(QRectF(0, 0, page.page_width(), page.page_height()));
  page.set_x1(crop.left());
  page.set_y1(crop.top());
  page.set_x2(crop.right());
  page.set_y2(crop.bottom());
}

void ParametersWindow::Command21_Click() {
  if (vp_->page_count() < 1) return;
  crop_to_plot_frame();
  (void)vp_->copy_picture(true);
}

void ParametersWindow::Record_WMF_Click() {
  if (vp_->page_count() < 1) return;
  const std::string proposed = proposed_picture_name(state_.project.Project_File, state_.Plot_Type);
  // A cancelled or empty name, or an existing file not to be replaced,
  // writes nothing.
  const std::optional<QString> answer =
      korvane::ask_picture_file(QString::fromStdString(proposed), kMessageTitle);
  if (!answer) return;
  const std::string name = answer->toStdString();
  // The plot with its scales and titles; the page's title and results
  // table stay out.
  crop_to_plot_with_labels();
  (void)vp_->copy_picture(true);
  // Written beside the old file and renamed over it: "Yes" loses nothing
  // until the new picture is there.
  korvane::Status saved = korvane::save_page_svg(vp_->document(), 0, name, vp_->line_crop());
  if (!saved) {
    const korvane::Error& error = saved.error();
    korvane::message_box(
        korvane::error_nb_text(
            static_cast<int>(error.code),
            QString::fromStdString(std::string(korvane::error_code_name(error.code)) + " " +
                                   error.detail)),
        korvane::Buttons::kOk, korvane::Icon::kCritical, kMessageTitle);
    return;
  }
  std::error_code size_error;
  const std::uintmax_t bytes = std::filesystem::file_size(name, size_error);
  info(korvane::recorded_text(*answer, size_error ? 0 : bytes));
}

void ParametersWindow::Command24_Click() {
  QString program = QString::fromStdString(state_.Drawing_Program);
  korvane::launch_drawing_program(kMessageTitle, program);
  state_.Drawing_Program = program.toStdString();
}

}  // namespace sheetout
