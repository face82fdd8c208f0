#include "crossview/profile_page.h"

#include <cmath>

#include "crossview/scales.h"
#include "shared/numbers.h"

namespace crossview {

using korvane::kTwipsPerMillimetre;
using korvane::PageBrush;
using korvane::PageDocument;
using korvane::PagePenStyle;

namespace {

constexpr PageColour kBlack = 0;
constexpr PageColour kWhite = 0xFFFFFF;
constexpr PageColour kGrey = 0x808080;
// Depth of the log bottoms with "Log to base", metres below the datum.
constexpr double kBaseDepth = 25;

class Drawing {
 public:
  Drawing(const CrossviewState& state, PageDocument& doc, ReferencePointLookup* lookup)
      : s_(state), b_(state.boxes), doc_(doc), lookup_(lookup) {
    left_ = doc.margins().left;
    top_ = doc.margins().top;
    f_ = value_of(b_.Text3);
    w_ = value_of(b_.Text8);
    lt_ = korvane::nearest(value_of(b_.Text7));
    ltw_ = korvane::nearest(kTwipsPerMillimetre * (value_of(b_.Text5) + 20));
    min_ = value_of(b_.Text11);
    max_ = value_of(b_.Text12);
  }

  void draw() {
    doc_.start_doc();
    doc_.set_font_name(b_.font_name);
    doc_.set_pen_style(PagePenStyle::kSolid);
    doc_.set_pen_width(10);
    doc_.set_pen_colour(kBlack);
    doc_.set_text_colour(kBlack);
    doc_.set_brush_style(PageBrush::kTransparent);
    doc_.set_brush_colour(kBlack);

    doc_.set_current_x(left_);
    doc_.set_current_y(top_);
    doc_.set_font_bold(true);
    doc_.set_font_size(f_ + 6);
    doc_.text(b_.Text10);

    stations();
    if (b_.Check4) elevation_lines();
    if (b_.Check6) scale_text();
    if (b_.Check1) legend();
    if (b_.Check5) correlation_lines();

    doc_.set_pen_width(0);
    doc_.set_pen_colour(kBlack);
    doc_.end_doc();
  }

 private:
  double x_of(double d) const { return left_ + d * s_.Echelle_X; }
  double y_of(double depth) const { return top_ + depth * s_.Echelle_Z; }
  double surface(const ProfileEntry& e) const { return s_.Datum_Level - e.z; }

  void stations() {
    double previous_d = 0, previous_s = 0;
    for (std::size_t k = 0; k < s_.Profile_Data.size(); ++k) {
      const ProfileEntry& e = s_.Profile_Data[k];
      const double d = k == 0 ? 0.001 : e.distance;
      const double s = surface(e);
      const double b1 = s + e.e1, b2 = b1 + e.e2, b3 = b2 + e.e3;
      log(d, s, b1, b2, b3, e);
      if (b_.Check2 && k > 0 && d != 0) Trace_Topo(previous_d, previous_s, d, s);
      previous_d = d;
      previous_s = s;
      if (b_.Check7) station_label(e, d, s);
    }
  }

  void log(double d, double s, double b1, double b2, double b3, const ProfileEntry& e) {
    auto last = [&](double top) { return b_.Check11 ? kBaseDepth : top + lt_; };
    if (e.v2 == 0) {
      Trace_Couche(d, s, last(s), e.v1);
      return;
    }
    Trace_Couche(d, s, b1, e.v1);
    if (e.v3 == 0) {
      Trace_Couche(d, b1, last(b1), e.v2);
      return;
    }
    Trace_Couche(d, b1, b2, e.v2);
    if (e.v4 == 0) {
      Trace_Couche(d, b2, last(b2), e.v3);
      return;
    }
    Trace_Couche(d, b2, b3, e.v3);
    Trace_Couche(d, b3, last(b3), e.v4);
  }

  void Trace_Couche(double d, double top, double bottom, double v) {
    const PageColour fill = b_.Check8 ? b_.colours[velocity_class(v, min_, max_) - 1] : kWhite;
    const double x0 = std::floor(x_of(d));
    const double x1 = std::floor(x0 + kTwipsPerMillimetre * w_) + 11;
    const double y_top = y_of(top);
    const double y_bottom = y_of(bottom) + 21;
    doc_.set_pen_width(0);
    if (!b_.Check9) doc_.set_pen_style(PagePenStyle::kNone);
    doc_.set_brush_style(PageBrush::kSolid);
    doc_.set_brush_colour(fill);
    doc_.rectangle(x0, y_top, x1, y_bottom);
    doc_.set_font_bold(false);
    doc_.set_font_size(f_ - 2);
    if (b_.Check10) {
      doc_.set_text_angle(900);
      doc_.set_current_x(x1 - 100);
      doc_.set_current_y((y_top + y_bottom) / 2 + 70);
    } else {
      doc_.set_text_angle(0);
      doc_.set_current_x(x1 + 10);
      doc_.set_current_y((y_top + y_bottom) / 2);
    }
    if (b_.Check3) doc_.text(velocity_label(v));
  }

  void Trace_Topo(double d1, double s1, double d2, double s2) {
    doc_.set_pen_colour(b_.Text9);
    doc_.set_pen_style(PagePenStyle::kSolid);
    doc_.set_pen_width(7);
    const double xa = std::floor(x_of(d1));
    const double xb = xa + kTwipsPerMillimetre * w_;
    const double xc = std::floor(x_of(d2));
    const double ya = y_of(s1), yc = y_of(s2);
    doc_.line(xa, ya, xb, ya);
    doc_.line(xb, ya, xc, yc);
    doc_.set_pen_colour(kBlack);
    doc_.set_pen_style(PagePenStyle::kSolid);
    doc_.set_pen_width(0);
  }

  void station_label(const ProfileEntry& e, double d, double s) {
    doc_.set_current_x(x_of(d));
    doc_.set_current_y(y_of(s - 0.3));
    doc_.set_font_bold(false);
    doc_.set_font_size(f_);
    doc_.set_pen_colour(kBlack);
    const double angle = korvane::nearest(value_of(b_.Text17) * 10);
    doc_.set_text_angle(std::isfinite(angle) ? angle : 0);
    std::string text = korvane::number_text(e.station);
    if (value_of(b_.Text16) > 0 && lookup_ != nullptr) text += lookup_->Recherche_PR(e.x, e.y);
    doc_.text(text);
    doc_.set_text_angle(0);
  }

  double elevation_end() const { return left_ - 300 + ltw_; }

  void elevation_lines() {
    const double xs = left_ - 300, xe = elevation_end();
    const double e0 = korvane::nearest(s_.Datum_Level - 10);
    const double e1 = korvane::nearest(s_.Profile_Bottom - 10);
    if (!std::isfinite(e0) || !std::isfinite(e1)) return;
    for (double e = e0; e >= e1; e -= 10) {
      const double y = top_ + (s_.Datum_Level - e) * s_.Echelle_Z;
      // Lines below the paper would not show: a deep range ends there.
      if (y > doc_.page_height()) break;
      doc_.set_pen_colour(kGrey);
      doc_.set_pen_style(PagePenStyle::kSolid);
      doc_.set_pen_width(0);
      doc_.line(xs, y, xe, y);
      doc_.set_current_x(xe + 200);
      doc_.set_current_y(y - 100);
      doc_.set_font_bold(false);
      doc_.set_font_size(f_);
      doc_.set_pen_colour(kBlack);
      doc_.text(korvane::number_text(e) + " m");
    }
  }

  void scale_text() {
    doc_.set_current_x(elevation_end() / 2 - 1000);
    doc_.set_current_y(doc_.page_height() - 1999);
    doc_.set_font_bold(true);
    doc_.set_font_size(f_ + 5);
    doc_.text("X_scale = 1/ " + b_.Text14 + "  Z_scale = 1/ " + b_.Text13);
  }

  void legend() {
    const double xl = left_ + ltw_ + 600, xr = xl + 400;
    for (int i = 1; i <= kColourCount; ++i) {
      const double y = top_ + 200.0 * i;
      std::string label = b_.labels[i - 1];
      Remplace_Chaine(label, " ", "");
      Remplace_Chaine(label, "  ", "");
      doc_.set_brush_style(PageBrush::kSolid);
      doc_.set_brush_colour(b_.colours[i - 1]);
      doc_.rectangle(xl, y, xr, y + 200);
      doc_.set_current_x(xr - 300);
      doc_.set_current_y(y + 60);
      doc_.set_font_bold(false);
      doc_.set_font_size(f_);
      doc_.text(pad5(label));
      doc_.set_font_bold(true);
      doc_.set_current_x(xl);
      doc_.set_current_y(top_);
      doc_.text("m/s");
      doc_.set_font_bold(false);
    }
  }

  void correlation_lines() {
    std::string lines[3];
    auto add = [](std::string& to, double x, double y) {
      to += korvane::plain_text(x) + " " + korvane::plain_text(y) + " ";
    };
    for (std::size_t k = 1; k < s_.Profile_Data.size(); ++k) {
      const ProfileEntry& e = s_.Profile_Data[k];
      const ProfileEntry& p = s_.Profile_Data[k - 1];
      const double xr = std::floor(std::floor(x_of(p.distance)) + kTwipsPerMillimetre * w_);
      const double xl = std::floor(x_of(e.distance));
      const double ps = surface(p), es = surface(e);
      const double pb[3] = {ps + p.e1, ps + p.e1 + p.e2, ps + p.e1 + p.e2 + p.e3};
      const double eb[3] = {es + e.e1, es + e.e1 + e.e2, es + e.e1 + e.e2 + e.e3};
      const double thickness[3] = {e.e1, e.e2, e.e3};
      doc_.set_pen_colour(b_.Text15);
      doc_.set_pen_width(7);
      doc_.set_pen_style(PagePenStyle::kSolid);
      for (int i = 0; i < 3; ++i) {
        if (!(thickness[i] > 0)) continue;
        add(lines[i], xr, y_of(pb[i]));
        add(lines[i], xl, y_of(eb[i]));
      }
    }
    for (const std::string& points : lines) {
      if (!points.empty()) (void)doc_.polyline(points);
    }
    doc_.set_pen_width(1);
  }

  const CrossviewState& s_;
  const Boxes& b_;
  PageDocument& doc_;
  ReferencePointLookup* lookup_;
  double left_ = 0, top_ = 0, f_ = 0, w_ = 0, lt_ = 0, ltw_ = 0, min_ = 0, max_ = 0;
};

}  // namespace

std::string velocity_label(double v) {
  const double whole = std::floor(v);
  return pad5(std::isfinite(whole) ? korvane::plain_text(whole) : std::string("0"));
}

bool Trace_Profil(const CrossviewState& state, PageDocument& doc, ReferencePointLookup* lookup) {
  if (state.Echelle_Z == 0 || state.Echelle_X == 0) return false;
  Drawing(state, doc, lookup).draw();
  return true;
}

}  // namespace crossview
