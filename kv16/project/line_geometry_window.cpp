#include "kv16/project/line_geometry_window.h"
#include "kv16/project/window_title.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <string>

#include "kv16/project/program_state.h"
#include "platform/canvas_widget.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/key_filter.h"
#include "platform/window_helpers.h"
#include "shared/filter_key.h"
#include "shared/numbers.h"

namespace kv16 {

using korvane::box_number;
using korvane::box_value;
using korvane::file_error_text;
using korvane::qs;

namespace {

using korvane::Buttons;
using korvane::Colour;
using korvane::Icon;
using korvane::LineBox;

constexpr Colour kYellow = korvane::rgb(255, 255, 0);

// Twips of the window's design.
constexpr int kWindowHeightTwips = 5800;
constexpr int kNarrowWidthTwips = 4770;
constexpr int kSketchMarginTwips = 5000;
constexpr int kWideThresholdTwips = 6000;
// Width of the main window when the window has no parent to measure.
constexpr int kMainWidthFallbackPixels = 1100;


double value_of_text(const QString& text) {
  return korvane::leading_number(text.toStdString());
}

int rounded(double value) {
  return korvane::to_int32_or(value, 0);
}

QLineEdit* make_box(QWidget* parent, const char* name, const char* tip, const char* allowed) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setToolTip(tip);
  box->setFixedWidth(56);
  korvane::install_key_filter(box, allowed);
  return box;
}

QLabel* make_label(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

RechinfoWindow::RechinfoWindow(const RechinfoInputs& inputs, QWidget* parent)
    : QDialog(parent),
      su_file_(inputs.su_file),
      geophone_spacing_(inputs.geophone_spacing),
      shot_geometry_valid_(inputs.shot_geometry_valid) {
  setObjectName("rechinfo");
  setModal(true);
  setWindowTitle("Korvane Traveltime ");

  panel_ = new QWidget(this);
  panel_->setObjectName("panel");
  QFont panel_font = panel_->font();
  panel_font.setPointSizeF(8);
  panel_->setFont(panel_font);
  auto* column = new QVBoxLayout(panel_);
  column->setContentsMargins(6, 6, 6, 6);
  column->setSpacing(3);
  auto* form = new QFormLayout;
  form->setVerticalSpacing(2);
  form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  Text1_ = make_box(panel_, "Text1", "Distance between receivers", "0123456789");
  Text2_ = make_box(panel_, "Text2", "Geophone 1 to end shot 1 distance", "0123456789");
  Text3_ = make_box(panel_, "Text3", "", "0123456789");
  Text4_ = make_box(panel_, "Text4", "", "0123456789");
  Text5_ = make_box(panel_, "Text5", "Enter the shot depth ( in case of burried explosive use)",
                    ".0123456789");
  Text6_ =
      make_box(panel_, "Text6", "Spread length (between end shots, not offsets)", ".0123456789");
  Label2_ = make_label(panel_, "Label2", "Distance from  geophone 1 to shot 2");
  form->addRow(make_label(panel_, "Label1", "Geophone spacing (m or ft)"), Text1_);
  form->addRow(Label2_, Text2_);
  form->addRow(make_label(panel_, "Label3", "Total geophone number (or stations)"), Text3_);
  form->addRow(make_label(panel_, "Label4", "Total shot number ( or Shot stations)"), Text4_);
  form->addRow(make_label(panel_, "Label5", "Average shot depth below ground surface"), Text5_);
  form->addRow(make_label(panel_, "Label8", "Line length (From end shot 1 to last end shot)"),
               Text6_);
  column->addLayout(form);

  Check1_ = new QCheckBox(panel_);
  Check1_->setObjectName("Check1");
  Check1_->setToolTip("Offsets are shots far from end shots");
  Check2_ = new QCheckBox(panel_);
  Check2_->setObjectName("Check2");
  form->addRow(make_label(panel_, "Label6", "First and last shots are offsets shots"), Check1_);
  form->addRow(make_label(panel_, "Label7", "Profile with multi spreads"), Check2_);

  DataGrid_ = new QTableWidget(panel_);
  DataGrid_->setObjectName("DataGrid");
  // Positions and elevations of the shots: signed decimal numbers.
  korvane::install_cell_key_filter(DataGrid_, "-.0123456789");
  column->addWidget(DataGrid_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(3);
  const struct {
    const char* name;
    const char* caption;
    const char* tip;
    void (RechinfoWindow::*slot)();
  } button_texts[] = {
      {"Command1", "OK", "", &RechinfoWindow::Command1_Click},
      {"Command2", "Sketch", "Click here for geometry control", &RechinfoWindow::Command2_Click},
      {"Command3", "Another SU", "", &RechinfoWindow::Command3_Click},
      {"Command4", "Cancel", "", &RechinfoWindow::Command4_Click},
  };
  for (const auto& b : button_texts) {
    auto* button = new QPushButton(b.caption, panel_);
    button->setObjectName(b.name);
    button->setToolTip(b.tip);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, b.slot);
    buttons->addWidget(button);
  }
  column->addLayout(buttons);
  auto* note = make_label(panel_, "Label9",
                          "Shot elevations and distances can be corrected in main module , "
                          "geophones elevation input in main module");
  note->setWordWrap(true);
  QFont small = note->font();
  small.setPointSizeF(7);
  note->setFont(small);
  column->addWidget(note);

  Profile2_ = new korvane::CanvasWidget(this, QSize(400, 300),
                                        {.scale_mode = korvane::ScaleMode::kUser,
                                         .back_colour = korvane::rgb(0, 0, 128),
                                         .recording = true});
  Profile2_->setObjectName("Profile2");
  Profile2_->canvas().set_fore_colour(korvane::kWhite);
  Profile2_->setMouseTracking(true);
  connect(
      Profile2_, &korvane::CanvasWidget::mouse_moved, this,
      [this](Qt::MouseButtons, Qt::KeyboardModifiers, double x, double) { Profile2_MouseMove(x); });

  connect(Check1_, &QCheckBox::toggled, this, &RechinfoWindow::Check1_Click);
  connect(Check2_, &QCheckBox::toggled, this, &RechinfoWindow::Check2_Click);
  connect(Text1_, &QLineEdit::textChanged, this, &RechinfoWindow::Text1_Change);
  connect(Text3_, &QLineEdit::textChanged, this, &RechinfoWindow::Text3_Change);

  resize(twips_x(kNarrowWidthTwips), twips_y(kWindowHeightTwips));
  korvane::keep_on_screen(this);
  Form_Load();
}

int RechinfoWindow::twips_x(int twips) const {
  return static_cast<int>(std::lround(twips / korvane::twips_per_pixel_x(*this)));
}

int RechinfoWindow::twips_y(int twips) const {
  return static_cast<int>(std::lround(twips / korvane::twips_per_pixel_y(*this)));
}

void RechinfoWindow::Form_Load() {
  Affichage();
}

void RechinfoWindow::Affichage() {
  setWindowTitle(kv16::app_title() + " " + su_file_);

  const korvane::Result<SuLineHeaders> read = read_su_line_headers(su_file_.toStdString());
  if (read) {
    headers_ = *read;
  } else {
    headers_.nb_geophones = 1;  // the other values keep what they held
  }
  const bool stations = Check2_->isChecked();
  if (!stations) Nb_Shot_Stations_ = shot_stations(headers_);
  Check1_->setChecked(shot_geometry_valid_);

  const ProposedGeometry g =
      propose_geometry(headers_, geophone_spacing_,
                       {.offsets = Check1_->isChecked(),
                        .stations = stations ? std::optional<int>(Nb_Shot_Stations_) : std::nullopt,
                        .previous_spacing = last_shot_spacing_});
  if (g.shot_spacing) last_shot_spacing_ = *g.shot_spacing;

  Text1_->setText(qs(korvane::number_text(g.geophone_spacing)));
  Text2_->setText(qs(korvane::number_text(g.first_geophone)));
  if (!stations) Text3_->setText(qs(korvane::number_text(g.nb_geophones)));
  Text4_->setText(qs(korvane::number_text(g.nb_shots)));
  Text5_->setText(qs(korvane::number_text(g.shot_depth)));
  Text6_->setText(qs(korvane::number_text(g.line_length)));
  Check1_->setChecked(shot_geometry_valid_);

  write_table(g.shots, true);
}

void RechinfoWindow::write_table(const std::vector<ShotTableRow>& rows, bool resize) {
  if (resize) {
    korvane::grid_set_size(*DataGrid_, static_cast<int>(rows.size()) + 1, 3);
    korvane::grid_set_fixed(*DataGrid_, 1, 1);
    korvane::grid_set_text(*DataGrid_, 0, 0, "Shot");
    korvane::grid_set_text(*DataGrid_, 0, 1, "Shot dist to End Shot");
    korvane::grid_set_text(*DataGrid_, 0, 2, "Shot elevation");
    const int widths[] = {800, 1700, 1700};
    for (int c = 0; c < 3; ++c) korvane::grid_set_column_width(*DataGrid_, c, widths[c]);
    for (int r = 0; r < DataGrid_->rowCount(); ++r)
      korvane::grid_set_row_height(*DataGrid_, r, 270);
  }
  // Rows beyond the table are not written (grid_set_text skips them).
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    korvane::grid_set_text(*DataGrid_, r, 0, qs(rows[i].label));
    korvane::grid_set_text(*DataGrid_, r, 1, qs(rows[i].position));
    korvane::grid_set_text(*DataGrid_, r, 2, qs(rows[i].elevation));
  }
}

void RechinfoWindow::Offset_or_Not() {
  const double spacing = value_of_text(Text1_->text());
  const int geophones = rounded(value_of_text(Text3_->text()));
  Nb_Shot_Stations_ = rounded(value_of_text(Text4_->text()));
  const bool offsets = Check1_->isChecked();
  Label2_->setText(offsets ? "Distance from Geophone1 to shot 2"
                           : "Distance from Geophone1 to shot 1");
  const std::optional<double> s = shot_spacing(spacing, geophones, Nb_Shot_Stations_, offsets);
  if (s) last_shot_spacing_ = *s;
  write_table(shot_table(Nb_Shot_Stations_, last_shot_spacing_,
                         {.offsets = offsets, .stations = false, .elevation = 0}),
              false);
}

void RechinfoWindow::Check1_Click() {
  Offset_or_Not();
}

void RechinfoWindow::Check2_Click() {
  if (!Check2_->isChecked()) return;
  const std::optional<QString> answer =
      korvane::input_box("Enter number of shot location (stations) ", {}, "0");
  Nb_Shot_Stations_ = rounded(value_of_text(answer.value_or(QString())));
  Affichage();
  Check2_->setChecked(false);
}

void RechinfoWindow::Command1_Click() {
  if (const korvane::Status checked = check_geometry_answer(answer()); !checked) {
    korvane::message_box(qs(checked.error().detail), Buttons::kOk, Icon::kCritical);
    outcome_ = RechinfoOutcome::kTooManyShots;
    QDialog::done(QDialog::Rejected);
    return;
  }
  outcome_ = RechinfoOutcome::kAccepted;
  QDialog::done(QDialog::Accepted);
}

void RechinfoWindow::Command2_Click() {
  if (width() <= twips_x(kWideThresholdTwips)) {
    const int main_width =
        parentWidget() != nullptr ? parentWidget()->width() : kMainWidthFallbackPixels;
    resize(std::max(twips_x(kWideThresholdTwips) + 1, main_width - twips_x(kSketchMarginTwips)),
           height());
    dessine_squetch();
  } else {
    resize(twips_x(kNarrowWidthTwips), height());
  }
}

void RechinfoWindow::Command3_Click() {
  korvane::FileDialogOptions options;
  options.title = "Korvane File selection";
  options.initial_folder = QString::fromStdString(project_model().Project_Dir);
  options.file_name = "*.SU";
  options.filter = "Seismic Unix (SU)|*.SU|All files|*.*|";
  options.filter_index = 1;
  options.must_exist = true;
  const std::optional<QString> chosen = korvane::open_file_dialog(options);
  if (!chosen || chosen->endsWith("*.SU", Qt::CaseInsensitive)) return;
  su_file_ = *chosen;
  Affichage();
}

void RechinfoWindow::Command4_Click() {
  outcome_ = RechinfoOutcome::kCancelled;
  QDialog::done(QDialog::Rejected);
}

void RechinfoWindow::done(int result) {
  // The close box and Escape come here without a button: they cancel.
  if (outcome_ == RechinfoOutcome::kOpen) outcome_ = RechinfoOutcome::kCancelled;
  QDialog::done(result);
}

void RechinfoWindow::Text1_Change() {
  const double spacing = value_of_text(Text1_->text());
  Text6_->setText(qs(korvane::number_text(spacing * value_of_text(Text3_->text()))));
  Text2_->setText(qs(korvane::number_text(spacing / 2)));
}

void RechinfoWindow::Text3_Change() {
  const std::string text = Text3_->text().trimmed().toStdString();
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
    return;
  Text6_->setText(
      qs(korvane::number_text(korvane::leading_number(text) * value_of_text(Text1_->text()))));
}

void RechinfoWindow::Profile2_MouseMove(double x) {
  Profile2_->setToolTip("Distance:" + qs(korvane::number_text(korvane::whole_part(x))));
}

void RechinfoWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (height() != twips_y(kWindowHeightTwips)) {
    resize(width(), twips_y(kWindowHeightTwips));
    return;
  }
  const int narrow = twips_x(kNarrowWidthTwips);
  panel_->setGeometry(0, 0, narrow, height());
  const int sketch_width = width() - twips_x(kSketchMarginTwips);
  if (sketch_width > 0) {
    Profile2_->setGeometry(narrow + 8, 8, sketch_width, height() - 16);
    Profile2_->show();
  } else {
    Profile2_->hide();
  }
  dessine_squetch();
}

void RechinfoWindow::dessine_squetch() {
  korvane::Canvas& c = Profile2_->canvas();
  c.cls();
  if (Check2_->isChecked()) Offset_or_Not();
  const GeometryAnswer a = answer();
  const double x1 = value_of_text(korvane::grid_text(*DataGrid_, 1, 1));
  const double xn = value_of_text(korvane::grid_text(*DataGrid_, a.nb_shots, 1));
  c.scale_corners(x1 - 10, 25, xn + 10, -25);

  c.line(x1 - 10, -25, xn + 10, 0, korvane::kGreen, LineBox::kFilledBox);
  c.line(0, -25, 0, 25, korvane::kRed);
  c.set_current(2, 20);
  c.print("Reference Distance");

  const bool offsets = Check1_->isChecked();
  for (int i = 1; i <= a.nb_shots; ++i) {
    const double x = value_of_text(korvane::grid_text(*DataGrid_, i, 1));
    c.pset(x, 0, korvane::kWhite);
    c.pset(x, 6, korvane::kWhite);
    const bool offset_shot = offsets && (i == 1 || i == a.nb_shots);
    c.print(std::string(offset_shot ? "Offset" : "S") + korvane::number_text(i));
    c.pset(x, 0);
    const double zigzag[][2] = {{x, 0}, {x - 2, 2}, {x, 1}, {x - 1, 4}, {x, 2}, {x + 1, 3}, {x, 0}};
    for (size_t k = 1; k < std::size(zigzag); ++k) {
      c.line(zigzag[k - 1][0], zigzag[k - 1][1], zigzag[k][0], zigzag[k][1], korvane::kRed);
    }
  }
  for (int g = 1; g <= a.nb_geophones; ++g) {
    const double x = (g - 1) * a.geophone_spacing + a.first_geophone;
    c.pset(x - 2, -1, korvane::kGreen);
    c.print(korvane::number_text(g));
    c.line(x - 0.5, 0, x + 0.5, 1, kYellow, LineBox::kFilledBox);
    c.line(x - 0.5, 0, x + 0.5, 1, korvane::kBlack, LineBox::kBox);
    c.line(x, -1, x, 0, korvane::kBlack);
  }
  Profile2_->update();
}

GeometryAnswer RechinfoWindow::answer() const {
  GeometryAnswer a;
  a.geophone_spacing = value_of_text(Text1_->text());
  a.first_geophone = value_of_text(Text2_->text());
  a.nb_geophones = rounded(value_of_text(Text3_->text()));
  a.nb_shots = rounded(value_of_text(Text4_->text()));
  a.shot_depth = value_of_text(Text5_->text());
  a.line_length = value_of_text(Text6_->text());
  for (int s = 1; s <= a.nb_shots && s < DataGrid_->rowCount(); ++s) {
    a.shot_positions.push_back(value_of_text(korvane::grid_text(*DataGrid_, s, 1)));
    a.shot_elevations.push_back(value_of_text(korvane::grid_text(*DataGrid_, s, 2)));
  }
  return a;
}

}  // namespace kv16
