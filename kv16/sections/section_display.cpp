#include "kv16/sections/section_display.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "kv16/project/page_tabs.h"
#include "kv16/project/program_state.h"
#include "kv16/project/project_model.h"
#include "kv16/project/window_title.h"
#include "kv16/sections/export_names.h"
#include "kv16/sections/grid_export_command.h"
#include "kv16/sections/profile_parameters_page.h"
#include "kv16/sections/seismic_profile_page.h"
#include "platform/box_text.h"
#include "platform/canvas_target.h"
#include "platform/dialogs.h"
#include "platform/print_output.h"
#include "platform/window_helpers.h"
#include "shared/atomic_file.h"
#include "shared/folders.h"
#include "shared/numbers.h"

namespace kv16 {

using korvane::Buttons;
using korvane::Icon;
using korvane::qs;

namespace {

std::vector<double> values_of(const std::vector<korvane::SectionChartLevel>& levels) {
  std::vector<double> values;
  for (const auto& level : levels) values.push_back(level.value);
  return values;
}

}  // namespace

SectionDisplay::SectionDisplay(ProfileParametersPage& parameters, SeismicProfilePage& section,
                               SectionFrameHooks hooks, QObject* parent)
    : QObject(parent),
      parameters_(parameters),
      section_(section),
      hooks_(std::move(hooks)),
      levels_(Default_Section_Levels()),
      level_colours_(korvane::levels_with_colours(levels_)) {
  connect(&parameters_, &ProfileParametersPage::display_profile_clicked, this,
          &SectionDisplay::Command13_Click);
  connect(&section_.olectra_print(), &QPushButton::clicked, this,
          &SectionDisplay::olectra_print_Click);
  connect(&section_.command22(), &QPushButton::clicked, this, [this] { Surfer_Export(&section_); });
}

void SectionDisplay::Command13_Click() {
  const SectionControls c = parameters_.section_controls();
  DisplayState& display = display_state();
  display.Profile_Elevation_Max = c.elevation_max;
  display.Profile_Elevation_Min = c.elevation_min;
  const double difference = c.elevation_max - c.elevation_min;
  if (difference > 100 && !yes_to(qs("Are you sure that elevation difference is " +
                                     korvane::number_text(difference)))) {
    return;
  }
  if (hooks_.write_project) hooks_.write_project();
  section_.olectra_print().setEnabled(true);
  section_.command22().setEnabled(true);

  const ProjectModel& model = project_model();
  const SectionQuestion yes = [](const std::string& question) { return yes_to(qs(question)); };
  std::optional<SectionBuild> build;
  SectionKind kind = SectionKind::kShotPoint;
  if (c.source_text == "Grid using Shot point") {
    ShotSectionOptions options{.elevation_max = c.elevation_max,
                               .elevation_min = c.elevation_min,
                               .display_quality = c.display_quality,
                               .topography = c.topography,
                               .slope = c.slope,
                               .curves = !c.linear,
                               .smoothing = c.smoothing};
    korvane::WaitCursor wait;
    double used = c.smoothing;
    build = Shot_Grid(model, options, yes, &used);
    if (options.curves && used != c.smoothing) {
      parameters_.set_smoothing_text(qs(korvane::plain_text(used)));
    }
  } else if (c.source_text == "Grid using ABC data") {
    kind = SectionKind::kAbc;
    korvane::WaitCursor wait;
    build = ABC_Grille(model, c.elevation_max, c.elevation_min, c.smooth_bedrock, yes);
  } else if (c.source_text == "Grid using GRM data") {
    kind = SectionKind::kGrm;
    korvane::WaitCursor wait;
    build = GRM_Grille(model, c.elevation_max, c.elevation_min);
  }
  if (!build) return;
  if (!build->message.empty()) {
    korvane::message_box(qs(build->message), Buttons::kOk, Icon::kCritical, app_title());
  }
  if (!build->grid) {
    if (build->back_to_travel_time && hooks_.show_tab) hooks_.show_tab(kTravelTimeTab);
    return;
  }
  Display_Olectra(std::move(*build->grid), kind);
  after_build(kind);
}

void SectionDisplay::after_build(SectionKind kind) {
  section_.text20().setText(QString::number(static_cast<int>(kind)));
  parameters_.set_picture_name_visible(true);
  section_.command8().setEnabled(true);
  section_.command22().setEnabled(true);
  section_.olectra_print().setEnabled(true);
  if (hooks_.show_tab) hooks_.show_tab(kSeismicProfileTab);
}

void SectionDisplay::Display_Olectra(SectionGrid grid, SectionKind kind) {
  korvane::WaitCursor wait;
  const SectionControls c = parameters_.section_controls();
  const DisplayState& display = display_state();
  const ProjectModel& model = project_model();
  const double emin = display.Profile_Elevation_Min;
  const double emax = display.Profile_Elevation_Max;
  const double length = value_of(model.Line_Length);
  settings().Color_Scale_File = c.colour_scale_file;
  section_.hide_3d();

  std::vector<double> distances;
  for (int g = 1; g <= model.Nb_Geophones; ++g) {
    distances.push_back(model.Receiver_Table(receiver_row::kDistance, g));
  }
  const double w = Section_Cell_Width(kind, length, c.display_quality, distances);
  const double x0 = Section_Origin(kind, distances);
  Limit_Bedrock_Colour(grid, c.bedrock_thickness);

  // The velocity grid file beside the project.
  if (!model.Project_File.empty()) {
    const std::string path = export_file_name(model.Project_File, ".dat");
    if (!korvane::write_file_atomically(path, velocity_grid_text(grid, w, emin, x0))) {
      korvane::message_box(qs(path) + " could not be written", Buttons::kOk, Icon::kExclamation,
                           app_title());
    }
  }

  korvane::SectionChartData chart;
  chart.nx = grid.nx();
  chart.ny = std::max(grid.ny(), 0);
  chart.values.reserve(static_cast<std::size_t>(chart.nx) * static_cast<std::size_t>(chart.ny));
  for (int i = 1; i <= chart.nx; ++i) {
    for (int j = 1; j <= chart.ny; ++j) chart.values.push_back(grid.at(i, j));
  }
  chart.x0 = x0;
  chart.y0 = emin;
  chart.dx = w;
  chart.dy = 0.25;
  chart.aspect = length * c.ratio != 0 ? (emax - emin) / (length * c.ratio) : 0;
  chart.legend_title = "Velocity " + settings().Length_Unit + "/s";
  chart.header = Section_Method_Title(kind);
  chart.footer = c.title;
  chart.hole = 0;
  chart.show_legend = c.legend;
  chart.levels = section_levels(c);
  levels_ = values_of(chart.levels);

  const LabelOptions label_options{
      .shots = c.shots, .geophones = c.geophones, .scale = c.label_scale};
  // A label stands where it marks on the line, kept over the raster: a shot
  // beyond receiver 1 or the last receiver is labelled at the raster's end,
  // its text pushed inward.
  const double x_last = x0 + std::max(grid.nx() - 1, 0) * w;
  for (const SectionLabel& label :
       Section_Labels(model, grid.nx(), emin, label_options, c.remarks)) {
    korvane::SectionChartLabel l;
    l.x = std::clamp(label.distance, std::min(x0, x_last), std::max(x0, x_last));
    l.y = emin + (label.row - 1) * 0.25;
    l.text = label.text;
    l.size_points = label.text_size * kPointsPerLabelUnit;
    l.offset_x_points = label.offset_x * kPointsPerLabelUnit;
    l.offset_y_points = label.offset_y * kPointsPerLabelUnit;
    l.leader = label.leader;
    chart.labels.push_back(std::move(l));
  }
  section_.chart().set_chart(std::move(chart));
  section_.show_3d();
}

std::vector<korvane::SectionChartLevel> SectionDisplay::section_levels(const SectionControls& c) {
  // The level file first (the one named, else the program folder's
  // default.lvl), else the list the last section left; then the maximum
  // velocity's removals, so that they apply whatever file was read.
  std::size_t unread = 0;
  std::string read_from = c.colour_scale_file;
  auto loaded = korvane::read_level_file(read_from, &unread);
  if (!loaded) {
    read_from = (korvane::program_folder() / "default.lvl").string();
    loaded = korvane::read_level_file(read_from, &unread);
  }
  if (loaded) level_colours_ = std::move(*loaded);
  if (loaded && unread > 0 && read_from != unread_colours_reported_) {
    unread_colours_reported_ = read_from;
    korvane::message_box(
        qs(read_from + ": the colours of " + korvane::plain_text(static_cast<double>(unread)) +
           " level(s) could not be read, they are drawn in the default colours"),
        Buttons::kOk, Icon::kExclamation, app_title());
  }
  const std::vector<double> kept = Remove_Levels(values_of(level_colours_), c.maximum_velocity);
  std::vector<korvane::SectionChartLevel> levels;
  for (const auto& level : level_colours_) {
    if (std::find(kept.begin(), kept.end(), level.value) != kept.end()) levels.push_back(level);
  }
  level_colours_ = levels;
  return levels;
}

void SectionDisplay::olectra_print_Click() {
  const int output = parameters_.section_controls().output;
  korvane::SectionChartWidget& chart = section_.chart();
  switch (output) {
    case 0:
      save_picture(true);
      return;
    case 1: {
      korvane::PrintJob job;
      job.printer = &korvane::program_printer();
      job.pdf_file_name = qs(export_file_name(project_model().Project_File, ".pdf"));
      const auto printed = korvane::print_to_printer_or_pdf(job, [&](korvane::PageTarget& page) {
        return korvane::print_section_chart(chart.chart(), page, chart.zoom());
      });
      if (!printed && printed.error().code != korvane::ErrorCode::kCancelled) {
        korvane::message_box("The section could not be printed", Buttons::kOk, Icon::kExclamation,
                             app_title());
      }
      return;
    }
    case 2:
      save_picture(false);
      return;
    case 3:
      QApplication::clipboard()->setImage(chart.picture());
      korvane::message_box("You can now paste the map in your app!", Buttons::kOk,
                           Icon::kInformation, app_title());
      return;
    default:
      return;
  }
}

void SectionDisplay::save_picture(bool svg) {
  const SectionControls c = parameters_.section_controls();
  const ProjectModel& model = project_model();
  korvane::FileDialogOptions options;
  options.initial_folder = qs(model.Project_Dir);
  options.file_name = qs(picture_file_name(model.Project_File, c.source,
                                           svg ? PictureFormat::kSvg : PictureFormat::kJpeg));
  options.title = svg ? "Select a Windows Meta File name " : "Select a JPG name ";
  options.filter = svg ? " *.svg" : " *.jpg";
  const std::optional<QString> chosen = korvane::save_file_dialog(options);
  if (!chosen) return;
  const std::string path = chosen->toStdString();
  korvane::SectionChartWidget& chart = section_.chart();
  const korvane::Status written =
      svg ? korvane::save_section_chart_svg(chart.chart(), chart.picture_size(), path, chart.zoom())
          : korvane::save_section_chart_jpeg(chart.chart(), chart.picture_size(), path,
                                             chart.zoom());
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(path, error);
  if (!written || error) {
    korvane::message_box(qs(path) + " could not be written", Buttons::kOk, Icon::kExclamation,
                         app_title());
    return;
  }
  korvane::message_box(qs(picture_recorded_message(path, bytes)), Buttons::kOk, Icon::kInformation,
                       app_title());
}

}  // namespace kv16
