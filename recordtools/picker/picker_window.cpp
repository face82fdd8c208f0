// The `TPointeur` window: its menus, groups, display and mouse handlers.
#include "recordtools/picker/picker_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/canvas_widget.h"
#include "platform/dialogs.h"
#include "platform/print_output.h"
#include "platform/process.h"
#include "recordtools/picker/film_printout.h"
#include "recordtools/picker/help_file.h"
#include "recordtools/picker/tool_windows.h"
#include "recordtools/picker/zoom_window.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/text_encoding.h"

namespace picker {

namespace {

namespace fs = std::filesystem;
using korvane::Buttons;
using korvane::Icon;

constexpr int kStripHeight = 18;
constexpr korvane::Colour kAqua = korvane::rgb(0, 255, 255);

QString qs(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

std::vector<QPoint> qpoints(const std::vector<PixelPoint>& points) {
  std::vector<QPoint> out;
  out.reserve(points.size());
  for (const auto& p : points) out.emplace_back(p.x, p.y);
  return out;
}

void error_box(const QString& text) {
  korvane::message_box(text, Buttons::kOk, Icon::kCritical);
}

QString film_error_text(const korvane::Error& error) {
  const FilmFailure failure = film_failure(error);
  switch (failure.kind) {
    case FilmError::kNotSeg2:
      return "This is not a SEG-2 File";
    case FilmError::kReading:
      return "File Reading Error";
    case FilmError::kDiskSpace:
      return "Insufficient Disk Space";
    case FilmError::kLayoutChanged:
      return "File Writing Error: the trace blocks of the file are not those that were read (" +
             qs(failure.detail) + ")";
    case FilmError::kOpen:
    case FilmError::kWrite:
      break;
  }
  return qs(failure.detail);
}

QAction* action(QMenu* menu, const char* name, const char* text, QKeySequence key = {}) {
  auto* a = menu->addAction(QString::fromUtf8(text));
  a->setObjectName(name);
  if (!key.isEmpty()) a->setShortcut(key);
  return a;
}

}  // namespace

TPointeur::TPointeur(PickerState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
  setObjectName("TPointeur");
  setWindowTitle(kPickerCaption);
  build_menus();
  build_controls();
  state_.view = ViewState{};
  state_.picks.fill(0.0f);
  state_.marks.assign(kTraceSlots, false);
  state_.polygon = {};
  state_.sample_interval = kDefaultSampleInterval;

  kill_box_ = new TKillBox(state_, this);
  inverse_box_ = new TInverseBox(state_, this);
  mute_y_box_ = new TMuteYBox(state_, this);
  mute_p_box_ = new TMutePBox(state_, this);
  zoom_option_ = new TZOption(this);
  zoom_box_ = new TZoomBox(state_, *zoom_option_, this);
  check_point_ = new TChkPoint(
      state_, [this] { return GainEdit->value(); },
      [this] { return static_cast<Polarity>(Polchx->currentIndex()); }, this);
  for (ToolPanel* panel :
       std::initializer_list<ToolPanel*>{kill_box_, inverse_box_, mute_y_box_, mute_p_box_}) {
    connect(panel, &ToolPanel::changed, this, [this] {
      TrSelectPaint();
      ImagePaint();
    });
  }
}

TPointeur::~TPointeur() = default;

void TPointeur::build_menus() {
  file_menu_ = menuBar()->addMenu("&File");
  file_menu_->setObjectName("menuFile");
  mCharger = action(file_menu_, "mCharger", "&Load Film", Qt::Key_F3);
  mSauver = action(file_menu_, "mSauver", "Save Film", Qt::Key_F2);
  mImpression = action(file_menu_, "mImpression", "Print");
  mQuitter = action(file_menu_, "mQuitter", "&Quit", Qt::Key_F10);
  reflexion_menu_ = menuBar()->addMenu("Refle&xion");
  reflexion_menu_->setObjectName("menuReflexion");
  mKillTrace = action(reflexion_menu_, "mKillTrace", "&Kill Trace", QKeySequence("Ctrl+K"));
  mMute = action(reflexion_menu_, "mMute", "Mute &Y", QKeySequence("Ctrl+Y"));
  mMutePoly = action(reflexion_menu_, "mMutePoly", "Mute &Poly", QKeySequence("Ctrl+P"));
  refraction_menu_ = menuBar()->addMenu("Ref&raction");
  refraction_menu_->setObjectName("menuRefraction");
  mSauveFBP = action(refraction_menu_, "mSauveFBP", "Save FBP", QKeySequence("Ctrl+F2"));
  mChargerFBP = action(refraction_menu_, "mChargerFBP", "Load FBP", QKeySequence("Ctrl+F3"));
  options_menu_ = menuBar()->addMenu("&Options");
  options_menu_->setObjectName("menuOptions");
  mZoom = action(options_menu_, "mZoom", "Zoom", QKeySequence("Ctrl+O"));
  QMenu* display = options_menu_->addMenu("Display");
  mAfficher1 = action(display, "mAfficher1", "1 Sample of 1");
  mAfficher2 = action(display, "mAfficher2", "1 Sample of 2");
  mFitInWindow = action(display, "mFitInWindow", "Fit in Window");
  QMenu* ratio_menu = options_menu_->addMenu("Film Ratio");
  mNormalise1 = action(ratio_menu, "mNormalise1", "Each Trace");
  mNormalise2 = action(ratio_menu, "mNormalise2", "All Film");
  QMenu* automatic = options_menu_->addMenu("Automatic");
  mSauveFBPAuto = action(automatic, "mSauveFBPAuto", " Save FBP Auto");
  mSauveFilmAuto = action(automatic, "mSauveFilmAuto", " Save Film Auto");
  mKillTraceAuto = action(automatic, "mKillTraceAuto", " Kill Trace Auto");
  tools_menu_ = menuBar()->addMenu("&Tools");
  tools_menu_->setObjectName("menuTools");
  mInverser = action(tools_menu_, "mInverser", "Invert", QKeySequence("Ctrl+I"));
  mInformations = action(tools_menu_, "mInformations", "Informations", QKeySequence("Ctrl+N"));
  mCheckPointing = action(tools_menu_, "mCheckPointing", "Check Pointing");
  mAide = menuBar()->addAction("&Help");
  mAide->setObjectName("mAide");
  for (QAction* a : {mAfficher1, mAfficher2, mFitInWindow, mNormalise1, mNormalise2, mSauveFBPAuto,
                     mSauveFilmAuto, mKillTraceAuto}) {
    a->setCheckable(true);
  }
  mAfficher2->setChecked(true);
  mNormalise2->setChecked(true);

  connect(mCharger, &QAction::triggered, this, &TPointeur::mChargerClick);
  connect(mSauver, &QAction::triggered, this, &TPointeur::mSauverClick);
  connect(mImpression, &QAction::triggered, this, &TPointeur::mImpressionClick);
  connect(mQuitter, &QAction::triggered, this, &TPointeur::mQuitterClick);
  connect(mKillTrace, &QAction::triggered, this, &TPointeur::mKillTraceClick);
  connect(mMute, &QAction::triggered, this, &TPointeur::mMuteClick);
  connect(mMutePoly, &QAction::triggered, this, &TPointeur::mMutePolyClick);
  connect(mSauveFBP, &QAction::triggered, this, &TPointeur::mSauveFBPClick);
  connect(mChargerFBP, &QAction::triggered, this, &TPointeur::mChargerFBPClick);
  connect(mZoom, &QAction::triggered, this, &TPointeur::mZoomClick);
  connect(mAfficher1, &QAction::triggered, this, &TPointeur::mAfficher1Click);
  connect(mAfficher2, &QAction::triggered, this, &TPointeur::mAfficher2Click);
  connect(mFitInWindow, &QAction::triggered, this, &TPointeur::mFitInWindowClick);
  connect(mNormalise1, &QAction::triggered, this, &TPointeur::mNormalise1Click);
  connect(mNormalise2, &QAction::triggered, this, &TPointeur::mNormalise2Click);
  connect(mSauveFBPAuto, &QAction::triggered, this, &TPointeur::mSauveFBPAutoClick);
  connect(mSauveFilmAuto, &QAction::triggered, this, &TPointeur::mSauveFilmAutoClick);
  connect(mKillTraceAuto, &QAction::triggered, this, &TPointeur::mKillTraceAutoClick);
  connect(mInverser, &QAction::triggered, this, &TPointeur::mInverserClick);
  connect(mInformations, &QAction::triggered, this, &TPointeur::mInformationsClick);
  connect(mCheckPointing, &QAction::triggered, this, &TPointeur::mCheckPointingClick);
  connect(mAide, &QAction::triggered, this, &TPointeur::mAideClick);
}

void TPointeur::build_controls() {
  auto* central = new QWidget(this);
  auto* columns = new QHBoxLayout(central);
  columns->setContentsMargins(2, 2, 2, 2);
  auto* left = new QWidget(central);
  left->setFixedWidth(150);
  auto* left_layout = new QVBoxLayout(left);
  left_layout->setContentsMargins(0, 0, 0, 0);

  Grptrace = new QGroupBox("Traces", left);
  Grptrace->setObjectName("Grptrace");
  auto* traces = new QGridLayout(Grptrace);
  traces->addWidget(new QLabel("Film :", Grptrace), 0, 0);
  FilmNo = new QLabel(Grptrace);
  FilmNo->setObjectName("FilmNo");
  traces->addWidget(FilmNo, 0, 1);
  Filmg = new QPushButton("<", Grptrace);
  Filmg->setObjectName("Filmg");
  Filmd = new QPushButton(">", Grptrace);
  Filmd->setObjectName("Filmd");
  traces->addWidget(Filmg, 1, 0);
  traces->addWidget(Filmd, 1, 1);
  traces->addWidget(new QLabel("Range", Grptrace), 2, 0);
  Intervedit = new QLineEdit("12", Grptrace);
  Intervedit->setObjectName("Intervedit");
  Intervedit->setMaxLength(2);
  traces->addWidget(Intervedit, 2, 1);
  Traceg = new QPushButton("<<", Grptrace);
  Traceg->setObjectName("Traceg");
  Traced = new QPushButton(">>", Grptrace);
  Traced->setObjectName("Traced");
  traces->addWidget(Traceg, 3, 0);
  traces->addWidget(Traced, 3, 1);
  Filmg->setEnabled(false);
  Filmd->setEnabled(false);
  left_layout->addWidget(Grptrace);

  Grpoutil = new QGroupBox("Tools", left);
  Grpoutil->setObjectName("Grpoutil");
  auto* tools = new QGridLayout(Grpoutil);
  tools->addWidget(new QLabel("Gain", Grpoutil), 0, 0);
  GainEdit = new QSpinBox(Grpoutil);
  GainEdit->setObjectName("GainEdit");
  GainEdit->setRange(1, 999);
  GainEdit->setValue(1);
  GainEdit->setKeyboardTracking(false);
  tools->addWidget(GainEdit, 0, 1);
  Zoom = new QCheckBox(" Zoom", Grpoutil);
  Zoom->setObjectName("Zoom");
  tools->addWidget(Zoom, 1, 0, 1, 2);
  Airelim = new QCheckBox("Limited Area", Grpoutil);
  Airelim->setObjectName("Airelim");
  tools->addWidget(Airelim, 2, 0, 1, 2);
  tools->addWidget(new QLabel("Polarity", Grpoutil), 3, 0);
  Polchx = new QComboBox(Grpoutil);
  Polchx->setObjectName("Polchx");
  Polchx->addItems({"  None", " Positive", " Negative", "  All"});
  tools->addWidget(Polchx, 3, 1);
  left_layout->addWidget(Grpoutil);

  auto* info_row = new QHBoxLayout;
  auto* Infogrp = new QGroupBox(left);
  Infogrp->setObjectName("Infogrp");
  auto* info = new QGridLayout(Infogrp);
  info->addWidget(new QLabel("Time", Infogrp), 0, 0);
  AffTemps = new QLabel(Infogrp);
  AffTemps->setObjectName("AffTemps");
  AffTemps->setStyleSheet("color: blue");
  info->addWidget(AffTemps, 0, 1);
  info->addWidget(new QLabel("[ms]", Infogrp), 0, 2);
  info->addWidget(new QLabel("Trace", Infogrp), 1, 0);
  AffTrace = new QLabel(Infogrp);
  AffTrace->setObjectName("AffTrace");
  AffTrace->setStyleSheet("color: blue");
  info->addWidget(AffTrace, 1, 1);
  info_row->addWidget(Infogrp);
  ScrollImg = new QScrollBar(Qt::Vertical, left);
  ScrollImg->setObjectName("ScrollImg");
  ScrollImg->setRange(0, 100);
  ScrollImg->setSingleStep(10);
  ScrollImg->setPageStep(50);
  ScrollImg->setMinimumHeight(200);
  info_row->addWidget(ScrollImg);
  left_layout->addLayout(info_row);

  auto* automatic = new QGroupBox(left);
  auto* auto_layout = new QHBoxLayout(automatic);
  auto_layout->addWidget(new QLabel("Automatic", automatic));
  AFBPTxt = new QLabel("FBP", automatic);
  AFBPTxt->setObjectName("AFBPTxt");
  AFilmTxt = new QLabel("Film", automatic);
  AFilmTxt->setObjectName("AFilmTxt");
  AKillTxt = new QLabel("Kill", automatic);
  AKillTxt->setObjectName("AKillTxt");
  for (QLabel* l : {AFBPTxt, AFilmTxt, AKillTxt}) {
    auto_layout->addWidget(l);
    set_indicator(l, false);
  }
  left_layout->addWidget(automatic);
  left_layout->addStretch(1);
  columns->addWidget(left);

  auto* right = new QVBoxLayout;
  right->setSpacing(0);
  TrSelect = new korvane::CanvasWidget(central, QSize(800, kStripHeight),
                                       {.scale_mode = korvane::ScaleMode::kPixels});
  TrSelect->setObjectName("TrSelect");
  TrSelect->setFixedHeight(kStripHeight);
  right->addWidget(TrSelect);
  Image = new korvane::CanvasWidget(central, QSize(800, 600),
                                    {.scale_mode = korvane::ScaleMode::kPixels});
  Image->setObjectName("Image");
  Image->setCursor(Qt::CrossCursor);
  Image->setMouseTracking(true);
  Image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  right->addWidget(Image, 1);
  columns->addLayout(right, 1);
  setCentralWidget(central);

  enable_film_controls(false);

  connect(Filmg, &QPushButton::clicked, this, &TPointeur::FilmgClick);
  connect(Filmd, &QPushButton::clicked, this, &TPointeur::FilmdClick);
  connect(Traceg, &QPushButton::clicked, this, &TPointeur::TracegClick);
  connect(Traced, &QPushButton::clicked, this, &TPointeur::TracedClick);
  connect(Intervedit, &QLineEdit::returnPressed, this, &TPointeur::InterveditKeyPress);
  connect(GainEdit, &QSpinBox::valueChanged, this, &TPointeur::GainEditChange);
  connect(ScrollImg, &QScrollBar::sliderReleased, this, &TPointeur::ScrollImgScroll);
  connect(ScrollImg, &QScrollBar::actionTriggered, this, [this] {
    QMetaObject::invokeMethod(this, &TPointeur::ScrollImgScroll, Qt::QueuedConnection);
  });
  connect(Zoom, &QCheckBox::toggled, this, &TPointeur::ZoomClick);
  connect(Airelim, &QCheckBox::toggled, this, &TPointeur::ImagePaint);
  connect(Polchx, &QComboBox::currentIndexChanged, this, &TPointeur::ImagePaint);
  connect(
      Image, &korvane::CanvasWidget::mouse_pressed, this,
      [this](Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) { ImageMouseDown(x, y); });
  connect(Image, &korvane::CanvasWidget::mouse_moved, this,
          [this](Qt::MouseButtons, Qt::KeyboardModifiers, double x, double y) {
            ImageMouseMove(x, y);
          });
  connect(
      Image, &korvane::CanvasWidget::mouse_released, this,
      [this](Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) { ImageMouseUp(x, y); });
  connect(TrSelect, &korvane::CanvasWidget::mouse_pressed, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) {
            TrSelectMouseDown(x, y);
          });
  connect(Image, &korvane::CanvasWidget::resized, this, [this] {
    TrSelectPaint();
    ImagePaint();
  });
}

void TPointeur::enable_film_controls(bool on) {
  Grptrace->setEnabled(on);
  Grpoutil->setEnabled(on);
  ScrollImg->setEnabled(on && !mFitInWindow->isChecked());
  Image->setEnabled(on);
  mSauver->setEnabled(on);
  mImpression->setEnabled(on);
  for (QMenu* menu : {reflexion_menu_, refraction_menu_, options_menu_, tools_menu_})
    menu->setEnabled(on);
}

void TPointeur::set_indicator(QLabel* label, bool on) {
  label->setStyleSheet(on ? "color: red" : "color: grey");
}

int TPointeur::free_width() const {
  return std::max(1, Image->width() - 1);
}

FilmRatio TPointeur::ratio() const {
  return mNormalise1->isChecked() ? FilmRatio::kEachTrace : FilmRatio::kAllFilm;
}

bool TPointeur::Read_Film(const QString& path, int stepping) {
  auto read = read_film(path.toStdString(), state_.sample_interval, ratio());
  if (!read) {
    error_box(film_error_text(read.error()));
    return false;
  }
  for (const FilmWarning warning : read->warnings) {
    korvane::message_box(warning == FilmWarning::kTooManyTraces
                             ? QString("Too much Traces (Max. %1)").arg(kMaxTraces)
                             : QString("Too much Samples (Max. %1)").arg(kMaxSamples),
                         Buttons::kOk, Icon::kExclamation);
  }
  state_.displayable = false;
  state_.film = std::move(read->film);
  const Film& film = *state_.film;
  state_.sample_interval = film.sample_interval;
  ViewState& view = state_.view;
  view.first_trace = 1;
  view.vertical_offset = 0;
  view.display_height = std::max(1, std::min(static_cast<int>(film.ns), Image->height()));
  set_display_mode(view, view.mode, film, state_.sample_interval);
  setWindowTitle(QString(kPickerCaption) + " - " + path);
  const int n = film.trace_count();
  if (stepping == 0 || n < view.range || view.range == 10) view.range = n;
  lay_out_columns(view, free_width());
  if (!state_.selection_mode) {
    enable_film_controls(true);
    apply_settings(read_settings(settings_path()));
  }
  Intervedit->setText(QString::number(view.range));
  Image->setEnabled(true);
  state_.displayable = true;
  state_.film->unchanged = true;
  return true;
}

void TPointeur::apply_settings(const PickerSettings& s) {
  GainEdit->setValue(s.gain);
  zoom_option_->set_window_size(s.zoom_window_size);
  zoom_option_->set_zoom_size(s.zoom_size);
  zoom_option_->set_vertical_axe(s.zoom_vertical_axe);
  Zoom->setChecked(s.zoom);
  Airelim->setChecked(s.limited_area);
  Polchx->setCurrentIndex(std::clamp(s.polarity, 0, 3));
  if (s.display == 1) mAfficher1Click();
  if (s.display == 2) mAfficher2Click();
  if (s.display == 5) mFitInWindowClick();
  if (s.film_ratio == 1 && ratio() != FilmRatio::kEachTrace) mNormalise1Click();
  if (s.film_ratio == 2 && ratio() != FilmRatio::kAllFilm) mNormalise2Click();
  mSauveFBPAuto->setChecked(s.save_fbp_auto);
  mSauveFilmAuto->setChecked(s.save_film_auto);
  mKillTraceAuto->setChecked(s.kill_traces_auto);
  set_indicator(AFBPTxt, s.save_fbp_auto);
  set_indicator(AFilmTxt, s.save_film_auto);
  set_indicator(AKillTxt, s.kill_traces_auto);
}

PickerSettings TPointeur::current_settings() const {
  PickerSettings s;
  s.gain = GainEdit->value();
  s.zoom = Zoom->isChecked();
  s.limited_area = Airelim->isChecked();
  s.polarity = Polchx->currentIndex();
  s.display = mFitInWindow->isChecked() ? 5 : state_.view.display_step();
  s.film_ratio = ratio() == FilmRatio::kEachTrace ? 1 : 2;
  s.save_fbp_auto = mSauveFBPAuto->isChecked();
  s.save_film_auto = mSauveFilmAuto->isChecked();
  s.kill_traces_auto = mKillTraceAuto->isChecked();
  s.zoom_window_size = zoom_option_->window_size();
  s.zoom_size = zoom_option_->zoom_size();
  s.zoom_vertical_axe = zoom_option_->vertical_axe();
  return s;
}

void TPointeur::read_picks_of_film() {
  state_.picks.fill(0.0f);
  if (!state_.film) return;
  const auto pick_file = korvane::find_side_file(state_.film->path, ".fbp");
  if (!pick_file) return;
  if (auto read =
          read_pick_file(*pick_file, state_.film->trace_count(), state_.film->delay, state_.picks);
      !read) {
    error_box(qs(read.error().detail));
  }
}

void TPointeur::show_film_number() {
  state_.field = state_.film ? digit_field(state_.film->path.string()) : std::nullopt;
  const bool numbered = state_.field && state_.field->number != 0;
  Filmg->setEnabled(numbered);
  Filmd->setEnabled(numbered);
  if (numbered) {
    FilmNo->setText(
        qs(state_.film->path.string().substr(state_.field->start, state_.field->length)));
  } else {
    state_.field.reset();
  }
}

bool TPointeur::load_film(const QString& path) {
  setCursor(Qt::WaitCursor);
  const bool read = Read_Film(path, 0);
  if (read) read_picks_of_film();
  unsetCursor();
  if (!read) return false;
  show_film_number();
  TrSelectPaint();
  ImagePaint();
  return true;
}

void TPointeur::mChargerClick() {
  const auto path = korvane::open_file_dialog({.title = "Open File",
                                               .file_name = "*.dat",
                                               .filter = "*.dat|*.dat|*.*|*.*",
                                               .must_exist = true});
  if (!path) return;
  load_film(*path);
}

bool TPointeur::write_film_reporting(const QString& target) {
  if (!state_.film) return true;
  auto written = write_film(*state_.film, target.toStdString());
  if (!written) {
    error_box(film_error_text(written.error()));
    return false;
  }
  return true;
}

bool TPointeur::write_picks_reporting(const QString& target) {
  if (!state_.film) return true;
  if (auto written = write_pick_file(target.toStdString(), state_.picks, state_.film->trace_count(),
                                     state_.film->delay);
      !written) {
    error_box(qs(written.error().detail));
    return false;
  }
  return true;
}

void TPointeur::mSauverClick() {
  if (!state_.film) return;
  const auto path =
      korvane::save_file_dialog({.title = "Save File",
                                 .file_name = qs(state_.film->path.filename().string()),
                                 .filter = "SEG-2|*.dat",
                                 .overwrite_prompt = true});
  if (!path) return;
  write_film_reporting(*path);
}

std::vector<korvane::Primitive> TPointeur::print_to(korvane::CanvasTarget& page) {
  if (!state_.film) return {};
  return print_film(
      page, PrintInput{.film = *state_.film,
                       .view = state_.view,
                       .picks = state_.picks,
                       .drawing = {.gain = GainEdit->value(), .limited_area = Airelim->isChecked()},
                       .polarity = static_cast<Polarity>(Polchx->currentIndex())});
}

void TPointeur::mImpressionClick() {
  if (!state_.film) return;
  if (korvane::message_box("Print current Film ?", Buttons::kOkCancel, Icon::kQuestion) !=
      korvane::Answer::kOk) {
    return;
  }
  const korvane::Status done = korvane::print_to_printer_or_pdf(
      {.pdf_file_name = qs(korvane::side_file_name(state_.film->path, ".pdf").string()),
       .document_title = kPickerCaption},
      [this](korvane::PageTarget& page) -> korvane::Status {
        print_to(page);
        return {};
      });
  if (!done && done.error().code == korvane::ErrorCode::kCancelled) return;
  if (!done) error_box(qs(done.error().detail));
}

void TPointeur::mQuitterClick() {
  if (!confirm_quit()) return;
  close();
}

bool TPointeur::confirm_quit() {
  if (korvane::message_box("Are you sure you want to quit ?", Buttons::kYesNo, Icon::kQuestion) !=
      korvane::Answer::kYes) {
    return false;
  }
  if (state_.film) {
    if (mSauveFBPAuto->isChecked())
      write_picks_reporting(qs(pick_file_path(state_.film->path).string()));
    if (mSauveFilmAuto->isChecked()) write_film_reporting(qs(state_.film->path.string()));
  }
  if (auto written = write_settings(settings_path(), current_settings()); !written) {
    error_box(qs(written.error().detail));
  }
  state_.film.reset();
  state_.displayable = false;
  quitting_ = true;
  for (QWidget* w : std::initializer_list<QWidget*>{kill_box_, inverse_box_, mute_y_box_,
                                                    mute_p_box_, zoom_box_}) {
    w->hide();
  }
  return true;
}

void TPointeur::closeEvent(QCloseEvent* event) {
  if (quitting_) {
    event->accept();
    return;
  }
  // Closing the window asks the quit question; only its Yes ends the program.
  if (confirm_quit()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TPointeur::mKillTraceClick() {
  kill_box_->show();
}

void TPointeur::mMuteClick() {
  state_.mute_window = {};
  mute_y_box_->show();
}

void TPointeur::mMutePolyClick() {
  mute_p_box_->show();
}

void TPointeur::mInverserClick() {
  inverse_box_->show();
}

void TPointeur::mSauveFBPClick() {
  if (!state_.film) return;
  // The pick file belongs beside its film, whatever the current folder: the
  // film's own pick file is proposed there, and a bare name is taken there.
  const fs::path folder = state_.film->path.parent_path();
  const auto path =
      korvane::save_file_dialog({.title = "Save FBP",
                                 .initial_folder = qs(folder.string()),
                                 .file_name = qs(pick_file_path(state_.film->path).string()),
                                 .filter = "FBP|*.fbp"});
  if (!path) return;
  write_picks_reporting(qs(beside_film(path->toStdString()).string()));
}

void TPointeur::mChargerFBPClick() {
  if (!state_.film) return;
  const auto path =
      korvane::open_file_dialog({.title = "Load FBP",
                                 .initial_folder = qs(state_.film->path.parent_path().string()),
                                 .file_name = "*.fbp",
                                 .filter = "*.fbp|*.fbp|*.*|*.*",
                                 .must_exist = true});
  if (path) {
    if (auto read = read_pick_file(beside_film(path->toStdString()), state_.film->trace_count(),
                                   state_.film->delay, state_.picks);
        !read) {
      error_box(qs(read.error().detail));
    }
  }
  ImagePaint();
}

fs::path TPointeur::beside_film(const fs::path& chosen) const {
  if (chosen.is_absolute() || !state_.film) return chosen;
  return state_.film->path.parent_path() / chosen;
}

void TPointeur::mZoomClick() {
  if (zoom_option_->exec() == QDialog::Accepted) zoom_box_->size_from_options();
}

void TPointeur::set_display_mode_checked(DisplayMode mode) {
  mAfficher1->setChecked(mode == DisplayMode::kOneOfOne);
  mAfficher2->setChecked(mode == DisplayMode::kOneOfTwo);
  mFitInWindow->setChecked(mode == DisplayMode::kFitInWindow);
}

void TPointeur::mAfficher1Click() {
  set_display_mode_checked(DisplayMode::kOneOfOne);
  if (state_.film)
    set_display_mode(state_.view, DisplayMode::kOneOfOne, *state_.film, state_.sample_interval);
  state_.view.mode = DisplayMode::kOneOfOne;
  ScrollImg->setEnabled(state_.film.has_value());
  ImagePaint();
}

void TPointeur::mAfficher2Click() {
  set_display_mode_checked(DisplayMode::kOneOfTwo);
  if (state_.film)
    set_display_mode(state_.view, DisplayMode::kOneOfTwo, *state_.film, state_.sample_interval);
  state_.view.mode = DisplayMode::kOneOfTwo;
  ScrollImg->setEnabled(state_.film.has_value());
  ImagePaint();
}

void TPointeur::mFitInWindowClick() {
  set_display_mode_checked(DisplayMode::kFitInWindow);
  if (state_.film)
    set_display_mode(state_.view, DisplayMode::kFitInWindow, *state_.film, state_.sample_interval);
  state_.view.mode = DisplayMode::kFitInWindow;
  ScrollImg->setEnabled(false);
  ImagePaint();
}

void TPointeur::set_ratio_checked(FilmRatio r) {
  mNormalise1->setChecked(r == FilmRatio::kEachTrace);
  mNormalise2->setChecked(r == FilmRatio::kAllFilm);
}

void TPointeur::mNormalise1Click() {
  set_ratio_checked(FilmRatio::kEachTrace);
  if (state_.film) build_display_samples(*state_.film, FilmRatio::kEachTrace);
  ImagePaint();
}

void TPointeur::mNormalise2Click() {
  set_ratio_checked(FilmRatio::kAllFilm);
  if (state_.film) build_display_samples(*state_.film, FilmRatio::kAllFilm);
  ImagePaint();
}

void TPointeur::mSauveFBPAutoClick() {
  set_indicator(AFBPTxt, mSauveFBPAuto->isChecked());
}

void TPointeur::mSauveFilmAutoClick() {
  set_indicator(AFilmTxt, mSauveFilmAuto->isChecked());
}

void TPointeur::mKillTraceAutoClick() {
  set_indicator(AKillTxt, mKillTraceAuto->isChecked());
}

void TPointeur::mInformationsClick() {
  if (!state_.film) return;
  QDialog box(this);
  box.setObjectName("TInfoBox");
  box.setWindowTitle("Informations");
  auto* layout = new QVBoxLayout(&box);
  auto* memo = new QPlainTextEdit(&box);
  memo->setObjectName("Memo");
  memo->setReadOnly(true);
  for (const auto& text : state_.film->descriptor_strings) {
    memo->appendPlainText(qs(korvane::decode_text(text)));
  }
  layout->addWidget(memo);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  layout->addWidget(buttons);
  box.resize(420, 360);
  box.exec();
}

void TPointeur::mCheckPointingClick() {
  check_point_->exec();
}

// The help file at the main window's context: the suite's guide at the page
// of picker's section (help_file.h).
void TPointeur::mAideClick() {
  const HelpPlace place = help_place(korvane::program_folder(), kMainHelpContext);
  const QString document = qs(place.document.string());
  if (!korvane::file_exists(place.document)) {
    error_box(document + " is missing: the help of " + kHelpFileName + " cannot be shown");
    return;
  }
  QUrl url = QUrl::fromLocalFile(document);
  url.setFragment("page=" + QString::number(place.page));
  if (auto opened = korvane::open_url(url); !opened) {
    error_box("No program opens " + document);
  }
}

void TPointeur::step_film(int step) {
  if (!state_.film || !state_.field) return;
  const std::string current = state_.film->path.string();
  const auto neighbour = neighbour_path(current, *state_.field, state_.field->number + step);
  if (!neighbour || !korvane::file_exists(*neighbour)) return;
  if (mSauveFBPAuto->isChecked()) write_picks_reporting(qs(pick_file_path(current).string()));
  if (mSauveFilmAuto->isChecked()) write_film_reporting(qs(current));
  if (!Read_Film(qs(*neighbour), 1)) return;
  read_picks_of_film();
  show_film_number();
  if (mKillTraceAuto->isChecked()) {
    const int n = state_.film->trace_count();
    auto& marks = state_.marks;
    if (step > 0) {
      for (int k = 2; k <= n; ++k)
        marks[static_cast<size_t>(k - 2)] = marks[static_cast<size_t>(k - 1)];
      if (n >= 1) marks[static_cast<size_t>(n - 1)] = false;
    } else {
      for (int k = n - 1; k >= 1; --k)
        marks[static_cast<size_t>(k)] = marks[static_cast<size_t>(k - 1)];
      marks[0] = false;
    }
    kill_box_->show();
  }
  TrSelectPaint();
  ImagePaint();
}

void TPointeur::FilmgClick() {
  if (state_.field && state_.field->number <= 1) return;
  step_film(-1);
}

void TPointeur::FilmdClick() {
  step_film(1);
}

void TPointeur::TracegClick() {
  page_left(state_.view);
  TrSelectPaint();
  ImagePaint();
}

void TPointeur::TracedClick() {
  page_right(state_.view, state_.film ? state_.film->trace_count() : 0);
  TrSelectPaint();
  ImagePaint();
}

void TPointeur::InterveditKeyPress() {
  const int n = state_.film ? state_.film->trace_count() : 0;
  if (apply_range_text(state_.view, Intervedit->text().toStdString(), n, free_width()) ==
      RangeAnswer::kRefused) {
    error_box("The Range must be between 1 and 999");
  }
  Intervedit->setText(QString::number(state_.view.range));
  TrSelectPaint();
  ImagePaint();
}

void TPointeur::GainEditChange() {
  // The spin box reports a value only after Enter or an arrow (no keyboard
  // tracking), which is when the display repaints.
  ImagePaint();
}

void TPointeur::ScrollImgScroll() {
  if (!state_.film) return;
  state_.view.vertical_offset = scroll_offset(*state_.film, state_.view, ScrollImg->value());
  ImagePaint();
}

void TPointeur::ZoomClick() {
  zoom_box_->setVisible(Zoom->isChecked());
}

void TPointeur::ImagePaint() {
  korvane::Canvas& canvas = Image->canvas();
  canvas.set_draw_mode(korvane::DrawMode::kCopyPen);
  canvas.cls();
  if (!state_.displayable || !state_.film) return;
  const Film& film = *state_.film;
  const ViewState& view = state_.view;
  const TraceDrawing drawing{.gain = GainEdit->value(), .limited_area = Airelim->isChecked()};
  const auto polarity = static_cast<Polarity>(Polchx->currentIndex());
  const Placement placement = screen_placement(view);
  canvas.set_draw_width(1);
  canvas.set_fill_style(korvane::FillStyle::kSolid);
  canvas.set_fill_colour(korvane::kBlack);
  canvas.set_fore_colour(korvane::kBlack);
  for (int c = 1; c <= view.range; ++c) {
    const int trace = view.first_trace + c - 1;
    if (trace > film.trace_count()) break;
    const auto points = trace_points(film, view, c, drawing, placement);
    const int x0 = zero_line_x(placement, c);
    for (const auto& lobe : fill_lobes(points, x0, polarity)) canvas.polygon_pixels(qpoints(lobe));
    canvas.polyline_pixels(qpoints(points));
    if (const auto row = pick_row(view, state_.picks[static_cast<size_t>(trace - 1)])) {
      canvas.line((c - 1) * view.column_width, *row, c * view.column_width, *row, korvane::kBlue);
    }
  }
  draw_marks();
}

void TPointeur::draw_marks() {
  korvane::Canvas& canvas = Image->canvas();
  canvas.clear_overlay();
  if (!state_.displayable) return;
  const ViewState& view = state_.view;
  const int width = std::max(1, view.column_width);
  canvas.set_draw_mode(korvane::DrawMode::kXorPen);
  canvas.set_fill_style(korvane::FillStyle::kTransparent);
  if (!state_.selection_mode && mouse_x_ >= 0) {
    const int left = (mouse_x_ / width) * width;
    canvas.line(left, mouse_y_, left + width, mouse_y_, korvane::kRed);
  }
  if (state_.mute_window.x >= 0 && mute_y_box_->isVisible()) {
    const auto& m = state_.mute_window;
    canvas.line(m.x, m.y1, m.x + width, m.y2, korvane::kRed, korvane::LineBox::kBox);
  }
  const MutePolygon& polygon = state_.polygon;
  if (mute_p_box_->isVisible() && (polygon.open || polygon.shown)) {
    for (size_t i = 1; i < polygon.points.size(); ++i) {
      canvas.line(polygon.points[i - 1].x, polygon.points[i - 1].y, polygon.points[i].x,
                  polygon.points[i].y, korvane::kRed);
    }
    if (polygon.open && !polygon.points.empty() && mouse_x_ >= 0) {
      const int centre = (mouse_x_ / width) * width + width / 2;
      canvas.line(polygon.points.back().x, polygon.points.back().y, centre, mouse_y_,
                  korvane::kRed);
    }
    if (polygon.closed) {
      for (size_t c = 0; c < polygon.crossings.size(); ++c) {
        for (int y : polygon.crossings[c]) {
          canvas.line(static_cast<double>(c) * width, y, static_cast<double>(c + 1) * width, y,
                      korvane::kBlue);
        }
      }
    }
  }
  canvas.set_draw_mode(korvane::DrawMode::kCopyPen);
}

void TPointeur::TrSelectPaint() {
  korvane::Canvas& canvas = TrSelect->canvas();
  canvas.cls();
  if (!state_.film) return;
  const ViewState& view = state_.view;
  canvas.set_draw_width(2);
  canvas.set_fore_colour(korvane::kBlack);
  canvas.set_font({.name = "Arial", .size_points = 7});
  for (int c = 0; c < view.range; ++c) {
    const int trace = view.first_trace + c;
    korvane::Colour fill = korvane::kWhite;
    if (state_.selection_mode && trace <= kTraceSlots &&
        state_.marks[static_cast<size_t>(trace - 1)]) {
      fill = korvane::kRed;
    } else if (trace == state_.highlighted_trace && !state_.selection_mode) {
      fill = kAqua;
    }
    canvas.set_fill_style(korvane::FillStyle::kSolid);
    canvas.set_fill_colour(fill);
    canvas.line(c * view.column_width + 1, 1, (c + 1) * view.column_width, kStripHeight - 1, {},
                korvane::LineBox::kBox);
    if (view.range < 25) {
      canvas.set_current(c * view.column_width + view.column_width / 2 - 9, 2);
      canvas.print(std::to_string(trace), korvane::PrintEnd::kKeepPosition);
    }
  }
}

void TPointeur::ImageMouseDown(double xd, double yd) {
  const int x = static_cast<int>(xd);
  const int y = static_cast<int>(yd);
  if (!state_.displayable || !state_.film || x < 0 || y < 0) return;
  ViewState& view = state_.view;
  const int width = std::max(1, view.column_width);
  if (state_.selection_mode) return;
  if (mute_y_box_->isVisible()) {
    state_.mute_window = {.x = (x / width) * width, .y1 = y, .y2 = y, .drawing = true};
    draw_marks();
    return;
  }
  if (mute_p_box_->isVisible()) {
    add_polygon_point(state_.polygon, view, x, y);
    draw_marks();
    return;
  }
  const int trace = trace_at_x(view, x);
  if (trace < 1 || trace > state_.film->trace_count() || trace > view.first_trace + view.range - 1)
    return;
  state_.picks[static_cast<size_t>(trace - 1)] = pick_at_row(view, y);
  ImagePaint();
}

void TPointeur::ImageMouseMove(double xd, double yd) {
  const int x = static_cast<int>(xd);
  const int y = static_cast<int>(yd);
  if (!state_.displayable || !state_.film) return;
  const ViewState& view = state_.view;
  if (x < 0 || x > view.display_width - 2 || y < 0) return;
  mouse_x_ = x;
  mouse_y_ = y;
  const int trace = trace_at_x(view, x);
  AffTemps->setText(qs(time_text(time_at_row(view, y))));
  AffTrace->setText(QString::number(trace));
  if (state_.mute_window.drawing) state_.mute_window.y2 = y;
  if (Zoom->isChecked() && zoom_box_->isVisible()) {
    const double centre = korvane::nearest(view.vertical_factor * y + view.vertical_offset);
    zoom_box_->Draw_Zoom(trace, static_cast<int64_t>(centre),
                         GainEdit->value() * zoom_option_->zoom_size() * 0.001,
                         static_cast<Polarity>(Polchx->currentIndex()));
  }
  if (!kill_box_->isVisible() && trace != state_.highlighted_trace) {
    state_.highlighted_trace = trace;
    TrSelectPaint();
  }
  draw_marks();
}

void TPointeur::ImageMouseUp(double, double yd) {
  if (!state_.mute_window.drawing) return;
  state_.mute_window.y2 = static_cast<int>(yd);
  state_.mute_window.drawing = false;
  draw_marks();
}

void TPointeur::TrSelectMouseDown(double xd, double) {
  if (!state_.selection_mode || !state_.film) return;
  const int trace = trace_at_x(state_.view, static_cast<int>(xd));
  if (trace < 1 || trace > state_.film->trace_count()) return;
  state_.marks[static_cast<size_t>(trace - 1)] = !state_.marks[static_cast<size_t>(trace - 1)];
  TrSelectPaint();
}

}  // namespace picker
