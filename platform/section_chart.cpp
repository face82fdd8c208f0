#include "platform/section_chart.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/canvas_target.h"
#include "platform/canvas_widget.h"
#include "platform/chart_axis.h"
#include "platform/dialogs.h"
#include "shared/file_read.h"
#include "shared/level_file.h"
#include "shared/numbers.h"

namespace korvane {
namespace {

QString qs(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

double points_to_pixels(Canvas& canvas, double points) {
  return canvas.target().dpi_y() * points / 72.0;
}

}  // namespace

std::vector<Colour> default_level_colours(std::size_t count) {
  std::vector<Colour> colours;
  for (std::size_t k = 0; k < count; ++k) {
    const double t = count > 1 ? static_cast<double>(k) / static_cast<double>(count - 1) : 0;
    // Hue from blue (240) to red (0).
    const QColor c = QColor::fromHsvF(static_cast<float>((1 - t) * 240.0 / 360.0), 0.75f, 0.95f);
    colours.push_back(rgb(c.red(), c.green(), c.blue()));
  }
  return colours;
}

std::vector<SectionChartLevel> levels_with_colours(const std::vector<double>& values) {
  const std::vector<Colour> ramp = default_level_colours(values.size());
  std::vector<SectionChartLevel> levels;
  for (std::size_t k = 0; k < values.size(); ++k) levels.push_back({values[k], ramp[k]});
  return levels;
}

std::optional<std::vector<SectionChartLevel>> parse_level_file(std::string_view text,
                                                               std::size_t* unread_colours) {
  if (unread_colours != nullptr) *unread_colours = 0;
  const auto entries = parse_levels(text);
  if (!entries) return std::nullopt;
  const std::vector<Colour> ramp = default_level_colours(entries->size());
  std::vector<SectionChartLevel> levels;
  for (std::size_t k = 0; k < entries->size(); ++k) {
    levels.push_back({(*entries)[k].value, (*entries)[k].colour.value_or(ramp[k])});
    if (unread_colours != nullptr && (*entries)[k].colour_unread) ++*unread_colours;
  }
  return levels;
}

std::optional<std::vector<SectionChartLevel>> read_level_file(const std::string& path,
                                                              std::size_t* unread_colours) {
  if (unread_colours != nullptr) *unread_colours = 0;
  const auto text = read_whole_file(path, uint64_t{1} << 20);
  if (!text) return std::nullopt;
  return parse_level_file(text.value(), unread_colours);
}

std::optional<Colour> band_colour(const SectionChartData& chart, double value) {
  if (value == chart.hole || chart.levels.empty() || !std::isfinite(value)) return std::nullopt;
  std::size_t band = 0;
  for (std::size_t k = 0; k < chart.levels.size(); ++k) {
    if (chart.levels[k].value <= value) band = k;
  }
  return chart.levels[band].colour;
}

ChartPlot draw_section_chart(Canvas& canvas, const SectionChartData& chart,
                             const std::optional<ChartRegion>& zoom) {
  canvas.set_scale_mode(ScaleMode::kPixels);
  canvas.set_back_colour(kWhite);
  canvas.cls();
  const QSize size = canvas.target().size_pixels();
  const double W = size.width();
  const double H = size.height();
  const double pt = points_to_pixels(canvas, 1);
  CanvasFont font;
  font.name = "Arial";
  font.size_points = 12;
  font.bold = true;

  ChartRegion region;
  region.x_min = chart.x0 - chart.dx / 2;
  region.x_max = chart.x0 + (chart.nx - 0.5) * chart.dx;
  region.y_min = chart.y0 - chart.dy / 2;
  region.y_max = chart.y0 + (chart.ny - 0.5) * chart.dy;
  if (zoom && zoom->x_max > zoom->x_min && zoom->y_max > zoom->y_min) region = *zoom;

  double top = 8 * pt;
  if (!chart.header.empty()) {
    canvas.set_font(font);
    const double tw = canvas.text_width(chart.header);
    canvas.set_fore_colour(kBlack);
    canvas.set_current((W - tw) / 2, top);
    canvas.print(chart.header);
    top += canvas.text_height(chart.header) + 6 * pt;
  }
  font.bold = false;
  double bottom = H - 8 * pt;
  if (!chart.footer.empty()) {
    canvas.set_font(font);
    const double th = canvas.text_height(chart.footer);
    canvas.set_current((W - canvas.text_width(chart.footer)) / 2, bottom - th);
    canvas.print(chart.footer);
    bottom -= th + 6 * pt;
  }
  font.size_points = 9;
  canvas.set_font(font);
  const double line_h = canvas.text_height("0");
  const double legend_w = chart.show_legend && !chart.levels.empty() ? 110 * pt : 0;
  double left = 60 * pt;
  double right = W - legend_w - 16 * pt;
  bottom -= 2.5 * line_h + 6 * pt;  // tick numbers and the axis title
  top += 6 * pt;
  double pw = std::max(right - left, 10.0);
  double ph = std::max(bottom - top, 10.0);
  if (chart.aspect > 0 && std::isfinite(chart.aspect)) {
    const double zoom_aspect =
        chart.aspect * ((region.y_max - region.y_min) / std::max(1e-12, (chart.ny * chart.dy))) /
        ((region.x_max - region.x_min) / std::max(1e-12, (chart.nx * chart.dx)));
    if (ph / pw > zoom_aspect) {
      const double h = pw * zoom_aspect;
      top += (ph - h) / 2;
      ph = h;
    } else {
      const double w = ph / zoom_aspect;
      left += (pw - w) / 2;
      pw = w;
    }
  }
  ChartPlot plot{left, top, pw, ph, region};
  const double sx = pw / (region.x_max - region.x_min);
  const double sy = ph / (region.y_max - region.y_min);
  const auto px = [&](double x) { return left + (x - region.x_min) * sx; };
  const auto py = [&](double y) { return top + ph - (y - region.y_min) * sy; };

  // Cells: runs of one colour down a column as one box.
  canvas.set_draw_width(1);
  const auto clip_x = [&](double x) { return std::clamp(x, left, left + pw); };
  const auto clip_y = [&](double y) { return std::clamp(y, top, top + ph); };
  for (int i = 1; i <= chart.nx; ++i) {
    const double xc = chart.x0 + (i - 1) * chart.dx;
    const double xa = clip_x(px(xc - chart.dx / 2));
    const double xb = clip_x(px(xc + chart.dx / 2));
    if (xb - xa <= 0) continue;
    int j = 1;
    while (j <= chart.ny) {
      const std::size_t at = static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(chart.ny) +
                             static_cast<std::size_t>(j - 1);
      // -1: no colour (a hole, or no value).
      const auto code = [&](std::size_t index) -> int64_t {
        if (index >= chart.values.size()) return -1;
        const auto c = band_colour(chart, chart.values[index]);
        return c ? static_cast<int64_t>(*c) : -1;
      };
      const int64_t colour = code(at);
      int k = j + 1;
      while (k <= chart.ny && code(at + static_cast<std::size_t>(k - j)) == colour) ++k;
      if (colour >= 0) {
        const double y_low = chart.y0 + (j - 1) * chart.dy - chart.dy / 2;
        const double y_high = chart.y0 + (k - 2) * chart.dy + chart.dy / 2;
        const double ya = clip_y(py(y_high));
        const double yb = clip_y(py(y_low));
        if (yb - ya > 0) {
          canvas.line(xa, ya, xb, yb, static_cast<Colour>(colour), LineBox::kFilledBox);
        }
      }
      j = k;
    }
  }

  // Frame, ticks and axis titles.
  canvas.set_fore_colour(kBlack);
  canvas.set_fill_style(FillStyle::kTransparent);
  canvas.line(left, top, left + pw, top + ph, kBlack, LineBox::kBox);
  // About eight steps each way; a tick a billionth past the end still stands.
  const TickOptions ticks{
      .steps = 8, .rule = TickStep::kNearest, .slack = 1e-9, .slack_in_steps = false};
  for (const AxisTick& tick : axis_ticks(region.x_min, region.x_max, ticks)) {
    const double x = px(tick.value);
    canvas.line(x, top + ph, x, top + ph + 4 * pt, kBlack);
    canvas.set_current(x - canvas.text_width(tick.text) / 2, top + ph + 5 * pt);
    canvas.print(tick.text);
  }
  for (const AxisTick& tick : axis_ticks(region.y_min, region.y_max, ticks)) {
    const double y = py(tick.value);
    canvas.line(left - 4 * pt, y, left, y, kBlack);
    canvas.set_current(left - 6 * pt - canvas.text_width(tick.text), y - line_h / 2);
    canvas.print(tick.text);
  }
  font.size_points = 10;
  canvas.set_font(font);
  canvas.set_current(left + pw / 2 - canvas.text_width(chart.x_title) / 2,
                     top + ph + 5 * pt + line_h + 2 * pt);
  canvas.print(chart.x_title);
  canvas.set_text_angle(90);
  canvas.set_current(4 * pt, top + ph / 2 + canvas.text_width(chart.y_title) / 2);
  canvas.print(chart.y_title);
  canvas.set_text_angle(0);

  // Legend.
  if (legend_w > 0) {
    const double lx = W - legend_w;
    double ly = top;
    font.bold = true;
    canvas.set_font(font);
    canvas.set_current(lx, ly);
    canvas.print(chart.legend_title);
    ly += canvas.text_height(chart.legend_title) + 4 * pt;
    font.bold = false;
    font.size_points = 8;
    canvas.set_font(font);
    const double room = std::max(top + ph, H - 8 * pt) - ly;
    const double box_h = std::min(std::max(16 * pt, canvas.text_height("0") + 2),
                                  room / static_cast<double>(chart.levels.size()));
    for (auto it = chart.levels.rbegin(); it != chart.levels.rend(); ++it) {
      canvas.line(lx, ly, lx + 18 * pt, ly + box_h, it->colour, LineBox::kFilledBox);
      canvas.line(lx, ly, lx + 18 * pt, ly + box_h, kBlack, LineBox::kBox);
      const std::string t = plain_text(it->value);
      canvas.set_current(lx + 22 * pt, ly + box_h / 2 - canvas.text_height(t) / 2);
      canvas.print(t);
      ly += box_h;
    }
  }

  // Labels.
  for (const SectionChartLabel& label : chart.labels) {
    if (label.text.empty()) continue;
    const double ax = px(label.x);
    const double ay = py(label.y);
    if (!(ax >= left - 1 && ax <= left + pw + 1 && ay >= top - 1 && ay <= top + ph + 1)) continue;
    CanvasFont lf = font;
    lf.size_points = std::clamp(label.size_points, 1.0, 200.0);
    canvas.set_font(lf);
    const double tw = canvas.text_width(label.text);
    const double th = canvas.text_height(label.text);
    const double cx = ax + label.offset_x_points * pt;
    const double cy = ay + label.offset_y_points * pt;
    if (label.leader) canvas.line(cx, cy + th / 2, ax, ay, kBlack);
    canvas.set_current(cx - tw / 2, cy - th / 2);
    canvas.print(label.text);
  }
  return plot;
}

QImage render_section_chart(const SectionChartData& chart, QSize size,
                            const std::optional<ChartRegion>& zoom) {
  ImageTarget target(size);
  {
    Canvas canvas(target, CanvasOptions{.scale_mode = ScaleMode::kPixels, .recording = false});
    draw_section_chart(canvas, chart, zoom);
  }
  target.end_painting();
  return target.image().copy();
}

Status save_section_chart_svg(const SectionChartData& chart, QSize size, const std::string& path,
                              const std::optional<ChartRegion>& zoom) {
  auto svg = SvgTarget::open(path, SvgTarget::Options{.size_pixels = size});
  if (!svg) return Failure{svg.error()};
  {
    Canvas canvas(*svg.value(),
                  CanvasOptions{.scale_mode = ScaleMode::kPixels, .recording = false});
    draw_section_chart(canvas, chart, zoom);
  }
  return svg.value()->finish();
}

Status save_section_chart_jpeg(const SectionChartData& chart, QSize size, const std::string& path,
                               const std::optional<ChartRegion>& zoom) {
  return save_image(render_section_chart(chart, size, zoom), path, ImageFormat::kJpeg, 90);
}

Status print_section_chart(const SectionChartData& chart, PageTarget& page,
                           const std::optional<ChartRegion>& zoom) {
  Canvas canvas(page, CanvasOptions{.scale_mode = ScaleMode::kPixels, .recording = false});
  draw_section_chart(canvas, chart, zoom);
  return {};
}

// --- The widget ----------------------------------------------------------

SectionChartWidget::SectionChartWidget(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  canvas_ = new CanvasWidget(this, QSize(600, 400),
                             CanvasOptions{.scale_mode = ScaleMode::kPixels, .recording = false});
  canvas_->setObjectName("section_chart");
  canvas_->setFocusPolicy(Qt::ClickFocus);
  layout->addWidget(canvas_);
  canvas_->set_redraw([this] { redraw(); });
  connect(canvas_, &CanvasWidget::mouse_pressed, this,
          [this](Qt::MouseButton b, Qt::KeyboardModifiers m, double x, double y) {
            pressed(b, m, x, y);
          });
  connect(canvas_, &CanvasWidget::mouse_moved, this,
          [this](Qt::MouseButtons b, Qt::KeyboardModifiers m, double x, double y) {
            moved(b, m, x, y);
          });
  connect(
      canvas_, &CanvasWidget::mouse_released, this,
      [this](Qt::MouseButton b, Qt::KeyboardModifiers, double x, double y) { released(b, x, y); });
  connect(canvas_, &CanvasWidget::key_pressed, this, [this](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_R) set_zoom(std::nullopt);
  });
}

void SectionChartWidget::set_chart(SectionChartData chart) {
  chart_ = std::move(chart);
  zoom_.reset();
  redraw();
}

void SectionChartWidget::set_zoom(const std::optional<ChartRegion>& zoom) {
  zoom_ = zoom;
  redraw();
}

void SectionChartWidget::redraw() {
  plot_ = draw_section_chart(canvas_->canvas(), chart_, zoom_);
  canvas_->update();
}

QImage SectionChartWidget::picture() const {
  return render_section_chart(chart_, picture_size(), zoom_);
}

QSize SectionChartWidget::picture_size() const {
  const QSize size = canvas_->size();
  return size.isEmpty() ? QSize(600, 400) : size;
}

void SectionChartWidget::pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x,
                                 double y) {
  if (button == Qt::RightButton) {
    open_panel();
    return;
  }
  if (button == Qt::LeftButton && (modifiers & Qt::ControlModifier)) {
    drawing_region_ = true;
    region_.assign(1, QPointF(x, y));
  }
}

void SectionChartWidget::moved(Qt::MouseButtons buttons, Qt::KeyboardModifiers, double x,
                               double y) {
  if (!drawing_region_ || !(buttons & Qt::LeftButton)) return;
  Canvas& canvas = canvas_->canvas();
  const QPointF last = region_.back();
  canvas.set_draw_mode(DrawMode::kXorPen);
  canvas.line(last.x(), last.y(), x, y, kWhite);
  canvas.set_draw_mode(DrawMode::kCopyPen);
  region_.emplace_back(x, y);
  canvas_->update();
}

void SectionChartWidget::released(Qt::MouseButton button, double x, double y) {
  if (button != Qt::LeftButton || !drawing_region_) return;
  drawing_region_ = false;
  region_.emplace_back(x, y);
  canvas_->canvas().clear_overlay();
  double x0 = region_[0].x(), x1 = x0, y0 = region_[0].y(), y1 = y0;
  for (const QPointF& p : region_) {
    x0 = std::min(x0, p.x());
    x1 = std::max(x1, p.x());
    y0 = std::min(y0, p.y());
    y1 = std::max(y1, p.y());
  }
  region_.clear();
  x0 = std::max(x0, plot_.left);
  x1 = std::min(x1, plot_.left + plot_.width);
  y0 = std::max(y0, plot_.top);
  y1 = std::min(y1, plot_.top + plot_.height);
  if (x1 - x0 < 3 || y1 - y0 < 3) {
    redraw();
    return;
  }
  const ChartRegion& r = plot_.region;
  const double sx = (r.x_max - r.x_min) / plot_.width;
  const double sy = (r.y_max - r.y_min) / plot_.height;
  set_zoom(ChartRegion{r.x_min + (x0 - plot_.left) * sx, r.x_min + (x1 - plot_.left) * sx,
                       r.y_max - (y1 - plot_.top) * sy, r.y_max - (y0 - plot_.top) * sy});
}

void SectionChartWidget::open_panel() {
  QDialog panel(this);
  panel.setObjectName("section_chart_panel");
  panel.setWindowTitle("Chart");
  auto* form = new QFormLayout;
  auto* header = new QLineEdit(qs(chart_.header), &panel);
  auto* footer = new QLineEdit(qs(chart_.footer), &panel);
  auto* legend_title = new QLineEdit(qs(chart_.legend_title), &panel);
  auto* legend = new QCheckBox("Show the legend", &panel);
  header->setObjectName("header");
  footer->setObjectName("footer");
  legend_title->setObjectName("legend_title");
  legend->setObjectName("legend");
  legend->setChecked(chart_.show_legend);
  form->addRow("Header", header);
  form->addRow("Footer", footer);
  form->addRow("Legend title", legend_title);
  form->addRow("", legend);
  std::vector<SectionChartLevel> levels = chart_.levels;
  auto* list = new QListWidget(&panel);
  list->setObjectName("levels");
  const auto fill = [&] {
    list->clear();
    for (const SectionChartLevel& level : levels) {
      auto* item = new QListWidgetItem(qs(plain_text(level.value)), list);
      item->setBackground(to_qcolor(level.colour));
    }
  };
  fill();
  connect(list, &QListWidget::itemDoubleClicked, &panel, [&](QListWidgetItem* item) {
    const int row = list->row(item);
    if (row < 0 || static_cast<std::size_t>(row) >= levels.size()) return;
    if (const auto colour = colour_dialog(levels[static_cast<std::size_t>(row)].colour)) {
      levels[static_cast<std::size_t>(row)].colour = *colour;
      fill();
    }
  });
  form->addRow("Level colours (double click)", list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &panel);
  connect(buttons, &QDialogButtonBox::accepted, &panel, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &panel, &QDialog::reject);
  auto* layout = new QVBoxLayout(&panel);
  layout->addLayout(form);
  layout->addWidget(buttons);
  if (panel.exec() != QDialog::Accepted) return;
  chart_.header = header->text().toStdString();
  chart_.footer = footer->text().toStdString();
  chart_.legend_title = legend_title->text().toStdString();
  chart_.show_legend = legend->isChecked();
  chart_.levels = levels;
  redraw();
}

}  // namespace korvane
