#include "traceout/section_overlays.h"

#include <algorithm>
#include <cmath>

#include "kv16/project/project_file.h"
#include "kv16/project/project_file_items.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"

namespace traceout {
namespace {

using korvane::nearest;
using korvane::number_text;
using korvane::PageDocument;
using korvane::PagePoint;

constexpr korvane::PageColour kBlack = 0;
constexpr korvane::PageColour kRed = 255;
constexpr korvane::PageColour kGreen = 32768;
constexpr korvane::PageColour kLightGrey = 0xE0E0E0;

// Fold panel offsets below the section's bottom edge, twips.
constexpr double kFoldTop = 300;
constexpr double kFoldMiddle = 700;
constexpr double kFoldBase = 1100;
constexpr double kFoldRange = 780;

// Velocity table, twips from the section's top edge and the trace centre.
constexpr double kTableTop = 1700;
constexpr double kTickHeight = 1200;
constexpr std::int32_t kTableWidth = 1300;

// A velocity-table column: the number's signed form, padded in front to
// line up the columns of numbers of up to four characters.
std::string table_column(double value) {
  std::string text = number_text(value);
  if (text.size() <= 4) text.insert(0, 10 - 2 * text.size(), ' ');
  return text;
}

}  // namespace

double trace_centre(const TraceoutState& state, const PageDocument& doc, std::int32_t k) {
  const double sp = state.Trace_Spacing;
  return static_cast<double>(k - state.First_Trace) * sp + (sp / 2 + doc.margins().left);
}

void Affichage_Label(PageDocument& doc, TraceoutState& state, std::string_view text10,
                     bool cdp_numbering, std::span<const SectionTrace> positions) {
  const double L = doc.margins().left;
  const double T = doc.margins().top;
  state.Label_Spacing = korvane::leading_number(text10);
  doc.set_font_size(9);
  doc.text_at(L - 550, T - 50, cdp_numbering ? "CDP" : "Trace");
  if (state.Label_Spacing == 0) state.Label_Spacing = 10;
  const double rounded = nearest(state.Label_Spacing);
  const std::int64_t step =
      rounded == 0 ? 10 : static_cast<std::int64_t>(std::clamp(rounded, -1e9, 1e9));
  const std::int64_t first = state.First_Trace;
  const std::int64_t last = state.Last_Trace;
  const auto label = [&](std::int64_t i) {
    const std::size_t index = static_cast<std::size_t>(i - first);
    if (index >= positions.size()) return;
    const SectionTrace& trace = positions[index];
    const double x = trace_centre(state, doc, static_cast<std::int32_t>(i));
    doc.text_at(x - 100, T - 300, number_text(cdp_numbering ? trace.words.cdp : trace.number));
    doc.line(x, T, x, T - 70);
  };
  if (step > 0) {
    for (std::int64_t i = first; i <= last; i += step) label(i);
  } else if (first == last) {
    label(first);
  }
}

void Affichage_topo(PageDocument& doc, const TraceoutState& state,
                    std::span<const SectionTrace> positions) {
  if (state.Samples_To_Draw <= 0 || state.Sample_Interval == 0 || positions.empty()) return;
  const double L = doc.margins().left;
  const double T = doc.margins().top;
  const double drawn_ms = state.Samples_To_Draw * (state.Sample_Interval / 1000.0);
  std::vector<PagePoint> points;
  points.reserve(positions.size() + 2);
  const auto height = [&](const SectionTrace& trace) {
    return nearest(T + trace.words.tstat * state.Haut_plot / drawn_ms);
  };
  points.push_back({L, height(positions.front())});
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const double x = trace_centre(state, doc, state.First_Trace + static_cast<std::int32_t>(i));
    points.push_back({nearest(x), height(positions[i])});
  }
  points.push_back({L + state.Large_plot, height(positions.back())});
  doc.set_pen_colour(kGreen);
  doc.set_pen_width(20);
  doc.polyline(points);
  doc.set_pen_colour(kBlack);
  doc.set_pen_width(0);
}

void Affichage_Fold(PageDocument& doc, const TraceoutState& state, std::string_view text15,
                    std::span<const SectionTrace> positions, const NoticeFn& notice) {
  if (positions.empty()) return;
  const double L = doc.margins().left;
  const double T = doc.margins().top;
  const double W = state.Large_plot;
  const double bottom = T + state.Haut_plot;
  const double base = bottom + kFoldBase;

  std::int32_t maximum = 0;
  for (const SectionTrace& trace : positions) {
    maximum = std::max<std::int32_t>(maximum, trace.words.nhs == 0 ? 1 : trace.words.nhs);
  }
  const double given = korvane::leading_number(text15);
  if (given != 0) {
    // A maximum below one would divide by zero or turn the panel over.
    const auto rounded = korvane::to_int32(given);
    if (rounded && *rounded >= 1) maximum = *rounded;
  }
  if (maximum < 1) maximum = 1;

  std::vector<PagePoint> curve;
  curve.reserve(positions.size() + 4);
  const auto height = [&](std::int16_t fold) {
    return nearest(base - kFoldRange / maximum * fold);
  };
  curve.push_back({L, height(positions.front().words.nhs)});
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const double x = trace_centre(state, doc, state.First_Trace + static_cast<std::int32_t>(i));
    curve.push_back({nearest(x), height(positions[i].words.nhs)});
  }
  curve.push_back({L + W, height(positions.back().words.nhs)});
  doc.set_pen_colour(kRed);
  doc.set_pen_width(10);
  doc.polyline(curve);

  doc.set_brush_colour(kLightGrey);
  doc.set_brush_style(korvane::PageBrush::kSolid);
  curve.push_back({L + W, base});
  curve.push_back({L, base});
  doc.polygon(curve);
  doc.set_brush_colour(kBlack);
  doc.set_brush_style(korvane::PageBrush::kTransparent);
  doc.set_pen_colour(kBlack);
  doc.set_pen_width(0);

  if (maximum == 1 && notice) notice({"Fold max=1 !", NoticeIcon::kCritical});

  const std::array<PagePoint, 4> frame = {PagePoint{L, bottom + kFoldTop}, PagePoint{L, base},
                                          PagePoint{L + W, base},
                                          PagePoint{L + W, bottom + kFoldTop}};
  doc.polygon(frame);
  doc.line(L, bottom + kFoldMiddle, L + W, bottom + kFoldMiddle);
  doc.set_font_size(8);
  doc.text_at(state.Left_Margin - 650, bottom + 1000, "Fold 1");
  doc.text_at(state.Left_Margin - 650, bottom + 200, "Fold " + number_text(maximum));
}

void Affichage_line_Temps(PageDocument& doc, const TraceoutState& state) {
  if (state.Sample_Interval <= 0 || state.Samples_To_Draw <= 0) return;
  const double step = state.Time_Line * 1000.0 / state.Sample_Interval;
  const auto rounded = korvane::to_int32(step);
  if (!rounded || *rounded < 1) return;
  const double L = doc.margins().left;
  const double T = doc.margins().top;
  const double H = state.Haut_plot;
  for (std::int32_t i = *rounded; i <= state.Samples_To_Draw; i += *rounded) {
    const double y = T + H * i / state.Samples_To_Draw;
    doc.line(L, y, L + state.Large_plot, y);
    doc.set_font_size(8);
    doc.text_at(state.Left_Margin - 400, y - 100,
                number_text(i * static_cast<double>(state.Sample_Interval) / 1000.0));
  }
}

std::optional<std::filesystem::path> velocity_model_file(std::string_view su_file) {
  if (su_file.size() < 2) return std::nullopt;
  std::string name(su_file.substr(0, su_file.size() - 2));
  name += "vel";
  return korvane::find_file_nocase(name);
}

korvane::Result<std::vector<VelocityFunction>> read_velocity_model(
    const std::filesystem::path& path) {
  auto text = kv16::read_text_file(path);
  if (!text) return korvane::Failure{text.error()};
  kv16::ItemReader reader(*text);
  std::vector<VelocityFunction> functions;
  for (int i = 0; i < kVelocityFunctions; ++i) {
    VelocityFunction function;
    bool read_cdp = false;
    for (std::size_t j = 0; j < function.values.size(); ++j) {
      const auto item = reader.number();
      if (!item) break;
      function.values[j] = item->value;
      if (j == 0) read_cdp = true;
    }
    if (!read_cdp) break;
    functions.push_back(function);
  }
  return functions;
}

int velocity_rows(const VelocityFunction& function) {
  int rows = 0;
  for (std::size_t j = 1; j <= 8 && function.values[j] != 0; ++j) ++rows;
  return rows;
}

void Affichage_model_vitesse(PageDocument& doc, const TraceoutState& state,
                             std::span<const VelocityFunction> functions,
                             std::span<const SectionTrace> positions) {
  const std::string kept_font = doc.font().name;
  doc.set_font_name("Arial");
  const double T = doc.margins().top;
  const double y0 = nearest(T - kTableTop);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const double x = trace_centre(state, doc, state.First_Trace + static_cast<std::int32_t>(i));
    const auto box_x = korvane::to_int32(x);
    if (!box_x) continue;
    for (const VelocityFunction& function : functions) {
      if (function.values[0] != positions[i].words.cdp) continue;
      doc.line(x, T, x, T - kTickHeight);
      const int rows = velocity_rows(function);
      Trace_Cadre(doc, *box_x, static_cast<std::int32_t>(y0), kTableWidth, rows * 160 + 240);
      doc.set_font_size(7);
      doc.set_font_bold(true);
      doc.text_at(*box_x + 100, y0 + 30, "  ms Vnmo  Vint ");
      doc.set_font_bold(false);
      for (int j = 2; j <= rows + 1; ++j) {
        const std::size_t at = static_cast<std::size_t>(j - 1);
        const std::string row = table_column(function.values[at]) + " " +
                                table_column(function.values[at + 10]) + " " +
                                table_column(function.values[at + 20]);
        doc.text_at(*box_x + 100, y0 + 100 + (j - 1) * 150, row);
      }
    }
  }
  doc.set_font_name(kept_font);
}

std::string cadre_point_string(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy) {
  korvane::PointStringBuilder points;
  const double x0 = x, y0 = y, x1 = static_cast<double>(x) + dx, y1 = static_cast<double>(y) + dy;
  points.add(x0, y0).add(x1, y0).add(x1, y1).add(x0, y1);
  return points.str();
}

void Trace_Cadre(PageDocument& doc, std::int32_t x, std::int32_t y, std::int32_t dx,
                 std::int32_t dy) {
  (void)doc.polygon(cadre_point_string(x, y, dx, dy));
  doc.line(x, static_cast<double>(y) + 200, static_cast<double>(x) + dx,
           static_cast<double>(y) + 200);
}

}  // namespace traceout
