#include "recordtools/picker/zoom_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "platform/canvas_widget.h"
#include "platform/window_helpers.h"
#include "shared/numbers.h"

namespace picker {

namespace {

constexpr korvane::Colour kSilver = korvane::rgb(192, 192, 192);
constexpr korvane::Colour kNavy = korvane::rgb(0, 0, 128);
constexpr int kCheckPaintHeight = 229;
constexpr int kCheckPaintWidth = 300;

std::vector<QPoint> qpoints(const std::vector<PixelPoint>& points) {
  std::vector<QPoint> out;
  for (const auto& p : points) out.emplace_back(p.x, p.y);
  return out;
}

}  // namespace

TZOption::TZOption(QWidget* parent) : QDialog(parent) {
  setObjectName("TZOption");
  setWindowTitle("Options - Zoom");
  auto* layout = new QVBoxLayout(this);
  auto* size_box = new QGroupBox("Window Size", this);
  size_box->setObjectName("TailleBox");
  auto* size_layout = new QVBoxLayout(size_box);
  big_ = new QRadioButton("Big", size_box);
  small_ = new QRadioButton("Small", size_box);
  small_->setChecked(true);
  size_layout->addWidget(big_);
  size_layout->addWidget(small_);
  layout->addWidget(size_box);
  auto* gross = new QGroupBox("Zoom Size", this);
  gross->setObjectName("GrossBox");
  auto* gross_layout = new QHBoxLayout(gross);
  Grosschx = new QSpinBox(gross);
  Grosschx->setObjectName("Grosschx");
  Grosschx->setRange(2, 10);
  Grosschx->setValue(2);
  gross_layout->addWidget(Grosschx);
  gross_layout->addWidget(new QLabel("X", gross));
  layout->addWidget(gross);
  ZAxe = new QCheckBox("Vertical Axe", this);
  ZAxe->setObjectName("ZAxe");
  ZAxe->setChecked(true);
  layout->addWidget(ZAxe);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
  buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

int TZOption::window_size() const {
  return big_->isChecked() ? 0 : 1;
}
void TZOption::set_window_size(int index) {
  (index == 0 ? big_ : small_)->setChecked(true);
}
int TZOption::zoom_size() const {
  return Grosschx->value();
}
void TZOption::set_zoom_size(int factor) {
  Grosschx->setValue(std::clamp(factor, 2, 10));
}
bool TZOption::vertical_axe() const {
  return ZAxe->isChecked();
}
void TZOption::set_vertical_axe(bool on) {
  ZAxe->setChecked(on);
}

void draw_single_trace(korvane::Canvas& canvas, const ZoomPicture& picture, int width, int height,
                       Polarity polarity, bool zero_line) {
  canvas.set_draw_mode(korvane::DrawMode::kCopyPen);
  canvas.set_back_colour(kSilver);
  canvas.set_fill_style(korvane::FillStyle::kTransparent);
  canvas.line(0, 0, width - 1, height - 1, kNavy, korvane::LineBox::kBox);
  const int centre = width / 2;
  // The fills are polygons of their own, so the zero line is not needed to
  // bound them: it shows exactly when "Vertical Axe" asks for it.
  if (zero_line) canvas.line(centre, 1, centre, height - 1, korvane::kBlue);
  canvas.set_fill_style(korvane::FillStyle::kSolid);
  canvas.set_fill_colour(korvane::kBlack);
  for (const auto& lobe : fill_lobes(picture.points, centre, polarity))
    canvas.polygon_pixels(qpoints(lobe));
  canvas.set_fore_colour(korvane::kBlack);
  canvas.polyline_pixels(qpoints(picture.points));
  canvas.line(0, picture.marker_row, width, picture.marker_row, korvane::kRed);
}

TZoomBox::TZoomBox(PickerState& state, const TZOption& options, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), state_(state), options_(options) {
  setObjectName("TZoomBox");
  setWindowTitle("Zoom");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  ZPaint = new korvane::CanvasWidget(
      this, QSize(198, 136), {.scale_mode = korvane::ScaleMode::kPixels, .back_colour = kSilver});
  ZPaint->setObjectName("ZPaint");
  ZPaint->setCursor(Qt::CrossCursor);
  layout->addWidget(ZPaint);
  size_from_options();
  korvane::keep_on_screen(this);
}

void TZoomBox::size_from_options() {
  const QSize size = options_.window_size() == 0 ? QSize(396, 272) : QSize(198, 136);
  ZPaint->setFixedSize(size);
  setFixedSize(size);
}

void TZoomBox::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  size_from_options();
}

void TZoomBox::Draw_Zoom(int trace, int64_t centre_sample, double zoom_gain, Polarity polarity) {
  if (!state_.film) return;
  setWindowTitle("Zoom - " + QString::number(trace));
  const int factor = options_.zoom_size();
  const int width = ZPaint->width();
  const int height = ZPaint->height();
  const ZoomRequest request{.trace = trace,
                            .centre_sample = centre_sample,
                            .gain = zoom_gain,
                            .rows = height / factor,
                            .row_pixels = factor,
                            .width = width};
  draw_single_trace(ZPaint->canvas(), zoom_picture(*state_.film, request), width, height, polarity,
                    options_.vertical_axe());
}

TChkPoint::TChkPoint(PickerState& state, std::function<int()> gain,
                     std::function<Polarity()> polarity, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      state_(state),
      gain_(std::move(gain)),
      polarity_(std::move(polarity)) {
  setObjectName("TChkPoint");
  setWindowTitle("Check Pointing");
  auto* layout = new QVBoxLayout(this);
  CPaint = new korvane::CanvasWidget(
      this, QSize(kCheckPaintWidth, kCheckPaintHeight),
      {.scale_mode = korvane::ScaleMode::kPixels, .back_colour = kSilver});
  CPaint->setObjectName("CPaint");
  CPaint->setFixedSize(kCheckPaintWidth, kCheckPaintHeight);
  layout->addWidget(CPaint);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Speed", this));
  Speed = new QLabel("50", this);
  Speed->setObjectName("Speed");
  row->addWidget(Speed);
  PlayBtn = new QPushButton("&Play", this);
  PlayBtn->setObjectName("PlayBtn");
  row->addWidget(PlayBtn);
  auto* close_button = new QPushButton("&Close", this);
  close_button->setObjectName("CloseBtn");
  row->addWidget(close_button);
  layout->addLayout(row);
  SpeedBar = new QScrollBar(Qt::Horizontal, this);
  SpeedBar->setObjectName("SpeedBar");
  SpeedBar->setRange(0, 100);
  SpeedBar->setPageStep(10);
  SpeedBar->setValue(50);
  layout->addWidget(SpeedBar);
  CTimer = new QTimer(this);
  CTimer->setObjectName("CTimer");
  CTimer->setInterval(1000);
  setFixedSize(sizeHint());
  korvane::keep_on_screen(this);
  connect(PlayBtn, &QPushButton::clicked, this, &TChkPoint::PlayBtnClick);
  connect(close_button, &QPushButton::clicked, this, &QDialog::close);
  connect(SpeedBar, &QScrollBar::valueChanged, this, &TChkPoint::SpeedBarScroll);
  connect(CTimer, &QTimer::timeout, this, &TChkPoint::CTimerTimer);
}

void TChkPoint::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TChkPoint::FormActivate() {
  current_trace_ = 1;
  PlayBtn->setText("&Play");
}

void TChkPoint::PlayBtnClick() {
  if (PlayBtn->text() == "&Play") {
    PlayBtn->setText("&Stop");
    CTimer->start();
  } else {
    PlayBtn->setText("&Play");
    CTimer->stop();
  }
}

void TChkPoint::SpeedBarScroll() {
  const int position = SpeedBar->value();
  CTimer->setInterval(std::max(1, position * 10));
  Speed->setText(QString::number(100 - position));
}

void TChkPoint::CTimerTimer() {
  if (!state_.film || state_.film->trace_count() == 0) return;
  const Film& film = *state_.film;
  current_trace_ = current_trace_ >= film.trace_count() ? 1 : current_trace_ + 1;
  const ViewState& view = state_.view;
  const float pick = state_.picks[static_cast<size_t>(current_trace_ - 1)];
  const double pick_sample =
      view.ms_per_row > 0 ? korvane::nearest(view.vertical_factor * pick / view.ms_per_row) : 0.0;
  setWindowTitle("Check Pointing - " + QString::number(current_trace_));
  const int height = CPaint->height();
  const ZoomRequest request{.trace = current_trace_,
                            .centre_sample = static_cast<int64_t>(pick_sample),
                            .gain = gain_() * 0.001,
                            .rows = height,
                            .row_pixels = 1,
                            .width = CPaint->width(),
                            .end_point = false};
  draw_single_trace(CPaint->canvas(), zoom_picture(film, request), CPaint->width(), height,
                    polarity_(), true);
}

void TChkPoint::closeEvent(QCloseEvent* event) {
  CTimer->stop();
  QDialog::closeEvent(event);
}

void TChkPoint::hideEvent(QHideEvent* event) {
  CTimer->stop();
  QDialog::hideEvent(event);
}

}  // namespace picker
