#include "platform/chart.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/chart_axis.h"
#include "platform/dialogs.h"
#include "platform/print_output.h"
#include "shared/numbers.h"

namespace korvane {
namespace {

constexpr double kPi = 3.14159265358979323846;

double radians(double degrees) {
  return degrees * kPi / 180.0;
}

void set_font(Canvas& canvas, const std::string& name, double points, bool bold, bool italic) {
  canvas.set_font({.name = name, .size_points = points, .bold = bold, .italic = italic});
}

void text_at(Canvas& canvas, double x, double y, const std::string& text) {
  canvas.set_current(x, y);
  canvas.print(text, PrintEnd::kKeepPosition);
}

void marker(Canvas& canvas, QPointF at, MarkerShape shape, double size, Colour colour) {
  const double h = size / 2;
  switch (shape) {
    case MarkerShape::kNone:
      return;
    case MarkerShape::kSquare:
      canvas.line(at.x() - h, at.y() - h, at.x() + h, at.y() + h, colour, LineBox::kFilledBox);
      return;
    case MarkerShape::kCircle:
      canvas.set_fill_style(FillStyle::kSolid);
      canvas.set_fill_colour(colour);
      canvas.circle(at.x(), at.y(), h, {.colour = colour});
      canvas.set_fill_style(FillStyle::kTransparent);
      return;
    case MarkerShape::kCross:
      canvas.line(at.x() - h, at.y() - h, at.x() + h, at.y() + h, colour);
      canvas.line(at.x() - h, at.y() + h, at.x() + h, at.y() - h, colour);
      return;
  }
}

// Pictures go straight to the target's painters: the canvas has no picture call.
void draw_picture(Canvas& canvas, const QImage& picture, const QRectF& rect) {
  for (QPainter* painter : canvas.target().painters(CanvasLayer::kPersistent)) {
    painter->save();
    painter->setClipRect(rect);
    painter->drawImage(rect, picture);
    painter->restore();
  }
  canvas.target().changed();
}

double device_scale(CanvasTarget& target) {
  return target.dpi_x() / 96.0;
}

// Pixel mode, a plain solid pen and the chart's colour over its area; gives
// the device pixels per screen pixel.
double start_chart(Canvas& canvas, const QRectF& area, Colour chart_colour) {
  const double s = device_scale(canvas.target());
  canvas.set_scale_mode(ScaleMode::kPixels);
  canvas.set_draw_mode(DrawMode::kCopyPen);
  canvas.set_draw_style(DrawStyle::kSolid);
  canvas.set_fill_style(FillStyle::kTransparent);
  canvas.set_draw_width(1 * s);
  canvas.line(area.left(), area.top(), area.right(), area.bottom(), chart_colour,
              LineBox::kFilledBox);
  return s;
}

}  // namespace

std::pair<double, double> axis_limits(const ChartAxis& axis, const std::vector<double>& values) {
  if (axis.min && axis.max && *axis.min < *axis.max) return {*axis.min, *axis.max};
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  if (!(low <= high)) return {0, 1};
  if (low == high) return {low - 1, high + 1};
  const double pad = (high - low) / 20;
  return {low - pad, high + pad};
}

QPointF ChartFrame::to_device(double x, double y) const {
  return {plot.left() + (x - x_min) / (x_max - x_min) * plot.width(),
          plot.bottom() - (y - y_min) / (y_max - y_min) * plot.height()};
}

ChartFrame xy_chart_frame(const XyChartModel& model, const QRectF& area, double scale) {
  std::vector<double> xs, ys;
  xs.reserve(model.series.points.size());
  ys.reserve(model.series.points.size());
  for (const QPointF& p : model.series.points) {
    xs.push_back(p.x());
    ys.push_back(p.y());
  }
  const auto [x_min, x_max] = axis_limits(model.x_axis, xs);
  const auto [y_min, y_max] = axis_limits(model.y_axis, ys);
  const double left = 80 * scale;
  const double top = 40 * scale;
  const double right = 25 * scale;
  const double bottom = 55 * scale;
  QRectF plot(area.left() + left, area.top() + top, std::max(1.0, area.width() - left - right),
              std::max(1.0, area.height() - top - bottom));
  return {plot, x_min, x_max, y_min, y_max};
}

void draw_xy_chart(Canvas& canvas, const XyChartModel& model, const QRectF& area) {
  const double s = start_chart(canvas, area, model.chart_colour);
  const ChartFrame frame = xy_chart_frame(model, area, s);
  const QRectF& plot = frame.plot;
  canvas.line(plot.left(), plot.top(), plot.right(), plot.bottom(), model.plot_colour,
              LineBox::kFilledBox);
  if (!model.picture.isNull()) draw_picture(canvas, model.picture, plot);

  // Header, centred above the plot.
  canvas.set_fore_colour(kBlack);
  set_font(canvas, "Arial", model.header_points, true, false);
  const double header_width = canvas.text_width(model.header);
  text_at(canvas, area.left() + (area.width() - header_width) / 2, area.top() + 8 * s,
          model.header);

  // Ticks, grid-free axes and their labels.
  set_font(canvas, "Arial", model.x_axis.label_points, false, false);
  for (const AxisTick& tick : axis_ticks(frame.x_min, frame.x_max)) {
    const QPointF at = frame.to_device(tick.value, frame.y_min);
    canvas.line(at.x(), plot.bottom(), at.x(), plot.bottom() + 4 * s, kBlack);
    text_at(canvas, at.x() - canvas.text_width(tick.text) / 2, plot.bottom() + 6 * s, tick.text);
  }
  set_font(canvas, "Arial", model.y_axis.label_points, false, false);
  for (const AxisTick& tick : axis_ticks(frame.y_min, frame.y_max)) {
    const QPointF at = frame.to_device(frame.x_min, tick.value);
    canvas.line(plot.left() - 4 * s, at.y(), plot.left(), at.y(), kBlack);
    text_at(canvas, plot.left() - 6 * s - canvas.text_width(tick.text),
            at.y() - canvas.text_height(tick.text) / 2, tick.text);
  }
  canvas.line(plot.left(), plot.top(), plot.right(), plot.bottom(), kBlack, LineBox::kBox);
  set_font(canvas, "Arial", model.x_axis.label_points + 1, true, false);
  const double title_width = canvas.text_width(model.x_axis.title);
  text_at(canvas, plot.center().x() - title_width / 2, plot.bottom() + 28 * s, model.x_axis.title);
  canvas.set_text_angle(90);
  const double y_title_width = canvas.text_width(model.y_axis.title);
  text_at(canvas, area.left() + 6 * s, plot.center().y() + y_title_width / 2, model.y_axis.title);
  canvas.set_text_angle(0);

  // The series, clipped to the plot: points outside fixed limits are left out.
  const ChartSeries& series = model.series;
  std::vector<QPointF> device;
  device.reserve(series.points.size());
  for (const QPointF& p : series.points) device.push_back(frame.to_device(p.x(), p.y()));
  const QRectF inside = plot.adjusted(-0.5, -0.5, 0.5, 0.5);
  if (series.line && device.size() > 1) {
    canvas.set_draw_width(series.line_width * s);
    canvas.set_fore_colour(series.line_colour);
    std::vector<QPointF> run;
    for (const QPointF& d : device) {
      if (inside.contains(d)) {
        run.push_back(d);
        continue;
      }
      if (run.size() > 1) canvas.polyline(run);
      run.clear();
    }
    if (run.size() > 1) canvas.polyline(run);
    canvas.set_draw_width(1 * s);
  }
  for (const QPointF& d : device) {
    if (inside.contains(d))
      marker(canvas, d, series.marker, series.marker_size * s, series.marker_colour);
  }
}

QPointF project(const Point3& p, const ViewAngles& angles) {
  const double az = radians(angles.z);
  const double ay = radians(angles.y);
  const double ax = radians(angles.x);
  // About Z.
  const double x1 = p.x * std::cos(az) - p.y * std::sin(az);
  const double y1 = p.x * std::sin(az) + p.y * std::cos(az);
  const double z1 = p.z;
  // About Y.
  const double x2 = x1 * std::cos(ay) + z1 * std::sin(ay);
  const double z2 = -x1 * std::sin(ay) + z1 * std::cos(ay);
  const double y2 = y1;
  // About X: the view turns from the plan (v = y) towards the XZ plane (v = z).
  const double v = y2 * std::cos(ax) + z2 * std::sin(ax);
  return {x2, v};
}

namespace {

struct BoxFit {
  double min_x, max_x, min_y, max_y, min_z, max_z;  // data extents
  double hx, hy, hz;                                // box half lengths
  double scale;                                     // device pixels per box unit
  QPointF centre;                                   // device position of the box centre
  ViewAngles angles;

  QPointF to_device(const Point3& p) const {
    const auto unit = [](double v, double lo, double hi, double half) {
      return hi > lo ? (2 * (v - lo) / (hi - lo) - 1) * half : 0.0;
    };
    const QPointF q = project(
        {unit(p.x, min_x, max_x, hx), unit(p.y, min_y, max_y, hy), unit(p.z, min_z, max_z, hz)},
        angles);
    return {centre.x() + q.x() * scale, centre.y() - q.y() * scale};
  }
  Point3 corner(int i) const {
    return {i & 1 ? max_x : min_x, i & 2 ? max_y : min_y, i & 4 ? max_z : min_z};
  }
};

bool is_hole(const Chart3dModel& model, const Point3& p) {
  return p.x == model.hole || p.y == model.hole || p.z == model.hole || !std::isfinite(p.x) ||
         !std::isfinite(p.y) || !std::isfinite(p.z);
}

BoxFit fit_box(const Chart3dModel& model, const QRectF& area) {
  BoxFit fit{};
  double inf = std::numeric_limits<double>::infinity();
  fit.min_x = fit.min_y = fit.min_z = inf;
  fit.max_x = fit.max_y = fit.max_z = -inf;
  for (const Point3& p : model.points) {
    if (is_hole(model, p)) continue;
    fit.min_x = std::min(fit.min_x, p.x), fit.max_x = std::max(fit.max_x, p.x);
    fit.min_y = std::min(fit.min_y, p.y), fit.max_y = std::max(fit.max_y, p.y);
    fit.min_z = std::min(fit.min_z, p.z), fit.max_z = std::max(fit.max_z, p.z);
  }
  if (!(fit.min_x <= fit.max_x))
    fit.min_x = fit.min_y = fit.min_z = 0, fit.max_x = fit.max_y = fit.max_z = 1;
  // A flat extent (a straight line, one point) still gets a box around it.
  for (auto [lo, hi] : {std::pair{&fit.min_x, &fit.max_x}, std::pair{&fit.min_y, &fit.max_y},
                        std::pair{&fit.min_z, &fit.max_z}}) {
    if (*lo == *hi) *lo -= 1, *hi += 1;
  }
  const double longest =
      std::max({std::fabs(model.box_x), std::fabs(model.box_y), std::fabs(model.box_z), 1e-9});
  fit.hx = std::max(std::fabs(model.box_x), 1e-9) / longest;
  fit.hy = std::max(std::fabs(model.box_y), 1e-9) / longest;
  fit.hz = std::max(std::fabs(model.box_z), 1e-9) / longest;
  fit.angles = model.angles;
  fit.scale = 1;
  fit.centre = {};
  // Fit the projected box into the area, leaving room for the titles.
  double umin = inf, umax = -inf, vmin = inf, vmax = -inf;
  for (int i = 0; i < 8; ++i) {
    const QPointF q =
        project({i & 1 ? fit.hx : -fit.hx, i & 2 ? fit.hy : -fit.hy, i & 4 ? fit.hz : -fit.hz},
                model.angles);
    umin = std::min(umin, q.x()), umax = std::max(umax, q.x());
    vmin = std::min(vmin, q.y()), vmax = std::max(vmax, q.y());
  }
  const QRectF room = area.adjusted(area.width() * 0.1, area.height() * 0.12, -area.width() * 0.1,
                                    -area.height() * 0.12);
  const double su = umax > umin ? room.width() / (umax - umin) : 1;
  const double sv = vmax > vmin ? room.height() / (vmax - vmin) : 1;
  fit.scale = std::min(su, sv);
  fit.centre = {room.center().x() - (umin + umax) / 2 * fit.scale,
                room.center().y() + (vmin + vmax) / 2 * fit.scale};
  return fit;
}

}  // namespace

std::array<QPointF, 8> box_corners(const Chart3dModel& model, const QRectF& area) {
  const BoxFit fit = fit_box(model, area);
  std::array<QPointF, 8> corners;
  for (int i = 0; i < 8; ++i) corners[static_cast<std::size_t>(i)] = fit.to_device(fit.corner(i));
  return corners;
}

void draw_3d_chart(Canvas& canvas, const Chart3dModel& model, const QRectF& area) {
  const double s = start_chart(canvas, area, model.chart_colour);
  const BoxFit fit = fit_box(model, area);
  // The box: the twelve edges joining corners that differ in one bit.
  const std::array<QPointF, 8> corners = box_corners(model, area);
  for (int i = 0; i < 8; ++i) {
    for (int bit : {1, 2, 4}) {
      const int j = i | bit;
      if (j == i) continue;
      const QPointF& a = corners[static_cast<std::size_t>(i)];
      const QPointF& b = corners[static_cast<std::size_t>(j)];
      canvas.line(a.x(), a.y(), b.x(), b.y(), rgb(128, 128, 128));
    }
  }
  // The three axes from the lowest corner, named at their far ends with their limits.
  canvas.set_fore_colour(kBlack);
  canvas.set_font({.name = "Arial", .size_points = 9});
  const struct {
    int corner;
    const char* name;
    double low, high;
  } axes[] = {{1, "X", fit.min_x, fit.max_x},
              {2, "Y", fit.min_y, fit.max_y},
              {4, "Z", fit.min_z, fit.max_z}};
  for (const auto& axis : axes) {
    const QPointF& o = corners[0];
    const QPointF& e = corners[static_cast<std::size_t>(axis.corner)];
    canvas.line(o.x(), o.y(), e.x(), e.y(), kBlack);
    const std::string label = std::string(axis.name) + " " + plain_text(axis.high);
    text_at(canvas, e.x() + 4 * s, e.y(), label);
  }
  text_at(canvas, corners[0].x() + 4 * s, corners[0].y() + 2 * s, plain_text(fit.min_z));
  // The points.
  for (const Point3& p : model.points) {
    if (is_hole(model, p)) continue;
    marker(canvas, fit.to_device(p), MarkerShape::kSquare, model.marker_size * s,
           model.marker_colour);
  }
  // Titles.
  canvas.set_fore_colour(kBlack);
  canvas.set_font(model.header_font);
  if (!model.header.empty())
    text_at(canvas, area.center().x() - canvas.text_width(model.header) / 2, area.top() + 6 * s,
            model.header);
  canvas.set_font(model.footer_font);
  if (!model.footer.empty())
    text_at(canvas, area.center().x() - canvas.text_width(model.footer) / 2,
            area.bottom() - 6 * s - canvas.text_height(model.footer), model.footer);
}

// --- Widgets ---------------------------------------------------------------

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
  setContextMenuPolicy(Qt::DefaultContextMenu);
}

QImage ChartWidget::picture() {
  const QSize area = size().expandedTo(QSize(1, 1));
  ImageTarget target(area, kWhite);
  Canvas canvas(target,
                {.scale_mode = ScaleMode::kPixels, .back_colour = kWhite, .recording = false});
  draw(canvas, QRectF(QPointF(0, 0), QSizeF(area)));
  target.end_painting();
  return target.image();
}

void ChartWidget::invalidate() {
  shown_ = QImage();
  update();
}

void ChartWidget::paintEvent(QPaintEvent*) {
  if (shown_.isNull() || shown_.size() != size()) shown_ = picture();
  QPainter painter(this);
  painter.drawImage(0, 0, shown_);
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  shown_ = QImage();
}

Status ChartWidget::save_svg(const QString& path) {
  const QSize area = size().expandedTo(QSize(1, 1));
  Result<std::unique_ptr<SvgTarget>> svg =
      SvgTarget::open(path.toStdString(), {.size_pixels = area});
  if (!svg) return Failure{svg.error()};
  {
    Canvas canvas(**svg,
                  {.scale_mode = ScaleMode::kPixels, .back_colour = kWhite, .recording = false});
    draw(canvas, QRectF(QPointF(0, 0), QSizeF(area)));
  }
  return (*svg)->finish();
}

Status ChartWidget::print(const QString& document_title) {
  PrintJob job;
  job.printer = &program_printer();
  job.pdf_orientation = width() >= height() ? QPageLayout::Landscape : QPageLayout::Portrait;
  job.document_title = document_title.toStdString();
  job.pdf_file_name = document_title + ".pdf";
  const QSizeF shape = QSizeF(size().expandedTo(QSize(1, 1)));
  return print_to_printer_or_pdf(job, [&](PageTarget& page) -> Status {
    Canvas canvas(page,
                  {.scale_mode = ScaleMode::kPixels, .back_colour = kWhite, .recording = false});
    const QSizeF paper = QSizeF(page.size_pixels());
    const double margin = paper.width() * 0.05;
    const QSizeF room(paper.width() - 2 * margin, paper.height() - 2 * margin);
    const QSizeF fitted = shape.scaled(room, Qt::KeepAspectRatio);
    draw(canvas, QRectF(QPointF(margin + (room.width() - fitted.width()) / 2, margin), fitted));
    return {};
  });
}

void ChartWidget::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction("Copy");
  QAction* print_action = menu.addAction("Print");
  QAction* chosen = menu.exec(event->globalPos());
  if (chosen == copy) QApplication::clipboard()->setImage(picture());
  if (chosen == print_action) emit print_requested();
}

void XyChartWidget::set_model(XyChartModel model) {
  model_ = std::move(model);
  invalidate();
}

void XyChartWidget::draw(Canvas& canvas, const QRectF& area) {
  draw_xy_chart(canvas, model_, area);
}

void Chart3dWidget::set_model(Chart3dModel model) {
  model_ = std::move(model);
  invalidate();
}

void Chart3dWidget::set_angles(const ViewAngles& angles) {
  model_.angles = angles;
  invalidate();
}

void Chart3dWidget::draw(Canvas& canvas, const QRectF& area) {
  draw_3d_chart(canvas, model_, area);
}

void Chart3dWidget::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();  // the right button turns the view here, with the left one
}

void Chart3dWidget::mousePressEvent(QMouseEvent* event) {
  drag_from_ = event->position();
  QWidget::mousePressEvent(event);
}

void Chart3dWidget::mouseMoveEvent(QMouseEvent* event) {
  const Qt::MouseButtons both = Qt::LeftButton | Qt::RightButton;
  if ((event->buttons() & both) == both) {
    const QPointF delta = event->position() - drag_from_;
    model_.angles.z += delta.x() / 2;
    model_.angles.x += delta.y() / 2;
    invalidate();
  }
  drag_from_ = event->position();
  QWidget::mouseMoveEvent(event);
}

}  // namespace korvane
