#include "kv16/autopick/automatic_picking_window.h"
#include "kv16/project/window_title.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "kv16/autopick/automatic_picks.h"
#include "kv16/project/new_project.h"
#include "kv16/project/program_state.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/key_filter.h"
#include "platform/window_helpers.h"
#include "shared/filter_key.h"
#include "shared/numbers.h"
#include "shared/su_file.h"

namespace kv16 {

using korvane::box_number;
using korvane::box_value;
using korvane::file_error_text;
using korvane::qs;

namespace {

using korvane::Buttons;
using korvane::Icon;

// The window's height, twips.
constexpr int kWindowHeightTwips = 5385;
// The scroll bar's scale: the trace's largest sample is 1000.
constexpr int kAmplitudeScale = 1000;

}  // namespace

QString breakfind_info_text() {
  const char* lines[] = {
      "HOW TO PICK FIRST BREAKS",
      "All traces are scaled to maximum amplitude=1000",
      "Before to pick FBP, clean the record (dead traces and reversed geophones)",
      " 1.- You must start picking module, press A button",
      " 2.- You must click with the mouse right button on the LOWEST FBP time",
      " 3.  Move the scroll bar until picking is OK ",
      "     You can correct manually any FBP, click on the good value with the left button",
      " 4.- Verify Windows length value to perform the picking",
      " 5.- Verify the minimal frequency of the FBP ",
      " 6.- Adapt start time (ms) from last picking value (Usually -2 ms to 5 ms) ",
      // The picks reach the SU trace headers at once, the project file only
      // when it is saved.
      " 7.- First Breaks are automatically saved in SU trace header, click Save to keep them in "
      "the KV5 file ",
  };
  QString text;
  for (const char* line : lines) text += QString(line) + "\r\n";
  return text;
}

Breakfind::Breakfind(BreakfindHooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window), hooks_(std::move(hooks)) {
  setObjectName("Breakfind");
  setWindowTitle("Automatic Picking");
  build_controls();
  Form_Load();
}

void Breakfind::build_controls() {
  auto* layout = new QGridLayout(this);
  int row = 0;
  auto box = [&](QLineEdit*& target, const char* name, const char* label, const char* tip,
                 const char* allowed) {
    target = new QLineEdit(this);
    target->setObjectName(name);
    target->setToolTip(tip);
    if (allowed) korvane::install_key_filter(target, allowed);
    layout->addWidget(new QLabel(label, this), row, 0);
    layout->addWidget(target, row, 1);
    ++row;
  };
  box(Text51_, "Text51", "FBP Frequency", "Type here the frequency value (Hz) of the first breaks",
      ".0123456789");
  box(Text56_, "Text56", "Half period (samples)", "", nullptr);
  Text56_->setReadOnly(true);
  box(Text55_, "Text55", "Time of the smallest FBP",
      "Enter here a value or click with the right button", ".0123456789");
  box(Text54_, "Text54", "Window length (ms) for FBP ",
      "FBP will be search within this windows timw only", ".0123456789");
  box(Text53_, "Text53", "Start time search from last  FBP",
      "FBP windows search will start x ms after ou before last FB time", "-.0123456789");
  box(Text57_, "Text57", "Minimum amplitude for first break",
      "Minimum FBP amplitude , use TRACE VALUE DISPLAY to know amplitude, 0=not used",
      ".0123456789");
  box(Text3_, "Text3", "Picking shift (ms)", "", "-.0123456789");

  HScroll4_ = new QScrollBar(Qt::Horizontal, this);
  HScroll4_->setObjectName("HScroll4");
  HScroll4_->setRange(0, kAmplitudeScale);
  layout->addWidget(HScroll4_, row++, 0, 1, 2);

  Check2_ = new QCheckBox("Search negative amplitude", this);
  Check2_->setObjectName("Check2");
  layout->addWidget(Check2_, row++, 0, 1, 2);
  Check3_ = new QCheckBox("Amplitude + or -", this);
  Check3_->setObjectName("Check3");
  layout->addWidget(Check3_, row++, 0, 1, 2);

  box(Text1_, "Text1", "Reference trace", "", nullptr);
  Text1_->setReadOnly(true);
  box(Text2_, "Text2", "Processed trace", "", nullptr);
  Text2_->setReadOnly(true);

  auto button = [&](QPushButton*& target, const char* name, const char* caption, int column) {
    target = new QPushButton(caption, this);
    target->setObjectName(name);
    layout->addWidget(target, row, column);
  };
  button(Command1_, "Command1", "Info", 0);
  button(Command2_, "Command2", "Reset FBP", 1);
  Command2_->setToolTip("Set all FBP to Zero !");
  ++row;
  button(Command3_, "Command3", "Save", 0);
  button(Command4_, "Command4", "Undo last pass", 1);
  Command4_->setToolTip(
      "Put back the picks of the record as they were before the last picking pass or reset");

  connect(HScroll4_, &QScrollBar::valueChanged, this, &Breakfind::HScroll4_Change);
  connect(Text51_, &QLineEdit::textChanged, this, &Breakfind::Text51_Change);
  connect(Command1_, &QPushButton::clicked, this, &Breakfind::Command1_Click);
  connect(Command2_, &QPushButton::clicked, this, &Breakfind::Command2_Click);
  connect(Command3_, &QPushButton::clicked, this, &Breakfind::Command3_Click);
  connect(Command4_, &QPushButton::clicked, this, &Breakfind::Command4_Click);
  korvane::keep_on_screen(this);
}

void Breakfind::Form_Load() {
  // The start values, without running a pass: the scroll bar is set quietly.
  {
    const QSignalBlocker quiet(Text51_);
    Text51_->setText("20");
  }
  Text56_->setText("5");
  Text55_->setText("0");
  Text54_->setText("20");
  Text53_->setText("-2");
  Text57_->setText("1");
  Text3_->setText("0");
  {
    const QSignalBlocker quiet(HScroll4_);
    HScroll4_->setValue(0);
  }
  Check2_->setChecked(false);
  Check3_->setChecked(true);
  Text1_->setText("1");
  Text2_->setText("48");
  history_.clear();
  update_undo();
  const double twips_per_pixel = korvane::twips_per_pixel_y(*this);
  if (twips_per_pixel > 0) {
    resize(width(), static_cast<int>(std::lround(kWindowHeightTwips / twips_per_pixel)));
  }
  korvane::Set_Topmost(this);
}

void Breakfind::Form_Unload() {
  unloading_ = true;
  hide();
  unloading_ = false;
  korvane::Clear_Topmost(this);
  if (hooks_.unloaded) hooks_.unloaded();
}

void Breakfind::closeEvent(QCloseEvent* event) {
  // The close box unloads the window; it is built again from its start
  // values when it is opened next.
  QWidget::closeEvent(event);
  if (!unloading_) Form_Unload();
}

void Breakfind::mousePressEvent(QMouseEvent* event) {
  if (hooks_.surface_pressed) hooks_.surface_pressed();
  QWidget::mousePressEvent(event);
}

BreakfindParams Breakfind::params_from_boxes() const {
  return BreakfindParams{.frequency_hz = box_value(Text51_),
                         .earliest_ms = box_value(Text55_),
                         .window_ms = box_value(Text54_),
                         .start_offset_ms = box_value(Text53_),
                         .min_amplitude = box_value(Text57_),
                         .shift_ms = box_value(Text3_),
                         .negate = Check2_->isChecked(),
                         .absolute = Check3_->isChecked()};
}

void Breakfind::Text51_Change() {
  const korvane::Result<int> half =
      half_period_samples(box_value(Text51_), su_context().Sample_Interval);
  // Without a record (dt unknown) the box keeps its value.
  if (half) Text56_->setText(" " + QString::number(*half));
}

void Breakfind::HScroll4_Change(int value) {
  Text57_->setText(qs(korvane::plain_text(static_cast<double>(value) / kAmplitudeScale)));
  Pick_auto();
}

void Breakfind::Pick_auto() {
  const std::string path = project_model().SU_File;
  if (path.empty() || su_context().Nb_Samples <= 0) return;
  Text51_Change();
  const RecordTraces traces = hooks_.record_traces ? hooks_.record_traces() : RecordTraces{};
  if (traces.first < 1 || traces.last < traces.first) return;
  const double press = hooks_.reference_press ? hooks_.reference_press() : 0;
  const int64_t reference = reference_trace_from_press(press, traces.first, traces.last);
  Text1_->setText(QString::number(reference));
  Text2_->setText(QString::number(last_processed_trace(reference, traces.first, traces.last)));

  korvane::Result<korvane::SuFile> file =
      korvane::SuFile::open(path, korvane::FileAccess::kReadWrite);
  if (!file) {
    korvane::message_box(file_error_text(path, file.error()), Buttons::kOk, Icon::kExclamation,
                         app_title());
    return;
  }
  const korvane::Result<std::vector<int16_t>> picked =
      pick_record_in_file(*file, traces.first, traces.last, press, params_from_boxes(), buffer_);
  if (!picked) {
    korvane::message_box(file_error_text(path, picked.error()), Buttons::kOk, Icon::kExclamation,
                         app_title());
    return;
  }
  // The buffer holds the words as the pass read them, before it wrote any.
  history_.keep(path, buffer_.first_trace(), buffer_.fbp_as_read(), *picked, project_model());
  update_undo();
  refresh_picks(*file, traces);
}

void Breakfind::set_earliest_time(const QString& text) {
  Text55_->setText(text);
}

void Breakfind::update_undo() {
  Command4_->setEnabled(!history_.empty());
}

void Breakfind::refresh_picks(const korvane::SuFile& file, const RecordTraces& traces) {
  ProjectModel& model = project_model();
  const int64_t first = std::max<int64_t>(traces.first, 1);
  const int64_t last = std::min<int64_t>(traces.last, file.trace_count());
  if (first <= last) {
    std::vector<int16_t> words;
    words.reserve(static_cast<std::size_t>(last - first + 1));
    const korvane::Status read =
        file.read_traces(first, last - first + 1, [&](const korvane::TraceView& t) {
          words.push_back(t.header.fbp());
          return korvane::Visit::kContinue;
        });
    if (read) picks_from_fbp_words(model, first, words);
  }
  if (hooks_.picks_changed) hooks_.picks_changed();
}

void Breakfind::Command1_Click() {
  korvane::message_box(breakfind_info_text(), Buttons::kOk, Icon::kInformation, app_title());
}

void Breakfind::Command2_Click() {
  const QString label = hooks_.record_label ? hooks_.record_label() : QString();
  if (korvane::message_box(" Erase FBP values of  " + label, Buttons::kYesNo, Icon::kCritical,
                           app_title()) != korvane::Answer::kYes) {
    return;
  }
  const std::string path = project_model().SU_File;
  const RecordTraces traces = hooks_.record_traces ? hooks_.record_traces() : RecordTraces{};
  korvane::Result<korvane::SuFile> file =
      korvane::SuFile::open(path, korvane::FileAccess::kReadWrite);
  if (!file) {
    korvane::message_box(file_error_text(path, file.error()), Buttons::kOk, Icon::kExclamation,
                         app_title());
    return;
  }
  if (traces.first >= 1 && traces.first <= traces.last && traces.last <= file->trace_count()) {
    std::vector<int16_t> before;
    const korvane::Status read = file->read_traces(traces.first, traces.last - traces.first + 1,
                                                   [&](const korvane::TraceView& t) {
                                                     before.push_back(t.header.fbp());
                                                     return korvane::Visit::kContinue;
                                                   });
    if (read) {
      const std::vector<int16_t> none(before.size(), 0);
      history_.keep(path, traces.first, before, none, project_model());
      update_undo();
    }
  }
  if (korvane::Status reset = reset_record_picks(*file, traces.first, traces.last); !reset) {
    korvane::message_box(file_error_text(path, reset.error()), Buttons::kOk, Icon::kExclamation,
                         app_title());
    return;
  }
  // The reset must leave the record without picks: moving the scroll bar
  // back to 0 here does not run a picking pass.
  {
    const QSignalBlocker quiet(HScroll4_);
    HScroll4_->setValue(0);
  }
  Text57_->setText("0");
  Text55_->setText("0");
  // The grid and Picks of this record follow the file, so that a Save does
  // not bring the erased picks back; other shots keep theirs.
  refresh_picks(*file, traces);
}

void Breakfind::Command3_Click() {
  if (hooks_.save_project) hooks_.save_project();
}

void Breakfind::Command4_Click() {
  const std::string path = project_model().SU_File;
  const korvane::Status undone = history_.undo_last(path, project_model());
  update_undo();
  if (!undone) {
    if (undone.error().code != korvane::ErrorCode::kNotFound) {
      korvane::message_box(file_error_text(path, undone.error()), Buttons::kOk, Icon::kExclamation,
                           app_title());
    }
    return;
  }
  if (hooks_.picks_changed) hooks_.picks_changed();
}

}  // namespace kv16
