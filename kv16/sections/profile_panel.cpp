#include "kv16/sections/profile_panel.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

#include "kv16/project/page_controls.h"
#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "kv16/sections/distance_corrections.h"
#include "kv16/sections/line_geometry.h"
#include "kv16/traveltime/chart_ops_player.h"
#include "kv16/traveltime/pick_grid.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "kv16/traveltime/su_picks.h"
#include "platform/box_text.h"
#include "platform/canvas_widget.h"
#include "platform/dialogs.h"
#include "platform/key_filter.h"
#include "platform/process.h"
#include "shared/file_read.h"
#include "shared/numbers.h"
#include "shared/station_xyz.h"

namespace kv16 {

namespace {

using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;
using korvane::leading_number;
using korvane::qs;

constexpr DesignTwips kProfile{.left = 300, .top = 6300, .width = 9000, .height = 2000};
constexpr int kGap = 12;           // pixels between the grid's buttons and this column
constexpr int kColumnWidth = 150;  // pixels
constexpr const char* kCommand12Caption = "Refresh the Profile";

// A push button whose caption wraps onto a second line when it is wider
// than the button, as the old buttons' captions did.
class WrapButton : public QPushButton {
 public:
  WrapButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
  }
};

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect where,
                    const QString& tip = {}) {
  auto* b = new WrapButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(where);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

QLineEdit* labelled_box(QWidget* parent, const char* name, const QString& label, int y,
                        const QString& text, const QString& tip = {}) {
  if (!label.isEmpty()) {
    auto* caption = new QLabel(label, parent);
    caption->setGeometry(6, y, 72, 22);
  }
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(name);
  box->setGeometry(label.isEmpty() ? 6 : 80, y, label.isEmpty() ? 136 : 62, 22);
  if (!tip.isEmpty()) box->setToolTip(tip);
  return box;
}

// An answer of an input box as a number; no value on Cancel.
std::optional<double> ask_number(const QString& prompt, const QString& default_text) {
  const auto answer = korvane::input_box(prompt, app_title(), default_text);
  if (!answer) return std::nullopt;
  return leading_number(answer->toStdString());
}

void note(const QString& text, Icon icon = Icon::kExclamation) {
  korvane::message_box(text, Buttons::kOk, icon, app_title());
}

}  // namespace

ProfilePanel::ProfilePanel(PickGridPage* page) : QObject(page), page_(page), grid_(page->grid()) {
  Profile_ = place_picture(page, "Profile", kProfile);
  Profile_->set_redraw([this] { Dessine_profile(); }, this);
  Profile_->setMouseTracking(true);
  connect(Profile_, &korvane::CanvasWidget::mouse_moved, this,
          [this](Qt::MouseButtons, Qt::KeyboardModifiers, double x, double z) {
            Profile_->setToolTip(qs(Profile_Readout(x, z)));
          });

  column_ = new QWidget(page);
  column_->setObjectName("ProfileControls");
  column_->setGeometry(0, 20, kColumnWidth, 392);
  Command12_ = button(column_, "Command12", kCommand12Caption, {0, 0, kColumnWidth, 30});
  Command12_->installEventFilter(this);
  Command3_ = button(column_, "Command3", "Interpol  Shot Z from Z geo", {0, 34, kColumnWidth, 36},
                     "Interpolate elevation from shot or geophone elevation. First save data");
  Command3_->setEnabled(false);
  Command3_->installEventFilter(this);

  topography_ = new QGroupBox("Topography input", column_);
  topography_->setObjectName("Topography_input");
  topography_->setGeometry(0, 74, kColumnWidth, 146);
  Option3_ = new QRadioButton("Geo", topography_);
  Option3_->setObjectName("Option3");
  Option3_->setGeometry(8, 18, 60, 20);
  Option4_ = new QRadioButton("Shot", topography_);
  Option4_->setObjectName("Option4");
  Option4_->setGeometry(72, 18, 70, 20);
  Option4_->setChecked(true);
  Command11_ = button(topography_, "Command11", "Compute distances  according to Z",
                      {4, 38, kColumnWidth - 8, 34},
                      "Compute real  distances according to Geophone elevation");
  Command7_ = button(topography_, "Command7", "Enter XYZ files", {4, 76, kColumnWidth - 8, 30},
                     "Read 2 ASCII files with geophone and shot XYZ location");
  Command9_ = button(topography_, "Command9", "Check XYZ text file",
                     {4, 110, kColumnWidth - 8, 30});

  options_ = new QGroupBox("Options", column_);
  options_->setObjectName("Options");
  options_->setGeometry(0, 224, kColumnWidth, 168);
  Command6_ = button(options_, "Command6", "Distance correction", {4, 52, kColumnWidth - 8, 30},
                     "Press here to add or remove distance in order to have distance ZERO at "
                     "First End Shot");
  Text16_ = labelled_box(options_, "Text16", {}, 88, "0");
  Text23_ = labelled_box(options_, "Text23", "Shot depth", 114, "0",
                         "Depth of explosion below the ground level");
  Text6_ = labelled_box(options_, "Text6", "Line length", 140, "0",
                        "Length between end shots (not offsets)");
  // The grid's "Load FBP from SU header" stands in this frame too.
  if (auto* load_fbp = page->findChild<QPushButton*>("Command20")) {
    load_fbp->setParent(options_);
    load_fbp->setGeometry(4, 18, kColumnWidth - 8, 30);
    QFont font = load_fbp->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    load_fbp->setFont(font);
    load_fbp->show();
  }
  korvane::install_key_filter(Text23_, ".0123456789");
  korvane::install_key_filter(Text6_, ".0123456789");
  Text6_->installEventFilter(this);

  connect(Command12_, &QPushButton::clicked, this, &ProfilePanel::Command12_Click);
  connect(Command3_, &QPushButton::clicked, this, &ProfilePanel::Command3_Click);
  connect(Option3_, &QRadioButton::clicked, this, &ProfilePanel::Option3_Click);
  connect(Option4_, &QRadioButton::clicked, this, &ProfilePanel::Option4_Click);
  connect(Command11_, &QPushButton::clicked, this, &ProfilePanel::Command11_Click);
  connect(Command7_, &QPushButton::clicked, this, &ProfilePanel::Command7_Click);
  connect(Command9_, &QPushButton::clicked, this, &ProfilePanel::Command9_Click);
  connect(Command6_, &QPushButton::clicked, this, &ProfilePanel::Command6_Click);
  connect(Text23_, &QLineEdit::textChanged, this,
          [this] { explosion_depth_ = korvane::box_value(Text23_); });
  connect(Text6_, &QLineEdit::textChanged, this, [this] {
    ProjectModel& model = project_model();
    const double length = korvane::box_value(Text6_);
    if (!model.Line_Length || *model.Line_Length != length) model.Line_Length = length;
  });
  // The first save of the grid enables the interpolation, then the profile.
  connect(page, &PickGridPage::saved_and_displayed, this, [this] {
    Command3_->setEnabled(true);
    Dessine_profile();
  });

  page->set_side_room(kGap + kColumnWidth);
  grid_->installEventFilter(this);
  place_column();
}

void ProfilePanel::place_column() {
  const QWidget* buttons = page_->findChild<QWidget*>("Command1");
  const int left = grid_->geometry().right() + kGap + (buttons ? buttons->width() : 133) + kGap;
  column_->move(left, column_->y());
}

bool ProfilePanel::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == grid_ && (type == QEvent::Resize || type == QEvent::Move)) place_column();
  if (watched == Command12_ && (type == QEvent::Enter || type == QEvent::Leave)) {
    QFont font = Command12_->font();
    font.setBold(type == QEvent::Enter);
    Command12_->setFont(font);
    Command12_->setText(kCommand12Caption);
  }
  if (watched == Command3_ && type == QEvent::Enter) update_command3_hover();
  if (watched == Text6_ && type == QEvent::MouseButtonPress) Text6_MouseDown();
  return QObject::eventFilter(watched, event);
}

void ProfilePanel::update_command3_hover() {
  QFont font = Command3_->font();
  font.setBold(true);
  Command3_->setFont(font);
  Command3_->setText(Option4_->isChecked() ? "Compute  Shot Z from Z geo"
                                           : "Compute  Geo Z from Z Shot ");
}

// ---------------------------------------------------------------------------
// Grid cells and the store-and-save step.

void ProfilePanel::write_cells(const std::vector<GridCellText>& cells) {
  // Written as text only: the model takes them at the next store.
  const QSignalBlocker quiet(grid_);
  for (const GridCellText& cell : cells) {
    if (cell.row < 0 || cell.column < 0 || cell.row >= grid_->rowCount() ||
        cell.column >= grid_->columnCount()) {
      continue;
    }
    QTableWidgetItem* item = grid_->item(cell.row, cell.column);
    if (item == nullptr) {
      grid_->setItem(cell.row, cell.column, new QTableWidgetItem(qs(cell.text)));
    } else {
      item->setText(qs(cell.text));
    }
  }
}

std::string ProfilePanel::cell_text(int row, int column) const {
  const QTableWidgetItem* item = grid_->item(row, column);
  return item ? item->text().toStdString() : std::string();
}

bool ProfilePanel::Save_Geometry() {
  // The grid belongs to its page, which pauses its painting while it fills it.
  if (hooks_.set_chart_cursor) hooks_.set_chart_cursor(Qt::WaitCursor);
  Read_Buildgrid(*grid_, project_model());
  if (hooks_.redraw_travel_times) hooks_.redraw_travel_times();
  const bool saved = hooks_.save_project_as && hooks_.save_project_as();
  if (hooks_.set_chart_cursor) hooks_.set_chart_cursor(Qt::CrossCursor);
  if (hooks_.geometry_stored) hooks_.geometry_stored();
  return saved;
}

// ---------------------------------------------------------------------------
// The profile.

void ProfilePanel::Dessine_profile() {
  const ProfilePlan plan = Plan_Profile(project_model());
  if (plan.top && plan.bottom) {
    DisplayState& display = display_state();
    display.Profile_Elevation_Max = *plan.top;
    display.Profile_Elevation_Min = *plan.bottom;
  }
  play_chart_ops(Profile_->canvas(), plan.ops);
  Profile_->update();
}

void ProfilePanel::page_shown() {
  // A grid that does not have the project's shape is not the project's
  // table yet (it is filled after the page is shown): nothing is read.
  ProjectModel& model = project_model();
  if (grid_->rowCount() == model.Nb_Geophones + 3 && grid_->columnCount() == model.Nb_Shots + 4) {
    Read_Buildgrid(*grid_, model);
  }
  Dessine_profile();
}

void ProfilePanel::Command12_Click() {
  Read_Buildgrid(*grid_, project_model());
  Dessine_profile();
}

void ProfilePanel::show_project_values() {
  const ProjectModel& model = project_model();
  const QSignalBlocker quiet(Text6_);
  Text6_->setText(model.Line_Length ? qs(korvane::number_text(*model.Line_Length)) : QString());
  Text16_->setText(model.End_Shot_1 ? qs(korvane::number_text(*model.End_Shot_1)) : QString("0"));
}

void ProfilePanel::set_explosion_depth_text(const QString& text) {
  Text23_->setText(text);
}

// ---------------------------------------------------------------------------
// Elevations and the line length.

void ProfilePanel::Option3_Click() {
  if (Option3_->isChecked()) Command3_->setText("Compute Geo Z from Z Shot");
}

void ProfilePanel::Option4_Click() {
  if (Option4_->isChecked()) Command3_->setText("Compute Shot Z from Geo Z ");
}

void ProfilePanel::Command3_Click() {
  ProjectModel& model = project_model();
  if (Option4_->isChecked()) {
    if (yes_to("Shot elevation update according geophone elevation ?")) {
      write_cells(CalculAltiShot(model));
    }
  } else if (yes_to("Receivers elevation update according shot elevation ?")) {
    const int row = model.Nb_Geophones + 2;
    for (int i = 1; i <= model.Nb_Shots; ++i) {
      if (static_cast<std::size_t>(i) < model.Shot_Elevation.size()) {
        model.Shot_Elevation[static_cast<std::size_t>(i)] = leading_number(cell_text(row, i));
      }
    }
    Update_Receiver_Elevations(model);
    write_cells(Elevation_Cell_Texts(model));
  }
  if (hooks_.set_chart_cursor) hooks_.set_chart_cursor(Qt::CrossCursor);
  Dessine_profile();
}

void ProfilePanel::Text6_MouseDown() {
  const ProjectModel& model = project_model();
  const int shots = model.Nb_Shots;
  const auto end_shot =
      ask_number(" Enter the End Shot number ", qs(korvane::number_text(shots - 1)));
  if (!end_shot) return;
  const double n = korvane::nearest(*end_shot);
  if (n < 1 || n > shots) {
    note(shots > 0 ? "The end shot must be a shot of this line, from 1 to " +
                         QString::number(shots) + ": the line length is unchanged."
                   : "This line has no shot: the line length is unchanged.");
    return;
  }
  const int shot = static_cast<int>(n);
  const auto answer = korvane::input_box(
      "Enter line length (From end shot 1 to End Shot " + qs(korvane::number_text(shot)),
      app_title(), qs(cell_text(model.Nb_Geophones + 1, shot)));
  if (!answer) return;
  if (!(leading_number(answer->toStdString()) > 0)) {
    note("The line length must be greater than 0: it is unchanged.");
    return;
  }
  Text6_->setText(*answer);
}

// ---------------------------------------------------------------------------
// Real distances and the distance shift.

void ProfilePanel::Command11_Click() {
  ProjectModel& model = project_model();
  Read_Buildgrid(*grid_, model);
  Settings& options = settings();
  const auto spacing =
      ask_number("Enter the avearage distance between geophones, ZERO= Exit module",
                 qs(korvane::plain_text(options.Geophone_Spacing)));
  if (!spacing) return;
  options.Geophone_Spacing = *spacing;
  const double s = *spacing;
  if (s <= 0) return;
  const auto d1 = ask_number("Enter the distance between End shot 1 and geophones 1 ",
                             qs(korvane::plain_text(s / 2)));
  if (!d1) return;
  const int n = model.Nb_Geophones;
  std::vector<double> z(static_cast<std::size_t>(std::max(n, 0)) + 1, 0.0);
  for (int j = 1; j <= n; ++j) {
    z[static_cast<std::size_t>(j)] = model.Receiver_Table(receiver_row::kElevation, j);
  }
  const RealDistances real = Real_Distances(z, s, *d1);
  if (real.too_steep) {
    const int j = *real.too_steep;
    note("Geophones " + QString::number(j - 1) + " and " + QString::number(j) +
             " differ in elevation by more than the spacing " + qs(korvane::plain_text(s)) +
             ": no distance was changed.",
         Icon::kCritical);
    return;
  }
  std::vector<double> d(z.size(), 0.0);
  std::vector<GridCellText> cells;
  const int distance_column = model.Nb_Shots + 1;
  for (int j = 1; j <= n; ++j) {
    const double value = j == 1 ? *d1 : Cut_To_Hundredth(real.distance[static_cast<std::size_t>(j)]);
    d[static_cast<std::size_t>(j)] = value;
    cells.push_back({j, distance_column, korvane::number_text(value)});
  }
  write_cells(cells);

  if (yes_to("Do you want to interplolate Shot elevation from Geophone elevation ")) {
    const double line_length = value_of(model.Line_Length);
    const int position_row = n + 1;
    const int elevation_row = n + 2;
    cells.clear();
    for (int i = 1; i <= model.Nb_Shots; ++i) {
      const double p = leading_number(cell_text(position_row, i));
      const ShotPlacement placed = Place_Shot(p, line_length, s, d, z);
      std::optional<double> elevation = placed.elevation;
      if (placed.place == ShotPlace::kAskOffsetStart) {
        elevation =
            ask_number("Enter Offset 1 elevation:", qs(korvane::number_text(placed.elevation)));
      } else if (placed.place == ShotPlace::kAskOffsetEnd) {
        elevation = ask_number("Enter Offset " + qs(korvane::number_text(n)) + " elevation:",
                               qs(korvane::number_text(placed.elevation)));
      }
      if (placed.position) {
        cells.push_back({position_row, i, korvane::number_text(*placed.position)});
      }
      // A cancelled elevation question leaves the shot as it was.
      if (elevation) cells.push_back({elevation_row, i, korvane::number_text(*elevation)});
    }
    write_cells(cells);
  }
  if (yes_to("Do you want to save your modifications ")) {
    Save_Geometry();
    Dessine_profile();
  }
}

void ProfilePanel::Command6_Click() {
  ProjectModel& model = project_model();
  // The grid first, so that the shift starts from what the grid shows.
  Read_Buildgrid(*grid_, model);
  int end_shot = 0;
  if (value_of(model.End_Shot_1) == 0) {
    const auto answer = ask_number("Enter the End Shot 1 number", "2");
    if (!answer) return;
    end_shot = static_cast<int>(std::clamp(korvane::nearest(*answer), -1.0, 32767.0));
  }
  const auto offered = Default_Shift(model, end_shot);
  if (!offered) {
    note("Shot " + QString::number(end_shot) + " is not a shot of this line: nothing was shifted.");
    return;
  }
  const auto shift =
      ask_number(" Enter the distance to remove or add (End shot 1 must have ZERO distance)",
                 qs(korvane::number_text(*offered)));
  if (!shift) return;
  model.End_Shot_1 = *shift;
  Text16_->setText(qs(korvane::number_text(*shift)));
  if (*shift == 0) return;
  write_cells(Shifted_Cells(model, *shift));
  Save_Geometry();
  if (hooks_.show_tab) hooks_.show_tab(0);
  Dessine_profile();
  const auto written =
      Grid_2_SU(model.SU_File, model.Nb_Shots, model.Nb_Geophones,
                [this](int j, int i) { return cell_text(j, i); });
  if (!written) note(qs(su_failure_text(written.error())));
  korvane::message_box("Remember to check the line length !", Buttons::kOk, Icon::kExclamation,
                       app_title());
}

// ---------------------------------------------------------------------------
// XYZ files.

void ProfilePanel::start_meshmaker(const QString& path) {
  const QStringList args = path.isEmpty() ? QStringList() : QStringList{path};
  if (!korvane::start_suite_program("meshmaker", args)) {
    korvane::message_box("Unable to shell application:" + korvane::suite_program_path("meshmaker"),
                         Buttons::kOk, Icon::kNone);
  }
}

void ProfilePanel::Command9_Click() {
  if (hooks_.set_chart_cursor) hooks_.set_chart_cursor(Qt::CrossCursor);
  start_meshmaker({});
}

std::optional<QString> ProfilePanel::choose_xyz_file() {
  korvane::FileDialogOptions dialog;
  dialog.title = "Korvane XYZ Shot";
  dialog.filter = "Text File |*.txt|";
  dialog.file_name = "*.txt";
  dialog.initial_folder = qs(project_model().Project_Dir);
  const auto chosen = korvane::open_file_dialog(dialog);
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  if (yes_to("Do you want to check the XYZ file ?")) start_meshmaker(*chosen);
  return chosen;
}

namespace {

// The points of a station XYZ file; a message and no value when it cannot
// be read.
std::optional<std::vector<korvane::StationXyzPoint>> read_points(const QString& path) {
  const auto bytes = korvane::read_whole_file(path.toStdString());
  if (!bytes) {
    note(path + " cannot be read: nothing was recorded from it.", Icon::kCritical);
    return std::nullopt;
  }
  auto points = korvane::read_station_xyz(*bytes);
  if (!points) {
    note(path + ": " + qs(points.error().detail) +
             " is not a line \"station, X, Y, Z\": nothing was recorded from this file.",
         Icon::kCritical);
    return std::nullopt;
  }
  return std::move(*points);
}

// One note for a file that gave fewer points than the line has, or points
// whose station is not on the line.
void report_points(const QString& path, const XyzCells& read, int expected, const char* what) {
  QString text;
  if (read.points_read < expected) {
    text = path + " holds " + QString::number(read.points_read) + " points for " +
           QString::number(expected) + " " + what + ": only those were recorded.";
  }
  if (read.stations_skipped > 0) {
    if (!text.isEmpty()) text += "\r\n";
    text += QString::number(read.stations_skipped) + " points of " + path + " name no " +
            QString(what).chopped(1) + " of this line and were skipped.";
  }
  if (!text.isEmpty()) note(text, Icon::kInformation);
}

}  // namespace

void ProfilePanel::Command7_Click() {
  ProjectModel& model = project_model();
  const auto geophone_file = choose_xyz_file();
  if (!geophone_file) return;
  if (!yes_to("Do you want to record the real distance and elevation of geophones in Korvane file ?")) {
    return;
  }
  Settings& options = settings();
  while (!(options.Geophone_Spacing != 0)) {
    const auto spacing = ask_number("Enter the avearage distance between two geophones", "5");
    if (!spacing) return;
    options.Geophone_Spacing = *spacing;
  }
  const auto geophones = read_points(*geophone_file);
  if (!geophones) return;
  const XyzCells geophone_cells =
      Geophone_Xyz_Cells(*geophones, options.Geophone_Spacing, model.Nb_Geophones, model.Nb_Shots);
  write_cells(geophone_cells.cells);
  report_points(*geophone_file, geophone_cells, model.Nb_Geophones, "geophones");
  if (!yes_to("Real geophone distances and elevations have been recorded. Do you want to read "
           "another file with XYZ shot ?")) {
    return;
  }
  const auto shot_file = choose_xyz_file();
  if (!shot_file) return;
  if (!yes_to("Do you want to record the real distance and elevation for shots in Korvane file ?")) {
    return;
  }
  const auto offset = ask_number("Enter Offset shot 1 distance (0=No offset)", "60");
  const auto shots = read_points(*shot_file);
  if (!shots) return;
  const XyzCells shot_cells =
      Shot_Xyz_Cells(*shots, offset.value_or(0), model.Nb_Geophones, model.Nb_Shots);
  write_cells(shot_cells.cells);
  report_points(*shot_file, shot_cells, model.Nb_Shots, "shots");
  if (yes_to("Real XYZ have been recorded in Korvane file. Do you want to save your modifications ")) {
    Save_Geometry();
    Dessine_profile();
  }
}

}  // namespace kv16
