// The "Field Record" page: loading the SU record of a spread, the one
// redraw entry of the record and the controls that steer it. The geometry,
// numbering and drawing rules live in kv16/record's core; these handlers
// read the controls, call them and write the controls back.

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "kv16/project/page_controls.h"
#include "kv16/project/program_state.h"
#include "kv16/project/settings_file.h"
#include "kv16/project/window_title.h"
#include "kv16/record/record_draw.h"
#include "kv16/record/record_geometry.h"
#include "kv16/record/record_load.h"
#include "kv16/record/record_marks.h"
#include "kv16/record/record_page.h"
#include "platform/canvas_widget.h"
#include "platform/dialogs.h"
#include "platform/elided_text.h"
#include "platform/key_filter.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace kv16 {

using korvane::box_number;
using korvane::box_value;
using korvane::file_error_text;
using korvane::qs;

namespace {

using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;

// The longest SU path the project file and the settings keep: the same as
// for project paths.
constexpr std::size_t kMaxRecordPathLength = kSettingsPathBuffer - 1;

QString whole_text(int64_t value) {
  return QString::number(value);
}

uint64_t file_size_or_zero(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(std::filesystem::path(path), error);
  return error ? 0 : size;
}

// Presses and moves on the size grid go to the window's handlers with the x
// position in the grid.
class SizeGridPress : public QObject {
 public:
  SizeGridPress(QObject* parent, std::function<void(Qt::MouseButton, int)> press,
                std::function<void(int)> move)
      : QObject(parent), press_(std::move(press)), move_(std::move(move)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* press = static_cast<QMouseEvent*>(event);
      press_(press->button(), static_cast<int>(press->position().x()));
      return true;
    }
    if (event->type() == QEvent::MouseMove) {
      move_(static_cast<int>(static_cast<QMouseEvent*>(event)->position().x()));
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(Qt::MouseButton, int)> press_;
  std::function<void(int)> move_;
};

// Something dragged over a frame: its handler runs (nothing is dropped).
class DragOverFrame : public QObject {
 public:
  DragOverFrame(QObject* parent, std::function<void()> over)
      : QObject(parent), over_(std::move(over)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      over_();
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> over_;
};

// Design positions in twips of the page.
constexpr DesignTwips kCombo1{.left = 600, .top = 30, .width = 2200, .height = 330};
constexpr DesignTwips kCombo6{.left = 3000, .top = 30, .width = 1200, .height = 330};
constexpr DesignTwips kSize_grid{.left = 600, .top = 400, .width = 9000, .height = 300};
constexpr DesignTwips kText9{.left = 60, .top = 700, .width = 500, .height = 300};
constexpr DesignTwips kHScroll2{.left = 600, .top = 730, .width = 9000, .height = 240};
constexpr DesignTwips kText10{.left = 9600, .top = 700, .width = 800, .height = 300};
constexpr DesignTwips kEcran{.left = 600, .top = 1000, .width = 9000, .height = 6000};
constexpr DesignTwips kEchelle3{.left = 9600, .top = 1000, .width = 1000, .height = 6000};

}  // namespace

RecordPage::RecordPage(QWidget* parent) : QWidget(parent) {
  build_controls();
  build_record_controls();
  build_record_mouse();
  for (korvane::CanvasWidget* picture : {ecran_, echelle3_}) {
    // One redraw draws the record and its time scale.
    picture->set_redraw([this] { ecran_Resize(); }, this);
  }
}

RecordPage::~RecordPage() = default;

void RecordPage::build_controls() {
  Combo1_ = place_control(new QComboBox(this), "Combo1", kCombo1);
  Combo6_ = place_control(new QComboBox(this), "Combo6", kCombo6);
  Combo6_->setEditable(true);
  Combo6_->setEditText("0");
  size_grid_ = place_control(new QTableWidget(1, 0, this), "size_grid", kSize_grid);
  Text9_ = place_control(new QLineEdit(this), "Text9", kText9);
  HScroll2_ = place_control(new QScrollBar(Qt::Horizontal, this), "HScroll2", kHScroll2);
  HScroll2_->setRange(1, 1);
  Text10_ = place_control(new QLineEdit(this), "Text10", kText10);
  ecran_ = place_picture(this, "ecran", kEcran);
  echelle3_ = place_picture(this, "echelle3", kEchelle3);
}

void RecordPage::fill_lists() {
  Combo1_->addItems({"Variable area", "Wiggle only", "Color"});
  Combo1_->setCurrentIndex(0);
  for (const char* item : {"-200", "-150", "-100", "-50", "-25", "-10", "-9",  "-8", "-7", "-6",
                           "-5",   "-4",   "-3",   "-2",  "-1",  "0",   "+1",  "+2", "+3", "+4",
                           "+5",   "+6",   "+7",   "+8",  "+9",  "+10", "+25", "+50"}) {
    Combo6_->addItem(item);
  }
  Combo6_->setCurrentIndex(-1);
  Combo6_->setEditText("0");
}

int RecordPage::first_trace() const {
  return box_number(Text9_);
}

int RecordPage::last_trace() const {
  return box_number(Text10_);
}

QString RecordPage::record_label() const {
  return Text12_->text();
}

QString RecordPage::record_name() const {
  return Label16_->text();
}

void RecordPage::show_record_name(const std::string& path) {
  Label16_->set_elided_text(qs(path));
}

void RecordPage::show_traces(const QString& first, const QString& last) {
  Text9_->setText(first);
  Text10_->setText(last);
  Display_Field_Record();
}

void RecordPage::go_to_record(int record) {
  HScroll2_->setValue(record);
}

void RecordPage::clear_picture() {
  ecran_->canvas().cls();
  ecran_->update();
}

QPoint RecordPage::picture_middle() const {
  return ecran_->mapToGlobal(ecran_->rect().center());
}

// ---------------------------------------------------------------------------
// Controls.

void RecordPage::build_record_controls() {
  record_drawer_ = std::make_unique<RecordDrawer>();
  record_bar_ = new QWidget(this);
  record_bar_->setObjectName("record_bar");
  auto* rows = new QVBoxLayout(record_bar_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  auto* row1 = new QHBoxLayout;
  auto* row2 = new QHBoxLayout;
  rows->addLayout(row1);
  rows->addLayout(row2);

  auto button = [&](QPushButton*& slot, const char* name, const QString& caption,
                    const QString& tip, QHBoxLayout* row) {
    slot = new QPushButton(caption, record_bar_);
    slot->setObjectName(name);
    slot->setToolTip(tip);
    // As wide as the caption needs: the room left goes to the SU path.
    slot->setMinimumWidth(0);
    slot->setMaximumWidth(slot->fontMetrics().horizontalAdvance(caption) + 28);
    row->addWidget(slot);
    return slot;
  };
  auto box = [&](QLineEdit*& slot, const char* name, const QString& tip, int width,
                 QHBoxLayout* row) {
    slot = new QLineEdit(record_bar_);
    slot->setObjectName(name);
    slot->setToolTip(tip);
    slot->setFixedWidth(width);
    row->addWidget(slot);
    return slot;
  };
  auto check = [&](QCheckBox*& slot, const char* name, const QString& caption, QHBoxLayout* row) {
    slot = new QCheckBox(caption, record_bar_);
    slot->setObjectName(name);
    row->addWidget(slot);
    return slot;
  };

  button(Command24_, "Command24", "<", "Move to previous shot", row1);
  box(Text12_, "Text12", "Record", 110, row1);
  button(Command23_, "Command23", ">", "Move to next shot", row1);
  box(Text11_, "Text11", "Gain", 50, row1)->setText("1");
  button(Command10_, "Command10", "-", "Click here to reduce trace size of the record", row1);
  button(Command15_, "Command15", "+", "Click here to enlarge trace size of the record", row1);
  button(Command25_, "Command25", "Polarity", "Reverse polarity of all traces", row1);
  button(Command4_, "Command4", "Z", "Press Z button, then draw an area on the record display",
         row1);
  button(Command17_, "Command17", "UZ", "Press UZ to display thecomplete record", row1)->hide();
  button(Command21_, "Command21", "Refresh", "Refresh display, no zoom", row1);
  button(Command18_, "Command18", "Load", "Load a new SU file", row1);
  // The picture beside the load button does what it does.
  Picture3_ = new QPushButton(record_bar_);
  Picture3_->setObjectName("Picture3");
  Picture3_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  Picture3_->setToolTip("Load a new SU file");
  Picture3_->setFlat(true);
  Picture3_->setFixedWidth(Picture3_->iconSize().width() + 12);
  row1->addWidget(Picture3_);
  button(Picture5_, "Picture5", "1", "Click here to set trace size=1", row1);
  Label16_ = new korvane::ElidedLabel(record_bar_);
  Label16_->setObjectName("Label16");
  row1->addWidget(Label16_, 1);

  check(Check3_, "Check3", "Trace egalisation", row2);
  check(clip_, "clip", "Clip amplitude", row2);
  check(Check7_, "Check7", "Overdraw records", row2);
  // Frame6 holds the travel-time marks' controls; something dragged over it
  // shows the record again with the marks.
  Frame6_ = new QFrame(record_bar_);
  Frame6_->setObjectName("Frame6");
  Frame6_->setAcceptDrops(true);
  Frame6_->installEventFilter(new DragOverFrame(Frame6_, [this] { Frame6_DragOver(); }));
  auto* frame6 = new QHBoxLayout(Frame6_);
  frame6->setContentsMargins(0, 0, 0, 0);
  row2->addWidget(Frame6_);
  check(Check6_, "Check6", "Display TT on record", frame6);
  box(Text21_, "Text21", "Enter the TT Number to display on Records", 40, frame6)->hide();
  check(Check2_, "Check2", "Multi spead profile", row2);
  box(Text13_, "Text13", "Shot station location", 60, row2);
  box(Text18_, "Text18", "Station of the fisrt active geophone", 60, row2);
  row2->addStretch(1);

  size_grid_->horizontalHeader()->hide();
  size_grid_->verticalHeader()->hide();
  size_grid_->setToolTip(
      "Click with left mouse button to enlarge, right button to reduce trace size");
  size_grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  size_grid_->viewport()->setMouseTracking(true);
  size_grid_->viewport()->installEventFilter(new SizeGridPress(
      size_grid_, [this](Qt::MouseButton b, int x) { size_grid_MouseDown(b, x); },
      [this](int x) { size_grid_MouseMove(x); }));
  korvane::install_key_filter(Text11_, ".0123456789");
  korvane::install_key_filter(Text21_, ".0123456789");
  korvane::install_key_filter(Text12_, "0123456789");
  korvane::install_key_filter(Text18_, "0123456789");

  connect(HScroll2_, &QScrollBar::valueChanged, this, &RecordPage::HScroll2_Change);
  connect(Combo1_, &QComboBox::currentIndexChanged, this, &RecordPage::Combo1_Click);
  connect(Command23_, &QPushButton::clicked, this, &RecordPage::Command23_Click);
  connect(Command24_, &QPushButton::clicked, this, &RecordPage::Command24_Click);
  connect(Command21_, &QPushButton::clicked, this, &RecordPage::Command21_Click);
  connect(Command4_, &QPushButton::clicked, this, &RecordPage::Command4_Click);
  connect(Command17_, &QPushButton::clicked, this, &RecordPage::Command17_Click);
  connect(Command18_, &QPushButton::clicked, this, &RecordPage::Command18_Click);
  connect(Picture3_, &QPushButton::clicked, this, &RecordPage::Picture3_Click);
  connect(Command10_, &QPushButton::clicked, this, &RecordPage::Command10_Click);
  connect(Command15_, &QPushButton::clicked, this, &RecordPage::Command15_Click);
  connect(Command25_, &QPushButton::clicked, this, &RecordPage::Command25_Click);
  connect(Picture5_, &QPushButton::clicked, this, &RecordPage::Picture5_Click);
  connect(Check3_, &QCheckBox::clicked, this, &RecordPage::Check3_Click);
  connect(clip_, &QCheckBox::clicked, this, &RecordPage::clip_Click);
  connect(Check6_, &QCheckBox::clicked, this, &RecordPage::Check6_Click);
  connect(Text11_, &QLineEdit::textChanged, this, &RecordPage::Text11_Change);
  connect(Text21_, &QLineEdit::textEdited, this, &RecordPage::Text21_KeyDown);
  connect(Text13_, &QLineEdit::textEdited, this, [this] { Text13_edited_ = true; });
  connect(Text18_, &QLineEdit::textEdited, this, [this] { Text18_edited_ = true; });
  connect(Text13_, &QLineEdit::editingFinished, this, &RecordPage::Text13_Validate);
  connect(Text18_, &QLineEdit::editingFinished, this, &RecordPage::Text18_Validate);
  connect(ecran_, &korvane::CanvasWidget::resized, this, &RecordPage::place_record_controls);
  place_record_controls();
}

void RecordPage::place_record_controls() {
  if (record_bar_ == nullptr) return;
  const QRect picture = ecran_->geometry();
  record_bar_->setGeometry(picture.left(), picture.bottom() + 4,
                           picture.width() + echelle3_->width(), 56);
}

void RecordPage::set_record_window(int record) {
  const TraceWindow window = record_window(record, su_context().Channels_Per_Record);
  Text9_->setText(whole_text(window.first));
  Text10_->setText(whole_text(window.last));
  // A new record ends a zoom on traces: the refresh and the unzoom come back
  // to this record, not to the one the zoom was taken on.
  su_context().Unzoom_First_Trace = static_cast<int>(window.first);
  su_context().Unzoom_Last_Trace = static_cast<int>(window.last);
}

// ---------------------------------------------------------------------------
// Loading.

bool RecordPage::read_record_file(const std::string& path, bool number_when_needed) {
  // Every question and the numbering come first: a load stopped at any of
  // them leaves the record on screen, its geometry, its label and the
  // project's paths as they were.
  korvane::Result<RecordGeometry> geometry = read_record_geometry(std::filesystem::path(path));
  if (!geometry) {
    korvane::message_box(qs(geometry_error_text(path, geometry.error())), Buttons::kOk,
                         Icon::kCritical, app_title());
    return false;
  }
  if (geometry->partial_trace_bytes != 0) {
    korvane::message_box(qs(partial_trace_text(path, *geometry)), Buttons::kOk, Icon::kExclamation,
                         app_title());
  }
  if (number_when_needed && !ask_and_number(path, *geometry)) return false;

  ProjectModel& model = project_model();
  SU_Context& context = su_context();
  // A trace pressed on another file is no active trace of this one.
  if (model.SU_File != path) record_mouse_.Cursor_Trace = 0;
  model.SU_File = path;
  model.SU_File_Unfiltered = unfiltered_record_for(path);
  Label16_->set_elided_text(qs(path));
  context.Nb_Samples = geometry->ns;
  context.Sample_Interval = geometry->dt_us;
  context.Trace_Count = geometry->trace_count;
  context.Channels_Per_Record = geometry->channels;
  if (geometry->channels > 0) context.Nb_Records = geometry->nb_records;
  Text9_->setText("1");
  Text10_->setText(whole_text(context.Channels_Per_Record));
  const QSignalBlocker blocker(HScroll2_);
  HScroll2_->setPageStep(1);
  HScroll2_->setSingleStep(1);
  HScroll2_->setRange(1, std::max(context.Nb_Records, 1));
  return true;
}

bool RecordPage::ask_and_number(const std::string& path, RecordGeometry& geometry) {
  if (recording_time_exceeds_half_second(geometry.ns, geometry.dt_us) &&
      korvane::message_box(qs(kRecordingTimeQuestion), Buttons::kYesNo, Icon::kNone, app_title()) ==
          Answer::kYes) {
    return false;
  }
  if (is_numbered(geometry)) return true;
  const auto records = korvane::input_box(qs(kRecordCountQuestion), app_title(), "5");
  const int record_count =
      records ? korvane::to_int32_or(korvane::leading_number(records->toStdString()), 0) : 0;
  if (record_count <= 0) return false;
  const int proposed = proposed_channels(geometry.trace_count, record_count);
  const auto channels =
      korvane::input_box(qs(kChannelCountQuestion), app_title(), whole_text(proposed));
  const int channel_count =
      channels ? korvane::to_int32_or(korvane::leading_number(channels->toStdString()), 0) : 0;
  if (channel_count <= 0) return false;
  korvane::Result<korvane::SuFile> file =
      korvane::SuFile::open(path, korvane::FileAccess::kReadWrite);
  korvane::Status numbered =
      file ? number_records(*file, channel_count) : korvane::Status(korvane::Failure{file.error()});
  if (numbered) numbered = recount_channels(*file, geometry);
  if (!numbered) {
    korvane::message_box(qs(geometry_error_text(path, numbered.error())), Buttons::kOk,
                         Icon::kCritical, app_title());
    return false;
  }
  return true;
}

bool RecordPage::Load_SU_File(const std::optional<std::string>& path) {
  ProjectModel& model = project_model();
  SU_Context& context = su_context();
  std::string chosen;
  if (path) {
    chosen = *path;
  } else {
    korvane::FileDialogOptions dialog;
    dialog.title = qs(kLoadDialogTitle);
    dialog.filter = qs(kLoadDialogFilter);
    dialog.file_name = "*.SU";
    dialog.initial_folder = qs(model.Project_Dir);
    const auto answer = korvane::open_file_dialog(dialog);
    if (!answer || answer->isEmpty()) return false;
    chosen = answer->toStdString();
  }
  if (chosen.empty()) return false;
  // The project, when one is open, keeps its name; without one the record
  // names none: only an opened or created project is ever written.
  if (!read_record_file(chosen, true)) return false;
  {
    const QSignalBlocker blocker(HScroll2_);
    HScroll2_->setValue(1);
  }
  set_record_window(1);
  context.Record_First_Sample = 1;
  context.Record_Last_Sample = context.Nb_Samples;
  context.Record_Zoom_Select = 0;
  size_grid_->show();
  ecran_->setCursor(Qt::WhatsThisCursor);
  Display_Field_Record();
  return true;
}

void RecordPage::show_extracted_record(const std::string& path) {
  // The extracted file holds the same records with fewer channels: it is
  // shown as the current record, on the record the scroll bar was on,
  // without the questions of a new load.
  const int record = std::max(HScroll2_->value(), 1);
  if (!read_record_file(path, false)) return;
  project_model().SU_File_Unfiltered.clear();
  {
    const QSignalBlocker blocker(HScroll2_);
    HScroll2_->setValue(std::min(record, std::max(su_context().Nb_Records, 1)));
  }
  set_record_window(HScroll2_->value());
  Display_Field_Record();
  Label16_->set_elided_text(qs(path));
}

bool RecordPage::Locate_SU_File() {
  ProjectModel& model = project_model();
  const bool exists = korvane::file_exists(model.SU_File);
  window()->setCursor(Qt::ArrowCursor);
  ecran_->setCursor(Qt::ArrowCursor);
  if (model.SU_File.empty() || !exists) {
    if (korvane::message_box(qs(kDisplayRecordQuestion), Buttons::kYesNo, Icon::kNone,
                             app_title()) != Answer::kYes) {
      return false;
    }
    korvane::FileDialogOptions dialog;
    dialog.title = qs(kLoadDialogTitle);
    dialog.filter = qs(kLoadDialogFilter);
    dialog.file_name = "*.SU";
    dialog.initial_folder = qs(model.Project_Dir);
    const auto answer = korvane::open_file_dialog(dialog);
    if (!answer || answer->isEmpty()) return false;
    if (static_cast<std::size_t>(answer->toStdString().size()) > kMaxRecordPathLength) {
      korvane::message_box(*answer + " path is too long", Buttons::kOk, Icon::kCritical,
                           app_title());
      return false;
    }
    if (!read_record_file(answer->toStdString(), false)) return false;
    if (!model.Project_File.empty()) emit project_save_requested();
  } else {
    if (model.SU_File.size() > kMaxRecordPathLength) {
      korvane::message_box(qs(model.SU_File) + " path is too long", Buttons::kOk, Icon::kCritical,
                           app_title());
      return false;
    }
    if (!read_record_file(model.SU_File, false)) return false;
  }
  Display_Field_Record();
  return true;
}

// ---------------------------------------------------------------------------
// Drawing.

void RecordPage::Display_Field_Record() {
  ProjectModel& model = project_model();
  SU_Context& context = su_context();
  const std::string path = model.SU_File;
  if (path.empty()) return;
  context.Reference_Trace = 0;
  if (!korvane::file_exists(path) || file_size_or_zero(path) < kMinRecordFileBytes) return;
  if (context.Nb_Samples == 0) {
    // Locate_SU_File shows the record itself once it has read the file.
    Locate_SU_File();
    return;
  }
  context.First_Trace = box_number(Text9_);
  context.Last_Trace = box_number(Text10_);
  if (context.Last_Trace == 0) {
    window()->unsetCursor();
    return;
  }
  context.Current_Record = HScroll2_->value();
  const bool multi_spread = Check2_->isChecked();
  if (multi_spread) {
    // The stations typed here are kept in the boxes (and reach the file when
    // the user leaves a box), not replaced by the words of the file.
    if (auto shot = korvane::input_box("Enter shot station: ", app_title(),
                                       whole_text(context.Current_Record))) {
      Text13_->setText(*shot);
      Text13_edited_ = true;
    }
    if (auto geophone = korvane::input_box("Enter 1st geophone number: ", app_title(), "1")) {
      Text18_->setText(*geophone);
      Text18_edited_ = true;
    }
  }
  if (context.Record_First_Sample == 0) context.Record_First_Sample = 1;
  if (context.Record_Last_Sample == 0) context.Record_Last_Sample = context.Nb_Samples;
  context.Sample_Step =
      sample_step(context.Record_First_Sample, context.Record_Last_Sample, ecran_->height());
  if (context.Trace_Gain == 0) context.Trace_Gain = 1;
  if (context.Polarity_Sign == 0) context.Polarity_Sign = 1;

  if (auto file = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly)) {
    if (auto header = file->read_header(context.First_Trace)) {
      Text12_->setText(whole_text(context.Current_Record) + "/ FLDR " + whole_text(header->fldr()));
      if (!multi_spread) {
        Text13_->setText(whole_text(header->ep()));
        Text18_->setText(whole_text(header->tracl()));
        Text13_edited_ = false;
        Text18_edited_ = false;
      }
    }
  }
  size_grid_->hide();
  Fill_Size_Grid();
  size_grid_->show();
  Draw_Record_Traces();
  Draw_Record_Time_Scale();
  window()->unsetCursor();
  ecran_->setCursor(Qt::CrossCursor);
  ecran_->update();
  Label16_->set_elided_text(qs(path));
}

void RecordPage::Fill_Size_Grid() {
  const SU_Context& context = su_context();
  size_grid_->setFixedWidth(ecran_->width());
  size_grid_->setVisible(true);
  if (context.Last_Trace == 0) return;
  const int n = std::max(context.Last_Trace - context.First_Trace + 1, 0);
  const QSignalBlocker blocker(size_grid_);
  std::vector<QString> values(static_cast<std::size_t>(n));
  for (int c = 0; c < n && c < size_grid_->columnCount(); ++c) {
    const QTableWidgetItem* item = size_grid_->item(0, c);
    QString text = item ? item->text() : QString();
    if (!text.isEmpty() && korvane::leading_number(text.toStdString()) == 0) text = "1";
    values[static_cast<std::size_t>(c)] = text;
  }
  size_grid_->setRowCount(1);
  size_grid_->setColumnCount(n);
  if (n == 0) return;
  const int w = static_cast<int>(korvane::nearest(static_cast<double>(size_grid_->width()) / n));
  for (int c = 0; c < n; ++c) {
    size_grid_->setColumnWidth(c, w);
    auto* item = new QTableWidgetItem(values[static_cast<std::size_t>(c)]);
    item->setTextAlignment(Qt::AlignCenter);
    size_grid_->setItem(0, c, item);
  }
}

void RecordPage::Draw_Record_Traces() {
  const ProjectModel& model = project_model();
  SU_Context& context = su_context();
  if (context.Nb_Samples == 0 || !korvane::file_exists(model.SU_File)) return;
  context.First_Trace = box_number(Text9_);
  context.Last_Trace = box_number(Text10_);
  if (context.Record_First_Sample == 0) context.Record_First_Sample = 1;
  if (context.Record_Last_Sample == 0) context.Record_Last_Sample = context.Nb_Samples;

  RecordDrawRequest request;
  request.su_file = model.SU_File;
  request.first_trace = context.First_Trace;
  // A window that runs past the file's end shows the traces that are there.
  request.last_trace = static_cast<int>(std::min<int64_t>(context.Last_Trace, context.Trace_Count));
  request.first_sample = std::clamp(context.Record_First_Sample, 1, context.Nb_Samples);
  request.last_sample = std::clamp(context.Record_Last_Sample, 1, context.Nb_Samples);
  request.sample_step = context.Sample_Step;
  request.dt_us = context.Sample_Interval;
  request.mode = display_mode_of_index(Combo1_->currentIndex());
  request.gain = context.Trace_Gain;
  request.polarity = context.Polarity_Sign;
  request.clip = clip_->isChecked();
  request.equalise = Check3_->isChecked();
  request.overdraw = Check7_->isChecked();
  for (int c = 0; c < size_grid_->columnCount(); ++c) {
    const QTableWidgetItem* item = size_grid_->item(0, c);
    request.size_factors.push_back(trace_size_factor(item ? item->text().toStdString() : ""));
  }
  const RecordOnScreen screen{.first_trace = context.First_Trace,
                              .last_trace = context.Last_Trace,
                              .record = context.Current_Record,
                              .channels = context.Channels_Per_Record,
                              .dt_us = context.Sample_Interval};
  request.shot_mark_x = shot_mark_x(model, screen);
  ecran_->setCursor(Qt::WaitCursor);
  // A window outside the file draws nothing; the picture is then left clear.
  if (request.first_trace <= request.last_trace) {
    (void)record_drawer_->draw_traces(ecran_->canvas(), request);
  } else if (!request.overdraw) {
    ecran_->canvas().cls();
  }
  ecran_->setCursor(Qt::CrossCursor);
  if (Check6_->isChecked()) Draw_Record_Picks();
}

void RecordPage::Draw_Record_Picks() {
  const SU_Context& context = su_context();
  const RecordOnScreen screen{.first_trace = box_number(Text9_),
                              .last_trace = box_number(Text10_),
                              .record = context.Current_Record,
                              .channels = context.Channels_Per_Record,
                              .dt_us = context.Sample_Interval};
  RecordDrawer::draw_pick_curves(ecran_->canvas(),
                                 other_shot_curves(project_model(), screen, box_number(Text21_)));
}

void RecordPage::Draw_Record_Time_Scale() {
  const SU_Context& context = su_context();
  RecordDrawer::draw_time_scale(echelle3_->canvas(), context.Record_First_Sample,
                                context.Record_Last_Sample, context.Sample_Interval);
  echelle3_->update();
}

// ---------------------------------------------------------------------------
// Record controls.

void RecordPage::HScroll2_Change(int value) {
  set_record_window(value);
  Display_Field_Record();
  Label16_->set_elided_text(qs(project_model().SU_File));
}

void RecordPage::Command23_Click() {
  const int r = HScroll2_->value();
  // The last record is the file's last, and the project's last shot when a
  // project is open: the window never runs past the file.
  int last = su_context().Nb_Records;
  if (project_model().Nb_Shots > 0) last = std::min<int>(last, project_model().Nb_Shots);
  if (r >= last) return;
  HScroll2_->setValue(r + 1);
}

void RecordPage::Command24_Click() {
  const int r = HScroll2_->value();
  if (r <= 1) return;
  HScroll2_->setValue(r - 1);
}

void RecordPage::Command21_Click() {
  SU_Context& context = su_context();
  if (context.Unzoom_Last_Trace > 0) {
    Text9_->setText(whole_text(context.Unzoom_First_Trace));
    Text10_->setText(whole_text(context.Unzoom_Last_Trace));
  } else {
    // Never zoomed: the refresh shows the record of the scroll bar.
    set_record_window(HScroll2_->value());
  }
  context.Record_First_Sample = 1;
  context.Record_Last_Sample = context.Nb_Samples;
  context.Record_Zoom_Select = 0;
  size_grid_->show();
  ecran_->setCursor(Qt::WhatsThisCursor);
  context.Trace_Gain = box_value(Text11_);
  Display_Field_Record();
}

void RecordPage::Command4_Click() {
  SU_Context& context = su_context();
  context.Record_Zoom_Select = 1;
  context.Unzoom_First_Trace = box_number(Text9_);
  context.Unzoom_Last_Trace = box_number(Text10_);
  Command17_->show();
  Command4_->hide();
}

void RecordPage::Command17_Click() {
  SU_Context& context = su_context();
  Command17_->hide();
  Command4_->show();
  Text9_->setText(whole_text(context.Unzoom_First_Trace));
  Text10_->setText(whole_text(context.Unzoom_Last_Trace));
  if (auto file = korvane::SuFile::open(project_model().SU_File, korvane::FileAccess::kReadOnly)) {
    context.Nb_Samples = file->ns();
  }
  context.Record_First_Sample = 1;
  context.Record_Last_Sample = context.Nb_Samples;
  context.Record_Zoom_Select = 0;
  Display_Field_Record();
}

void RecordPage::Command18_Click() {
  Load_SU_File();
}

void RecordPage::Picture3_Click() {
  Command18_Click();
}

void RecordPage::Frame6_DragOver() {
  if (!Check6_->isChecked() || Text21_->text() == "0") return;
  set_record_window(HScroll2_->value());
  Display_Field_Record();
}

void RecordPage::Check3_Click() {
  Display_Field_Record();
}

void RecordPage::clip_Click() {
  Display_Field_Record();
}

void RecordPage::Combo1_Click() {
  Display_Field_Record();
}

void RecordPage::Check6_Click() {
  if (Check6_->isChecked()) {
    Text21_->show();
    const QSignalBlocker blocker(Text21_);
    Text21_->setText("0");
  } else {
    Text21_->hide();
  }
  set_record_window(HScroll2_->value());
  Display_Field_Record();
}

void RecordPage::Text21_KeyDown() {
  set_record_window(HScroll2_->value());
  Display_Field_Record();
}

void RecordPage::Text11_Change() {
  su_context().Trace_Gain = box_value(Text11_);
  Display_Field_Record();
}

void RecordPage::Command10_Click() {
  double g = box_value(Text11_) * 0.75;
  g = korvane::nearest(10 * g) / 10;
  if (g <= 0) g = 0.001;
  su_context().Trace_Gain = g;
  {
    const QSignalBlocker blocker(Text11_);
    Text11_->setText(qs(korvane::plain_text(g)));
  }
  Display_Field_Record();
}

void RecordPage::Command15_Click() {
  const double g = box_value(Text11_) * 2;
  su_context().Trace_Gain = g;
  {
    const QSignalBlocker blocker(Text11_);
    Text11_->setText(qs(korvane::plain_text(g)));
  }
  Display_Field_Record();
}

void RecordPage::Command25_Click() {
  SU_Context& context = su_context();
  if (context.Polarity_Sign == 1 || context.Polarity_Sign == -1) {
    context.Polarity_Sign = -context.Polarity_Sign;
    Display_Field_Record();
    return;
  }
  korvane::message_box(qs(korvane::number_text(context.Polarity_Sign)));
}

void RecordPage::Text13_Validate() {
  if (!Text13_edited_) return;
  Text13_edited_ = false;
  const int first = box_number(Text9_);
  const int last = box_number(Text10_);
  const int32_t station = korvane::to_int32_or(korvane::whole_part(box_value(Text13_)), 0);
  korvane::Result<korvane::SuFile> file =
      korvane::SuFile::open(project_model().SU_File, korvane::FileAccess::kReadWrite);
  if (!file) return;
  const int64_t end = std::min<int64_t>(last, file->trace_count());
  int n = 1;
  for (int64_t k = std::max(first, 1); k <= end; ++k, ++n) {
    if (!file->write_word(k, korvane::kWordEp, station)) return;
    if (!file->write_word(k, korvane::kWordTracl, n)) return;
  }
}

void RecordPage::Text18_Validate() {
  if (!Text18_edited_) return;
  Text18_edited_ = false;
  korvane::Result<korvane::SuFile> file =
      korvane::SuFile::open(project_model().SU_File, korvane::FileAccess::kReadWrite);
  if (!file) return;
  (void)file->write_word(box_number(Text9_), korvane::kWordTracl,
                         korvane::whole_part(box_value(Text18_)));
}

void RecordPage::size_grid_MouseMove(int x) {
  const int n = box_number(Text10_) - box_number(Text9_) + 1;
  if (n <= 0) return;
  const double w = korvane::nearest(static_cast<double>(size_grid_->width()) / n);
  if (w <= 0) return;
  const int column = static_cast<int>(korvane::nearest(std::floor(x / w) + 1));
  size_grid_->setToolTip(QString::fromStdString(korvane::number_text(column)));
  if (column - 1 < size_grid_->columnCount()) size_grid_->setCurrentCell(0, column - 1);
}

void RecordPage::size_grid_MouseDown(Qt::MouseButton button, int x) {
  const int n = box_number(Text10_) - box_number(Text9_) + 1;
  if (n <= 0 || size_grid_->columnCount() == 0) return;
  const int w = static_cast<int>(korvane::nearest(static_cast<double>(size_grid_->width()) / n));
  if (w <= 0) return;
  const int column = x / w;
  // The rounded column width can put a press past the last column: nothing
  // is changed there (no trace beyond the window is marked).
  if (column < 0 || column >= size_grid_->columnCount()) return;
  QTableWidgetItem* item = size_grid_->item(0, column);
  const double v = item ? korvane::leading_number(item->text().toStdString()) : 0;
  const double size = button == Qt::LeftButton ? 2 * v : v / 2;
  {
    const QSignalBlocker blocker(size_grid_);
    if (item == nullptr) {
      item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignCenter);
      size_grid_->setItem(0, column, item);
    }
    item->setText(qs(korvane::plain_text(size)));
  }
  if (button == Qt::LeftButton && size >= 0.1) {
    if (auto file =
            korvane::SuFile::open(project_model().SU_File, korvane::FileAccess::kReadWrite)) {
      const int64_t trace = box_number(Text9_) + column;
      if (trace <= file->trace_count()) (void)file->write_word(trace, korvane::kWordTrid, 1);
    }
  }
  Display_Field_Record();
}

void RecordPage::Picture5_Click() {
  const int n = std::max(box_number(Text10_) - box_number(Text9_) + 1, 0);
  {
    const QSignalBlocker blocker(size_grid_);
    size_grid_->setRowCount(1);
    size_grid_->setColumnCount(n);
    const int w =
        n > 0 ? static_cast<int>(korvane::nearest(static_cast<double>(size_grid_->width()) / n))
              : 0;
    for (int c = 0; c < n; ++c) {
      size_grid_->setColumnWidth(c, w);
      auto* item = new QTableWidgetItem("1");
      item->setTextAlignment(Qt::AlignCenter);
      size_grid_->setItem(0, c, item);
    }
  }
  Display_Field_Record();
}

}  // namespace kv16
