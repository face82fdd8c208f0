// The `TMain` window: its controls, the spectrum drawing and the mouse
// read-outs.
#include "recordtools/freqview/spectrum_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShortcut>

#include <algorithm>
#include <vector>

#include "platform/canvas_target.h"
#include "platform/canvas_widget.h"
#include "platform/dialogs.h"
#include "platform/print_output.h"
#include "platform/window_helpers.h"
#include "recordtools/freqview/spectrum_display.h"
#include "recordtools/freqview/spectrum_printout.h"

namespace freqview {
namespace {

using korvane::Canvas;
using korvane::CanvasWidget;

constexpr korvane::Colour kButtonFace = 0xF0F0F0;
constexpr korvane::Colour kScaleTicks = korvane::kBlue;

// Design size of the client area; FormResize moves controls only beyond it.
constexpr int kDesignWidth = 717;
constexpr int kDesignHeight = 585;
constexpr int kResizeMinWidth = 714;
constexpr int kResizeMinHeight = 583;
constexpr int kImgLeft = 90;
constexpr int kImgTop = 50;
constexpr int kScaleHeight = 26;
constexpr int kLegBoxWidth = 480;
constexpr int kLegBoxHeight = 152;

std::vector<QPoint> to_qpoints(const std::vector<PixelPoint>& points) {
  std::vector<QPoint> result;
  result.reserve(points.size());
  for (const PixelPoint& p : points) result.emplace_back(p.x, p.y);
  return result;
}

QString from_utf8(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

TMain::TMain(FreqviewState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName("Main");
  setWindowTitle(kWindowCaption);
  build_controls();
  FormCreate();
}

void TMain::build_controls() {
  resize(kDesignWidth, kDesignHeight);
  korvane::keep_on_screen(this);
  setMouseTracking(true);

  Panel1 = new QLabel(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setAlignment(Qt::AlignCenter);
  Panel1->setGeometry(8, 8, kDesignWidth - 112, 24);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel1->setGeometry(kImgLeft - 4, kImgTop - 4, 597 + 8, 205 + 8);

  Img = new CanvasWidget(this, QSize(597, 205),
                         {.scale_mode = korvane::ScaleMode::kPixels,
                          .back_colour = korvane::kWhite,
                          .recording = true});
  Img->setObjectName("Img");
  Img->setGeometry(kImgLeft, kImgTop, 597, 205);

  Scale = new CanvasWidget(
      this, QSize(597 + 32, kScaleHeight),
      {.scale_mode = korvane::ScaleMode::kPixels, .back_colour = kButtonFace, .recording = true});
  Scale->setObjectName("Scale");
  Scale->setToolTip("Default Frequency is half of Nyquist");
  Scale->setGeometry(kImgLeft - 16, kDesignHeight - 320, 597 + 32, kScaleHeight);

  Label2 = new QLabel("Amplitude", this);
  Label2->setObjectName("Label2");
  Label2->adjustSize();
  Label2->move(8, kImgTop + 205 / 2);

  Label3 = new QLabel("Frequency [Hz]", this);
  Label3->setObjectName("Label3");
  Label3->adjustSize();
  Label3->move(kImgLeft + 597 / 2 - Label3->width() / 2, kDesignHeight - 291);

  Label4 = new QLabel(" Hz", this);
  Label4->setObjectName("Label4");
  Label4->move(kImgLeft, kImgTop - 18);
  Label4->hide();

  GroupBox1 = new QGroupBox("Scale", this);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setGeometry(8, kDesignHeight - 275, 230, 44);
  HzMin = new QLineEdit("1", GroupBox1);
  HzMin->setObjectName("HzMin");
  HzMin->setGeometry(10, 16, 80, 22);
  HzMax = new QLineEdit("300", GroupBox1);
  HzMax->setObjectName("HzMax");
  HzMax->setGeometry(120, 16, 80, 22);

  CheckBox1 = new QCheckBox("Average", this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setGeometry(260, kDesignHeight - 275, 100, 20);
  CheckBox2 = new QCheckBox("Normalize", this);
  CheckBox2->setObjectName("CheckBox2");
  CheckBox2->setChecked(true);
  CheckBox2->setGeometry(260, kDesignHeight - 253, 100, 20);

  Legend = new QGroupBox("Legend", this);
  Legend->setObjectName("Legend");
  Legend->setToolTip("Click on one trace toggles One Trace/All Traces mode");
  Legend->setGeometry(8, kDesignHeight - 227, kLegBoxWidth + 20, kLegBoxHeight + 28);
  LegBox = new CanvasWidget(
      Legend, QSize(kLegBoxWidth, kLegBoxHeight),
      {.scale_mode = korvane::ScaleMode::kPixels, .back_colour = kButtonFace, .recording = true});
  LegBox->setObjectName("LegBox");
  LegBox->setGeometry(10, 20, kLegBoxWidth, kLegBoxHeight);

  RadioGroup1 = new QGroupBox("Trace Selection", this);
  RadioGroup1->setObjectName("RadioGroup1");
  RadioGroup1->setGeometry(kLegBoxWidth + 40, kDesignHeight - 227, 150, 96);
  selection_buttons_ = new QButtonGroup(this);
  const char* const choices[] = {"All", "Multiple", "One"};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(choices[i], RadioGroup1);
    button->setObjectName(QString("RadioGroup1_%1").arg(choices[i]));
    button->setGeometry(12, 20 + 24 * i, 120, 20);
    selection_buttons_->addButton(button, i);
  }
  selection_buttons_->button(0)->setChecked(true);

  DisplayBtn = new QPushButton("&REFRESH", this);
  DisplayBtn->setObjectName("DisplayBtn");
  DisplayBtn->setDefault(true);
  DisplayBtn->setGeometry(kDesignWidth - 300, kDesignHeight - 38, 90, 28);
  PrintBtn = new QPushButton("&PRINT", this);
  PrintBtn->setObjectName("PrintBtn");
  PrintBtn->setGeometry(kDesignWidth - 200, kDesignHeight - 38, 90, 28);
  CloseBtn = new QPushButton("&CLOSE", this);
  CloseBtn->setObjectName("CloseBtn");
  CloseBtn->setGeometry(kDesignWidth - 100, kDesignHeight - 38, 90, 28);

  connect(DisplayBtn, &QPushButton::clicked, this, &TMain::DisplayBtnClick);
  connect(HzMin, &QLineEdit::returnPressed, this, &TMain::DisplayBtnClick);
  connect(HzMax, &QLineEdit::returnPressed, this, &TMain::DisplayBtnClick);
  connect(PrintBtn, &QPushButton::clicked, this, &TMain::PrintBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &TMain::CloseBtnClick);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &TMain::CloseBtnClick);
  connect(CheckBox1, &QCheckBox::clicked, this, &TMain::CheckBox1Click);
  connect(CheckBox2, &QCheckBox::clicked, this, &TMain::CheckBox2Click);
  connect(selection_buttons_, &QButtonGroup::idClicked, this, &TMain::RadioGroup1Click);
  connect(LegBox, &CanvasWidget::mouse_pressed, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) {
            LegBoxMouseDown(static_cast<int>(x), static_cast<int>(y));
          });
  connect(Img, &CanvasWidget::mouse_moved, this,
          [this](Qt::MouseButtons, Qt::KeyboardModifiers, double x, double y) {
            ImgMouseMove(static_cast<int>(x), static_cast<int>(y));
          });
}

void TMain::FormCreate() {
  auto spectra = analyse_su_file(state_.command_line);
  if (!spectra) {
    state_.spectra.reset();
    reset_display(state_);
    korvane::message_box(from_utf8(analysis_message(spectra.error())), korvane::Buttons::kOk,
                         korvane::Icon::kCritical);
    return;
  }
  state_.spectra = std::move(*spectra);
  reset_display(state_);
  state_.display.average = CheckBox1->isChecked();
  state_.display.normalize = CheckBox2->isChecked();
  HzMax->setText(QString::number(state_.display.hz_max));
  Panel1->setText(from_utf8(full_caption(*state_.spectra)));
  if (state_.spectra->traces_cut()) {
    korvane::message_box(from_utf8(traces_cut_message(*state_.spectra)), korvane::Buttons::kOk,
                         korvane::Icon::kInformation);
  }
}

void TMain::DisplayBtnClick() {
  if (!state_.display.legend_drawn) {
    LegBoxPaint();
    state_.display.legend_drawn = true;
  }
  const std::optional<int32_t> fmin = parse_hertz(HzMin->text().toStdString());
  const std::optional<int32_t> fmax = parse_hertz(HzMax->text().toStdString());
  if (!fmin || !fmax) {
    const QString bad = !fmin ? HzMin->text() : HzMax->text();
    korvane::message_box("'" + bad + "' is not a valid whole number of hertz.",
                         korvane::Buttons::kOk, korvane::Icon::kExclamation);
    return;
  }
  if (!state_.spectra) return;
  const RangeDecision range = decide_range(*fmin, *fmax, state_.spectra->nyquist_hz);
  if (range.fmax_lowered) HzMax->setText(QString::number(range.fmax));
  if (!range.draw) return;
  state_.display.hz_min = range.fmin;
  state_.display.hz_max = range.fmax;
  state_.display.pixels_per_hz = Img->width() / static_cast<double>(range.fmax - range.fmin);
  ImgPaint();
  ScalePaint();
}

void TMain::FormResize() {
  const int w = width();
  const int h = height();
  if (w > kResizeMinWidth) {
    Img->resize(w - 120, Img->height());
    Bevel1->resize(Img->width() + 8, Bevel1->height());
    Scale->resize(Img->width() + 32, Scale->height());
    Panel1->resize(w - 112, Panel1->height());
  }
  if (h > kResizeMinHeight) {
    Img->resize(Img->width(), h - 380);
    Bevel1->resize(Bevel1->width(), Img->height() + 8);
    Label3->move(Label3->x(), h - 291);
    Scale->move(Scale->x(), h - 320);
    GroupBox1->move(GroupBox1->x(), h - 275);
    CheckBox1->move(CheckBox1->x(), h - 275);
    CheckBox2->move(CheckBox2->x(), h - 253);
    Legend->move(Legend->x(), h - 227);
    RadioGroup1->move(RadioGroup1->x(), h - 227);
    for (QPushButton* button : {DisplayBtn, PrintBtn, CloseBtn}) button->move(button->x(), h - 38);
  }
  DisplayBtnClick();
}

void TMain::ImgPaint() {
  Canvas& canvas = Img->canvas();
  canvas.cls();
  if (!state_.spectra) return;
  const PlotArea area{.left = 0, .top = 0, .width = Img->width(), .height = Img->height()};
  const SpectrumPicture picture =
      spectrum_picture(*state_.spectra, state_.display, area, PictureKind::kScreen);
  for (const Curve& curve : picture.curves) {
    canvas.set_fore_colour(curve.colour);
    if (!curve.fill.empty()) {
      canvas.set_fill_style(korvane::FillStyle::kSolid);
      canvas.set_fill_colour(curve.colour);
      canvas.polygon_pixels(to_qpoints(curve.fill));
      canvas.set_fill_style(korvane::FillStyle::kTransparent);
    }
    canvas.polyline_pixels(to_qpoints(curve.points));
  }
  state_.display.curve_scale = picture.curve_scale;
  if (!picture.mean.empty()) state_.display.average_spectrum = picture.mean;
}

void TMain::ScalePaint() {
  Canvas& canvas = Scale->canvas();
  canvas.cls();
  const DisplayState& display = state_.display;
  if (!state_.spectra || display.hz_max <= display.hz_min) return;
  const int32_t span = display.hz_max - display.hz_min + 1;
  const int32_t step =
      screen_tick_step(Img->width(), canvas.text_width(std::to_string(span)), span);
  for (int32_t f : tick_frequencies(display.hz_min, display.hz_max, step)) {
    const int32_t x = tick_x(display.pixels_per_hz, f, display.hz_min, 16);
    canvas.line(x, 0, x, 5, kScaleTicks);
    const std::string label = std::to_string(f);
    canvas.set_fore_colour(korvane::kBlack);
    canvas.set_current(x - canvas.text_width(label) / 2, 10);
    canvas.print(label);
  }
}

void TMain::write_legend_text(int32_t row, bool bold) {
  if (!state_.spectra) return;
  const std::vector<LegendCell> cells = legend_cells(*state_.spectra);
  if (row < 1 || row > static_cast<int32_t>(cells.size())) return;
  const LegendCell& cell = cells[static_cast<size_t>(row - 1)];
  Canvas& canvas = LegBox->canvas();
  canvas.set_font_bold(true);
  const double width = canvas.text_width(cell.text);
  const double height = canvas.text_height(cell.text);
  canvas.line(cell.text_position.x, cell.text_position.y, cell.text_position.x + width,
              cell.text_position.y + height, kButtonFace, korvane::LineBox::kFilledBox);
  canvas.set_font_bold(bold);
  canvas.set_fore_colour(korvane::kBlack);
  canvas.set_current(cell.text_position.x, cell.text_position.y);
  canvas.print(cell.text);
  canvas.set_font_bold(false);
}

void TMain::LegBoxPaint() {
  Canvas& canvas = LegBox->canvas();
  canvas.cls();
  if (!state_.spectra) return;
  canvas.set_font_bold(false);
  for (const LegendCell& cell : legend_cells(*state_.spectra)) {
    canvas.set_fore_colour(korvane::kBlack);
    canvas.set_current(cell.text_position.x, cell.text_position.y);
    canvas.print(cell.text);
    canvas.line(cell.box_top_left.x, cell.box_top_left.y, cell.box_bottom_right.x,
                cell.box_bottom_right.y, cell.colour, korvane::LineBox::kFilledBox);
  }
}

void TMain::LegBoxMouseDown(int x, int y) {
  DisplayState& display = state_.display;
  if (!state_.spectra || display.selection == TraceSelection::kAll) return;
  const LegendHit hit = legend_hit(x, y, state_.spectra->trace_count);
  if (hit.kind == LegendHitKind::kIgnored) return;
  if (hit.kind == LegendHitKind::kTrace) {
    const auto index = static_cast<size_t>(hit.row - 1);
    if (display.selection == TraceSelection::kMultiple) {
      display.trace_shown[index] = !display.trace_shown[index];
      write_legend_text(hit.row, display.trace_shown[index]);
    } else {
      const int32_t previous = display.selected_trace;
      display.selected_trace = hit.row;
      Panel1->setText(from_utf8(one_trace_caption(*state_.spectra, hit.row)));
      write_legend_text(previous, false);
      write_legend_text(hit.row, true);
    }
  }
  ImgPaint();
}

TraceSelection TMain::checked_selection() const {
  switch (selection_buttons_->checkedId()) {
    case 1:
      return TraceSelection::kMultiple;
    case 2:
      return TraceSelection::kOne;
    default:
      return TraceSelection::kAll;
  }
}

void TMain::RadioGroup1Click() {
  DisplayState& display = state_.display;
  display.selection = checked_selection();
  CheckBox1->setVisible(display.selection != TraceSelection::kOne);
  switch (display.selection) {
    case TraceSelection::kAll:
      if (state_.spectra) Panel1->setText(from_utf8(full_caption(*state_.spectra)));
      std::fill(display.trace_shown.begin(), display.trace_shown.end(), true);
      display.selected_trace = 0;
      display.all_traces_mode = true;
      LegBoxPaint();
      break;
    case TraceSelection::kMultiple:
      std::fill(display.trace_shown.begin(), display.trace_shown.end(), false);
      display.selected_trace = 0;
      display.all_traces_mode = true;
      break;
    case TraceSelection::kOne:
      std::fill(display.trace_shown.begin(), display.trace_shown.end(), false);
      display.selected_trace = 1;
      display.all_traces_mode = false;
      LegBoxPaint();
      break;
  }
  ImgPaint();
}

void TMain::CheckBox1Click() {
  state_.display.average = CheckBox1->isChecked();
  ImgPaint();
}

void TMain::CheckBox2Click() {
  state_.display.normalize = CheckBox2->isChecked();
  ImgPaint();
}

void TMain::ImgMouseMove(int x, int y) {
  if (!state_.readouts_enabled()) return;
  const DisplayState& display = state_.display;
  Img->setCursor(Qt::CrossCursor);
  Label4->setText(QString::number(frequency_at(x, display.pixels_per_hz, display.hz_min)) + " Hz");
  Label4->adjustSize();
  Label4->move(Img->x() + x, Label4->y());
  Label4->show();
  if (!display.normalize && display.curve_scale != 0) {
    const std::optional<int32_t> db = decibels_at(y, Img->height(), display.curve_scale);
    if (db) {
      Label2->setText(QString::number(*db) + " db");
      Label2->adjustSize();
      Label2->move(Label2->x(), Img->y() + y);
      Label2->show();
    }
  }
}

void TMain::FormMouseMove() {
  Img->unsetCursor();
  Label4->hide();
  Label2->hide();
}

bool TMain::print_page(korvane::CanvasTarget& page) {
  if (!state_.readouts_enabled() || state_.display.hz_max <= state_.display.hz_min) return false;
  const PrintTexts texts{.caption = Panel1->text().toStdString(),
                         .frequency_title = Label3->text().toStdString(),
                         .amplitude_text = Label2->text().toStdString()};
  return !print_spectra(state_, texts, page).empty();
}

void TMain::PrintBtnClick() {
  if (!state_.readouts_enabled() || state_.display.hz_max <= state_.display.hz_min) return;
  const korvane::Status done = korvane::print_to_printer_or_pdf(
      {.pdf_file_name = "freqview.pdf", .document_title = kWindowCaption},
      [this](korvane::PageTarget& page) -> korvane::Status {
        print_page(page);
        return {};
      });
  if (!done && done.error().code != korvane::ErrorCode::kCancelled) {
    korvane::message_box(from_utf8(done.error().detail), korvane::Buttons::kOk,
                         korvane::Icon::kCritical);
  }
}

void TMain::CloseBtnClick() {
  close();
}

void TMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

void TMain::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  FormMouseMove();
}

}  // namespace freqview
